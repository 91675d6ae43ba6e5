#pragma once

#include <string>
#include <vector>

#include "engine/Renderer.h"
#include "engine/sdl/SdlSpriteTextures.h"
#include "engine/sdl/SdlTextCache.h"
#include "engine/sdl/SdlTileCompositor.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

class Log;
class SpriteRegistry;

// Draws the scene with SDL's renderer in drawable pixels: sprites as textured quads (any
// rotation, scale, pivot, tint and fill), texts from SDL_ttf, clip rectangles, and the
// letterbox bars around the design canvas.
class SdlRenderer : public Renderer {
  public:
    struct Options {
        Color barColor{0, 0, 0, 1};
        float maxPixelsPerUnit = 2;
        std::string regularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
        std::string boldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        // For what those two lack: other scripts, symbols, emoji (fonts-noto-core,
        // fonts-noto-color-emoji).
        std::vector<std::string> fallbackFonts = {
            "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf",
            "/usr/share/fonts/truetype/noto/NotoSansSymbols2-Regular.ttf",
            "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf",
        };
        // The renderer draws on the CPU into a target that keeps its pixels: only the tiles
        // that changed are drawn again (see ChangedRects).
        bool composited = false;
        // Where a composited frame is drawn; none: the window's surface.
        SdlTileCompositor::Target target;
    };

    SdlRenderer(SDL_Renderer* renderer, SdlSpriteTextures::Painter painter, const Options& options);
    // The runtime's sprite names and log, once the runtime exists.
    void Attach(const SpriteRegistry& sprites, Log& log);

    void BeginFrame(const Camera& camera) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void DrawText(const TextDraw& draw) override;
    void PushClip(const WorldRect& rect) override;
    void PopClip() override;
    void EndFrame() override;

    // Whether this frame painted sprites (their first showing, or a new screen scale).
    bool PaintedThisFrame() const { return sprites_.PaintedThisFrame() > 0; }
    // Composited: the parts of the target the last frame drew, to be presented.
    const std::vector<SdlTileCompositor::Rect>& ChangedRects() const {
        return compositor_.ChangedRects();
    }
    const SdlTileCompositor::Counters& CompositorTotals() const { return compositor_.Totals(); }

  private:
    struct Box {
        float x0, y0, x1, y1;
    };
    struct PixelRect {
        int x, y, w, h;
    };
    // Whether a frame is under way and its clip leaves anything to draw into.
    bool Drawing() const;
    // The node's rectangle in its own units, from its size and pivot.
    static Box NodeRect(Vec2 size, Vec2 pivot);
    // The node's local frame taken to drawable pixels (origin top-left, y down).
    Transform2D ToPixels(const Transform2D& world) const;
    // A quad of the local rectangle with the texture's uv rectangle (v down); snapped to whole
    // pixels when it lands unrotated at snapWidth x snapHeight pixels (0: never).
    void DrawQuad(const SdlTexture* texture, const Transform2D& toPixels, const Box& local,
                  const Box& uv, const Color& color, int snapWidth, int snapHeight);
    // A row of the atlas's glyphs (outline, then fill) in the text's box, local, whose pixels
    // are pixelsPerUnit to the node's unit.
    void DrawGlyphs(const SdlGlyphAtlas& atlas, const SdlGlyphAtlas::Row& row,
                    const Transform2D& toPixels, const Box& local, float pixelsPerUnit,
                    const Color& outlineColor, const Color& fillColor);
    // The part of the rectangle swept clockwise from its bottom centre by amount of a turn.
    void DrawRadial(const SdlTexture* texture, const Transform2D& toPixels, const Box& local,
                    const Color& color, float amount);
    void ApplyClip();
    void Submit(const SdlTexture* texture, const SDL_Vertex* vertices, int vertexCount,
                const int* indices, int indexCount);

    SDL_Renderer* renderer_;
    SdlSpriteTextures sprites_;
    SdlTextCache texts_;
    bool composited_;
    SdlTileCompositor compositor_;
    Color barColor_;
    const Camera* camera_ = nullptr;
    int screenHeight_ = 0;
    Transform2D screen_;            // the world taken to drawable pixels, for this frame's camera
    std::vector<PixelRect> clips_;  // the canvas first, then each pushed clip
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/PixelRaster.h"
#include "engine/sdl/SdlScaledTextures.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Vertex;
struct SDL_Window;

namespace engine {

class SdlTexture;

// Draws a frame on the CPU straight into the window's surface, which keeps its pixels, and only
// where the frame differs from the one before. The frame's draws are recorded, each with a
// fingerprint, and matched in order against the draws of the frame before; only the tiles that a
// draw left unmatched touches, in either frame, are drawn again (from the last draw that hides
// what lies under it), then presented. A frame that changes a few hundred pixels (an aim line
// turning) costs those tiles, not the screen, and a draw that did not change costs no tile.
class SdlTileCompositor {
  public:
    static constexpr int TILE = 16;

    using Rect = PixelRaster::Rect;

    // Where a frame is drawn, given its size: a surface that keeps its pixels from frame to frame.
    using Target = std::function<SDL_Surface*(int width, int height)>;

    // Draws into target, or where there is none into the renderer's window's surface.
    explicit SdlTileCompositor(SDL_Renderer* renderer, Target target = {});
    ~SdlTileCompositor();
    SdlTileCompositor(const SdlTileCompositor&) = delete;
    SdlTileCompositor& operator=(const SdlTileCompositor&) = delete;

    // A frame of width x height pixels starts, cleared to the background's opaque colour
    // (0xRRGGBB).
    void BeginFrame(int width, int height, std::uint32_t background);
    // Triangles of the texture (null: plain colour) clipped to clip, drawn in call order.
    void AddGeometry(const SdlTexture* texture, const SDL_Vertex* vertices, int vertexCount,
                     const int* indices, int indexCount, const Rect& clip);
    // Draws the tiles that changed; ChangedRects() are then the parts of the target to present.
    void EndFrame();
    const std::vector<Rect>& ChangedRects() const { return changed_; }
    // What the frames so far recorded and drew, summed (for the window's frame statistics).
    struct Counters {
        std::uint64_t frames = 0;
        std::uint64_t draws = 0;           // recorded
        std::uint64_t changedTiles = 0;    // whose fingerprint changed
        std::uint64_t changedRects = 0;    // the merged parts presented
        std::uint64_t changedPixels = 0;   // inside those parts
        std::uint64_t drawsReplayed = 0;   // draws drawn again into a changed part
        std::uint64_t pixelsReplayed = 0;  // their boxes inside the part: an upper bound of writes
        double drawSeconds = 0;            // drawing the changed parts
    };
    const Counters& Totals() const { return totals_; }
    // The target lost its pixels (a new surface): the next frame draws everything.
    void Invalidate() { valid_ = false; }

  private:
    struct Recording;  // the frame's draws, in SDL's terms
    struct Mark;       // what a draw leaves of itself for the next frame to match
    // Matches the draw just recorded against the last frame's next ones: those it passes over
    // and a draw that matches none mark their tiles as changed.
    void Match(const Mark& mark);
    void MarkChanged(const Recording& frame, const Mark& mark);
    void FindChangedRects();
    void DrawRect(const Rect& rect, PixelRaster& raster);

    SDL_Window* window_;  // whose surface the renderer draws into
    Target target_;
    SDL_Surface* surface_ = nullptr;  // the one drawn last
    int width_ = 0, height_ = 0, columns_ = 0, rows_ = 0;
    std::uint32_t background_ = 0;
    bool valid_ = false;
    std::unique_ptr<Recording> frame_, last_;  // this frame's draws, and the last drawn frame's
    std::size_t matched_ = 0;  // of last_'s draws, those this frame's have been matched against
    SdlScaledTextures scaled_;
    std::vector<std::uint8_t> changedTiles_;  // row by row
    std::vector<Rect> changed_;
    std::vector<int> openAbove_, openHere_;  // changed_ rects ending at the row above, at this
    // The draws DrawRect draws, last first, each with the part of its bounds inside the rect.
    struct Replayed {
        std::size_t draw;
        Rect reach;
    };
    std::vector<Replayed> replayed_;
    Counters totals_;
};

}  // namespace engine

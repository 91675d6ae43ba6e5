/*
 * Turns sprite and text draws into coloured, textured triangles in drawable pixels and hands them
 * to SDL or, when composited, to the tile compositor. BeginFrame has to come first: it sets the
 * world-to-pixel transform, the resolution sprites are painted at and the canvas clip that the
 * later calls rely on. Each draw lays out a box in the node's own units with y up, transforms its
 * points and ends in Submit. Both paths share the clip stack: SDL is told of each change, while
 * the compositor gets the current clip with every piece of geometry.
 */
#include "engine/sdl/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/PixelRaster.h"

namespace engine {

namespace {

constexpr float TWO_PI = 6.2831853f;
constexpr float MIN_TEXT_PIXELS = 2;  // smaller than this a text is only a smudge

Uint8 ToByte(float channel) {
    return Uint8(PixelRaster::RoundToInt(std::clamp(channel, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(const Color& color) {
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

// Text sizes are rounded so that a text whose size is tweened does not render anew every
// frame: to the pixel up to 48, then to steps of 3 to 6 percent, drawn scaled by the rest.
int QuantizedFontSize(float pixels) {
    if (pixels < 48)
        return std::max(1, PixelRaster::RoundToInt(pixels));
    // The step is a sixteenth of the power of two at or below the size: for 103 that power is 64,
    // so the step is 4, and 103 / 4 = 25.75 rounds to 26, giving 104.
    const int step = 1 << (int(std::floor(std::log2(pixels))) - 4);
    return PixelRaster::RoundToInt(pixels / step) * step;
}

SDL_FPoint Apply(const Transform2D& m, float x, float y) {
    return {m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlSpriteTextures::Painter painter,
                         const Options& options)
    : renderer_(renderer),
      sprites_(renderer, std::move(painter), options.maxPixelsPerUnit),
      texts_(renderer, options.regularFont, options.boldFont, options.fallbackFonts),
      composited_(options.composited),
      compositor_(renderer, options.target),
      barColor_(options.barColor) {
    clips_.reserve(16);
}

void SdlRenderer::Attach(const SpriteRegistry& sprites, Log& log) {
    sprites_.Attach(sprites, log);
    texts_.Attach(log);
}

Transform2D SdlRenderer::ToPixels(const Transform2D& world) const {
    return screen_ * world;
}

void SdlRenderer::BeginFrame(const Camera& camera) {
    // Held by address and still set after EndFrame; DrawText reads its scale, so the camera has to
    // outlive the frame's draws.
    camera_ = &camera;
    screenHeight_ = camera.ScreenHeight();
    const Vec3 worldOrigin = camera.WorldToScreen({0, 0, 0});
    const float s = camera.Scale();
    // World y runs up and pixel y down, hence the negative scale. With scale 2, height 600 and the
    // origin at (400, 300), the world point (10, 20) lands at x = 400 + 20 = 420 and y = 300 - 40
    // = 260.
    screen_ = {s, 0, 0, -s, worldOrigin.x, float(screenHeight_) - worldOrigin.y, 0};
    sprites_.BeginFrame(camera.Scale());
    texts_.BeginFrame();
    const SDL_Color bar = ToSdl(barColor_);
    if (composited_) {
        compositor_.BeginFrame(camera.ScreenWidth(), screenHeight_,
                               std::uint32_t(bar.r) << 16 | std::uint32_t(bar.g) << 8 | bar.b);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, bar.r, bar.g, bar.b, 255);
        SDL_RenderClear(renderer_);
    }
    // Nothing is drawn on the bars: the canvas is the outermost clip.
    const Vec2 origin = camera.CanvasOrigin(), size = camera.CanvasSize();
    const int left = int(std::lround(origin.x)), right = int(std::lround(origin.x + size.x));
    const int top = int(std::lround(screenHeight_ - (origin.y + size.y)));
    const int bottom = int(std::lround(screenHeight_ - origin.y));
    clips_.clear();
    clips_.push_back({left, top, right - left, bottom - top});
    ApplyClip();
}

void SdlRenderer::EndFrame() {
    // Presenting is the window's, so that a screenshot can read the frame before it goes.
    if (composited_)
        compositor_.EndFrame();
}

void SdlRenderer::ApplyClip() {
    if (composited_)
        return;  // each recorded draw carries its clip
    const PixelRect& c = clips_.back();
    const SDL_Rect rect{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::PushClip(const WorldRect& rect) {
    if (!camera_)
        return;
    const Transform2D toPixels = ToPixels(Transform2D{});
    const SDL_FPoint low = Apply(toPixels, rect.minX, rect.minY);
    const SDL_FPoint high = Apply(toPixels, rect.maxX, rect.maxY);
    const PixelRect& outer = clips_.back();
    // The new clip is cut to the one around it, so nesting only narrows: an outer 0 to 800 and a
    // rectangle from 700 to 900 leave 700 to 800. The rectangle's top has the smaller pixel y, so
    // high gives y0 and low gives y1.
    const int x0 = std::max(outer.x, int(std::lround(low.x)));
    const int x1 = std::min(outer.x + outer.w, int(std::lround(high.x)));
    const int y0 = std::max(outer.y, int(std::lround(high.y)));
    const int y1 = std::min(outer.y + outer.h, int(std::lround(low.y)));
    // A rectangle wholly outside gets size 0, not a negative one. It is still pushed, so that its
    // PopClip takes off the right entry, and Drawing() skips the draws inside it.
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips_.size() > 1)
        clips_.pop_back();
    ApplyClip();
}

bool SdlRenderer::Drawing() const {
    // The camera is tested first: before the first BeginFrame the clip stack is empty and has no
    // back().
    return camera_ && clips_.back().w > 0 && clips_.back().h > 0;
}

SdlRenderer::Box SdlRenderer::NodeRect(Vec2 size, Vec2 pivot) {
    const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
    return {left, bottom, left + size.x, bottom + size.y};
}

void SdlRenderer::DrawSprite(const SpriteDraw& draw) {
    if (!Drawing() || draw.color.a <= 0 || draw.fillAmount <= 0)
        return;
    SdlTexture* texture = nullptr;
    // Sprite 0 keeps a null texture and draws as a plain tinted rectangle; any other id without a
    // picture is skipped, so that it does not show as such a block.
    if (draw.sprite != 0) {
        texture = sprites_.Get(draw.sprite);
        if (!texture)
            return;
        texture->PrepareDraw(draw.color.a);
    }
    Box local = NodeRect(draw.size, draw.pivot);
    Box uv{0, 1, 1, 0};
    const Transform2D toPixels = ToPixels(draw.world);
    const float amount = std::min(draw.fillAmount, 1.0f);
    // The box and its uv are cut together, so the picture is cropped and not squeezed: a quarter
    // of a sprite 200 wide is 50 wide with u from 0 to 0.25. Vertically v goes from 1 to 0.75, as
    // v runs down.
    if (amount < 1) {
        switch (draw.fillMethod) {
            case FillMethod::Horizontal:  // from the left edge
                local.x1 = local.x0 + (local.x1 - local.x0) * amount;
                uv.x1 = amount;
                break;
            case FillMethod::Vertical:  // from the bottom edge
                local.y1 = local.y0 + (local.y1 - local.y0) * amount;
                uv.y1 = 1 - amount;
                break;
            case FillMethod::Radial360:
                DrawRadial(texture, toPixels, local, draw.color, amount);
                return;
        }
    }
    DrawQuad(texture, toPixels, local, uv, draw.color, 0, 0);
}

void SdlRenderer::DrawText(const TextDraw& draw) {
    const bool outlined = draw.outlineWidth > 0 && draw.outlineColor.a > 0;
    if (!Drawing() || !texts_.HasFonts() || draw.fontSize <= 0 ||
        (draw.color.a <= 0 && !outlined)) {
        return;
    }
    const float exact = draw.fontSize * camera_->Scale() * draw.world.Scale().y;
    if (exact < MIN_TEXT_PIXELS)
        return;
    const int pixelSize = QuantizedFontSize(exact);
    // Taken from the rounded size, so that the transform makes up the rounding: font size 25 at a
    // total scale of 2.06 is 51.5 pixels, rendered at 52, so this is 2.08 and the texture is drawn
    // at 2.06 / 2.08 of its size.
    const float pixelsPerUnit = pixelSize / draw.fontSize;  // of the texture, in node units
    const int outline =
        outlined ? std::max(1, int(std::lround(draw.outlineWidth * pixelsPerUnit))) : 0;
    // Numbers come as rows of glyphs from an atlas, other texts as a texture of their own.
    SdlGlyphAtlas::Row row;
    const SdlGlyphAtlas* glyphs = texts_.Glyphs(draw.text, pixelSize, draw.bold, outline, row);
    const SdlTextCache::Run* run =
        glyphs ? nullptr : texts_.Get(draw.text, pixelSize, draw.bold, outline, draw.align);
    if (!glyphs && !run)
        return;
    const int texW = glyphs ? row.width : run->fill.Width();
    const int texH = glyphs ? row.height : run->fill.Height();
    const float w = texW / pixelsPerUnit, h = texH / pixelsPerUnit, o = outline / pixelsPerUnit;
    const Box rect = NodeRect(draw.size, draw.pivot);
    float x0 = 0;
    // Left and right let the outline hang over the edge. For a box from 0 to 100, w = 44 and o =
    // 2, x0 is -2, 28 or 58.
    switch (draw.align) {
        case TextAlign::Left:  // the glyphs, not their outline, start at the edge
            x0 = rect.x0 - o;
            break;
        case TextAlign::Center:
            x0 = (rect.x0 + rect.x1 - w) * 0.5f;
            break;
        case TextAlign::Right:
            x0 = rect.x1 + o - w;
            break;
    }
    const float y0 = (rect.y0 + rect.y1 - h) * 0.5f;
    const Box local{x0, y0, x0 + w, y0 + h};
    const Box uv{0, 1, 1, 0};
    const Transform2D toPixels = ToPixels(draw.world);
    if (glyphs) {
        DrawGlyphs(*glyphs, row, toPixels, local, pixelsPerUnit, draw.outlineColor, draw.color);
        return;
    }
    if (outline > 0)
        DrawQuad(&run->outline, toPixels, local, uv, draw.outlineColor, texW, texH);
    if (draw.color.a > 0)
        DrawQuad(&run->fill, toPixels, local, uv, draw.color, texW, texH);
    if (run->colour && draw.color.a > 0)
        DrawQuad(&run->colour, toPixels, local, uv, {1, 1, 1, draw.color.a}, texW, texH);
}

void SdlRenderer::DrawQuad(const SdlTexture* texture, const Transform2D& toPixels, const Box& local,
                           const Box& uv, const Color& color, int snapWidth, int snapHeight) {
    const SDL_Color c = ToSdl(color);
    SDL_Vertex v[4] = {
        {Apply(toPixels, local.x0, local.y0), c, {uv.x0, uv.y0}},
        {Apply(toPixels, local.x1, local.y0), c, {uv.x1, uv.y0}},
        {Apply(toPixels, local.x1, local.y1), c, {uv.x1, uv.y1}},
        {Apply(toPixels, local.x0, local.y1), c, {uv.x0, uv.y1}},
    };
    if (snapWidth > 0 && toPixels.b == 0 && toPixels.c == 0) {
        // Unrotated at the texture's own size: whole pixels keep glyph edges sharp.
        const float minX = std::min(v[0].position.x, v[2].position.x);
        const float minY = std::min(v[0].position.y, v[2].position.y);
        const float w = std::abs(v[2].position.x - v[0].position.x);
        const float h = std::abs(v[2].position.y - v[0].position.y);
        if (std::abs(w - snapWidth) < 0.5f && std::abs(h - snapHeight) < 0.5f) {
            // The corner moves to a whole pixel before the rest is rounded, so the quad keeps its
            // size: 10.4 to 30.7 at snapWidth 20 shifts to 10 and 30.3, then rounds to 10 and 30.
            // Rounded directly it would span 10 to 31, a pixel too wide.
            const float dx = std::round(minX) - minX, dy = std::round(minY) - minY;
            for (SDL_Vertex& vertex : v) {
                vertex.position.x = std::round(vertex.position.x + dx);
                vertex.position.y = std::round(vertex.position.y + dy);
            }
        }
    }
    static constexpr int INDICES[6] = {0, 1, 2, 0, 2, 3};
    Submit(texture, v, 4, INDICES, 6);
}

void SdlRenderer::DrawGlyphs(const SdlGlyphAtlas& atlas, const SdlGlyphAtlas::Row& row,
                             const Transform2D& toPixels, const Box& local, float pixelsPerUnit,
                             const Color& outlineColor, const Color& fillColor) {
    Transform2D place = toPixels;
    Box box = local;
    float unit = 1 / pixelsPerUnit;  // a pixel of the row, in box units
    // At 0 the sizes passed to DrawQuad are 0 too, so scaled or turned glyphs are not snapped one
    // by one.
    int snap = 0;
    // Upright at its own size, the row lands on whole pixels as one piece, as a whole text's
    // texture would; each glyph rounded on its own could end a pixel off its neighbours.
    const SDL_FPoint topLeft = Apply(toPixels, local.x0, local.y1);
    const SDL_FPoint bottomRight = Apply(toPixels, local.x1, local.y0);
    if (toPixels.b == 0 && toPixels.c == 0 && toPixels.a > 0 && toPixels.d < 0 &&
        std::abs(bottomRight.x - topLeft.x - row.width) < 0.5f &&
        std::abs(bottomRight.y - topLeft.y - row.height) < 0.5f) {
        // Puts the top edge of the row's box, whose y runs up, on the rounded pixel: a top of 50.7
        // and a height of 20 give 51 + 20 = 71, and the top at y = 20 lands on 71 - 20 = 51.
        place = {1, 0, 0, -1, std::round(topLeft.x), std::round(topLeft.y) + row.height, 0};
        box = {0, 0, float(row.width), float(row.height)};
        unit = 1;
        snap = 1;
    }
    const SdlTexture& texture = atlas.Texture();
    const float atlasW = float(texture.Width()), atlasH = float(texture.Height());
    auto draw = [&](const std::vector<SdlGlyphAtlas::Quad>& quads, const Color& color) {
        for (const SdlGlyphAtlas::Quad& quad : quads) {
            const SdlGlyphAtlas::Rect& s = quad.source;
            // The glyph's place in the box, whose top row is at box.y1.
            const float x0 = box.x0 + quad.x * unit, y1 = box.y1 - quad.y * unit;
            const Box glyph{x0, y1 - s.h * unit, x0 + s.w * unit, y1};
            const Box uv{s.x / atlasW, (s.y + s.h) / atlasH, (s.x + s.w) / atlasW, s.y / atlasH};
            DrawQuad(&texture, place, glyph, uv, color, snap * s.w, snap * s.h);
        }
    };
    // The outlines all go before the fills, so that a glyph's outline does not cover its
    // neighbour's fill.
    if (outlineColor.a > 0)
        draw(*row.outline, outlineColor);
    if (fillColor.a > 0)
        draw(*row.fill, fillColor);
}

void SdlRenderer::DrawRadial(const SdlTexture* texture, const Transform2D& toPixels,
                             const Box& local, const Color& color, float amount) {
    const SDL_Color c = ToSdl(color);
    const float cx = (local.x0 + local.x1) * 0.5f, cy = (local.y0 + local.y1) * 0.5f;
    const float hx = (local.x1 - local.x0) * 0.5f, hy = (local.y1 - local.y0) * 0.5f;
    // Points on the rectangle's edge, in the rectangle's own square frame (-1..1), where the
    // sweep turns clockwise from straight down.
    SDL_Vertex v[7];
    // The centre, the start, up to four corners and the end make at most 7 points, hence 5
    // triangles and 15 indices.
    int count = 0;
    auto add = [&](float nx, float ny) {
        v[count++] = {
            Apply(toPixels, cx + nx * hx, cy + ny * hy), c, {0.5f + nx * 0.5f, 0.5f - ny * 0.5f}};
    };
    auto edge = [&](float angle) {
        const float dx = -std::sin(angle), dy = -std::cos(angle);
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: an eighth of a turn gives about (-0.71, -0.71), which becomes the corner (-1, -1).
        const float reach = std::max(std::abs(dx), std::abs(dy));
        add(dx / reach, dy / reach);
    };
    const float end = amount * TWO_PI;
    add(0, 0);
    edge(0);
    // Corners lie at 1/8, 3/8, 5/8 and 7/8 of a turn. For amount 0.25 only the first is passed, so
    // the fan is the centre, (0, -1), (-1, -1) and (-1, 0): the bottom left quarter. A corner
    // exactly at the end is left to edge(end), which would otherwise repeat it.
    for (int corner = 0; corner < 4; ++corner) {
        const float angle = TWO_PI * (0.125f + 0.25f * corner);
        if (angle < end)
            edge(angle);
    }
    edge(end);
    int indices[15];
    int n = 0;
    for (int i = 1; i + 1 < count; ++i) {
        indices[n++] = 0;
        indices[n++] = i;
        indices[n++] = i + 1;
    }
    Submit(texture, v, count, indices, n);
}

void SdlRenderer::Submit(const SdlTexture* texture, const SDL_Vertex* vertices, int vertexCount,
                         const int* indices, int indexCount) {
    if (composited_) {
        // ApplyClip leaves SDL's clip alone in this mode, so the clip has to travel with the
        // geometry.
        const PixelRect& c = clips_.back();
        compositor_.AddGeometry(texture, vertices, vertexCount, indices, indexCount,
                                {c.x, c.y, c.w, c.h});
    } else {
        SDL_RenderGeometry(renderer_, texture ? texture->Get() : nullptr, vertices, vertexCount,
                           indices, indexCount);
    }
}

}  // namespace engine

#include "engine/sdl/SdlTileCompositor.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/sdl/SdlTexture.h"

namespace engine {

namespace {

constexpr std::uint64_t FNV_OFFSET = 0xcbf29ce484222325ull;
constexpr std::uint64_t FNV_PRIME = 0x100000001b3ull;

// Eight bytes at a time: a frame fingerprints every draw's vertices.
std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    constexpr std::uint64_t SPREAD = 0x9E3779B97F4A7C15ull;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes + i, sizeof word);
        hash = (hash ^ word) * SPREAD;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i)
        hash = (hash ^ bytes[i]) * FNV_PRIME;
    return hash;
}

template <class T>
std::uint64_t Mix(std::uint64_t hash, const T& value) {
    return Mix(hash, &value, sizeof value);
}

// std::round without a call into the maths library, for the coordinates every draw rounds.
float Round(float value) {
    if (!(std::abs(value) < 0x1p30f))
        return std::round(value);  // whole already, or not a number
    return float(PixelRaster::RoundToInt(value));
}

// A triangle's three edges, each as its inward normal (scaled by the winding) and a corner on
// it: worked out once per draw for all the tiles of its bounding box.
struct TriangleEdges {
    float nx[3], ny[3], px[3], py[3];
};

// False for a triangle with no area, which touches no tile.
bool EdgesOf(const SDL_FPoint& a, const SDL_FPoint& b, const SDL_FPoint& c, TriangleEdges& edges) {
    const float turn = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (turn == 0)
        return false;
    const SDL_FPoint* corners[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        const SDL_FPoint& p = *corners[i];
        const SDL_FPoint& q = *corners[(i + 1) % 3];
        edges.nx[i] = -(q.y - p.y) * turn;
        edges.ny[i] = (q.x - p.x) * turn;
        edges.px[i] = p.x;
        edges.py[i] = p.y;
    }
    return true;
}

// Narrows first..last, columns of the tile row r, to the tiles that a triangle reaches into or
// comes within a pixel of: those no edge of the triangle has wholly outside it (the tiles' own
// sides are the bounding box's test). Along a row, what an edge keeps in is a run from one end,
// found from where the edge crosses the row's band instead of by testing every tile.
void NarrowToTriangle(const TriangleEdges& edges, int r, int& first, int& last) {
    constexpr float MARGIN = 1, TILE = SdlTileCompositor::TILE;
    const float y0 = float(r) * TILE - MARGIN, y1 = y0 + TILE + 2 * MARGIN;
    for (int i = 0; i < 3 && first <= last; ++i) {
        const float nx = edges.nx[i], ny = edges.ny[i];
        // The tile corner furthest inside this edge: outside means the tile misses.
        const float across = ny * ((ny > 0 ? y1 : y0) - edges.py[i]);
        if (nx == 0) {
            if (across < 0)
                last = first - 1;
            continue;
        }
        // Where that corner's x meets the edge; a hair of slack keeps a tile the rounding
        // might drop (a tile too many is only drawn again).
        const float meet = edges.px[i] - across / nx;
        constexpr float SLACK = 1.0f / 64;
        if (nx > 0) {  // keeps tiles whose right corner, at (c + 1) * TILE + MARGIN, is past it
            const float from = std::ceil((meet - MARGIN - SLACK) / TILE - 1);
            if (from > float(last))
                last = first - 1;
            else if (from > float(first))
                first = int(from);
        } else {  // keeps tiles whose left corner, at c * TILE - MARGIN, is before it
            const float to = std::floor((meet + MARGIN + SLACK) / TILE);
            if (to < float(first))
                last = first - 1;
            else if (to < float(last))
                last = int(to);
        }
    }
}

// A quad whose edges run along the pixel rows and columns, in either winding.
bool AxisAligned(const SDL_Vertex* v) {
    const auto& a = v[0].position;
    const auto& b = v[1].position;
    const auto& c = v[2].position;
    const auto& d = v[3].position;
    return (a.y == b.y && b.x == c.x && c.y == d.y && d.x == a.x) ||
           (a.x == b.x && b.y == c.y && c.x == d.x && d.y == a.y);
}

// The texture's part and the target rectangle of an axis-aligned quad of one colour; false when
// the image is turned a quarter (u running down the screen) or shaded per corner.
bool AsCopy(const SDL_Vertex* v, const SdlTexture* texture, PixelRaster::Rect& source,
            PixelRaster::Rect& target, bool& flipX, bool& flipY) {
    for (int i = 1; i < 4; ++i) {
        if (std::memcmp(&v[i].color, &v[0].color, sizeof(SDL_Color)) != 0)
            return false;
    }
    // The edge from a along x, and the edge from b along y, whichever winding the quad has.
    const int across = v[0].position.y == v[1].position.y ? 0 : 1;
    const SDL_Vertex &a = v[across], &b = v[across + 1], &c = v[across + 2];
    if (a.tex_coord.y != b.tex_coord.y || b.tex_coord.x != c.tex_coord.x)
        return false;
    const float x0 = std::min(a.position.x, b.position.x),
                x1 = std::max(a.position.x, b.position.x);
    const float y0 = std::min(b.position.y, c.position.y),
                y1 = std::max(b.position.y, c.position.y);
    target = {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
    flipX = (b.position.x - a.position.x) * (b.tex_coord.x - a.tex_coord.x) < 0;
    flipY = (c.position.y - b.position.y) * (c.tex_coord.y - b.tex_coord.y) < 0;
    if (texture) {
        const float w = float(texture->Width()), h = float(texture->Height());
        const int u0 = int(Round(std::min(a.tex_coord.x, b.tex_coord.x) * w));
        const int u1 = int(Round(std::max(a.tex_coord.x, b.tex_coord.x) * w));
        const int t0 = int(Round(std::min(b.tex_coord.y, c.tex_coord.y) * h));
        const int t1 = int(Round(std::max(b.tex_coord.y, c.tex_coord.y) * h));
        source = {u0, t0, u1 - u0, t1 - t0};
    }
    return target.w > 0 && target.h > 0 && (!texture || (source.w > 0 && source.h > 0));
}

// Whether the quad's triangles are (0, 1, 2) and (0, 2, 3) and its corners a parallelogram both
// on screen and on the image (a turned, scaled sprite): one affine map then lays on its image.
bool Parallelogram(const SDL_Vertex* v, const int* indices, int indexCount) {
    static constexpr int FAN[6] = {0, 1, 2, 0, 2, 3};
    if (indexCount != 6 || !std::equal(indices, indices + 6, FAN))
        return false;
    auto closes = [](float a, float b, float c, float d, float within) {
        return std::abs(a + c - b - d) <= within;
    };
    constexpr float PIXELS = 1.0f / 256, IMAGE = 1.0f / 4096;
    return closes(v[0].position.x, v[1].position.x, v[2].position.x, v[3].position.x, PIXELS) &&
           closes(v[0].position.y, v[1].position.y, v[2].position.y, v[3].position.y, PIXELS) &&
           closes(v[0].tex_coord.x, v[1].tex_coord.x, v[2].tex_coord.x, v[3].tex_coord.x, IMAGE) &&
           closes(v[0].tex_coord.y, v[1].tex_coord.y, v[2].tex_coord.y, v[3].tex_coord.y, IMAGE);
}

}  // namespace

struct SdlTileCompositor::Mark {
    std::uint64_t fingerprint;  // of everything the draw's pixels follow from
    int c0, r0, c1, r1;         // the tiles of its bounds
    // A turned draw touches only the tiles its triangles reach; an upright one all of its box.
    bool turned;
    int firstEdges, edgeCount;  // its triangles' edges, when turned
};

struct SdlTileCompositor::Recording {
    struct Draw {
        PixelRaster::Image image;  // empty: a plain colour
        bool blend;
        int firstVertex, vertexCount, firstIndex, indexCount;
        Rect clip;    // the draw's clip
        Rect bounds;  // the pixels it may touch, inside its clip
        // An upright image (or plain rectangle) on whole pixels is a copy of a part of the
        // image, not a resampling of it.
        bool copy;
        PixelRaster::Rect source, target;
        bool flipX, flipY;
        PixelRaster::Tint tint;
        // Two triangles (0, 1, 2) and (0, 2, 3) that make a parallelogram, on screen and on the
        // image: drawn in one pass.
        bool parallelogram;
    };
    std::vector<Draw> draws;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<Mark> marks;           // one per draw
    std::vector<TriangleEdges> edges;  // of the turned draws
    void Clear() {
        draws.clear();
        vertices.clear();
        indices.clear();
        marks.clear();
        edges.clear();
    }
};

SdlTileCompositor::SdlTileCompositor(SDL_Renderer* renderer, Target target)
    : window_(SDL_RenderGetWindow(renderer)),
      target_(std::move(target)),
      frame_(std::make_unique<Recording>()),
      last_(std::make_unique<Recording>()) {
    for (Recording* frame : {frame_.get(), last_.get()}) {
        frame->draws.reserve(512);
        frame->vertices.reserve(2048);
        frame->indices.reserve(3072);
        frame->marks.reserve(512);
        frame->edges.reserve(64);
    }
}

SdlTileCompositor::~SdlTileCompositor() = default;

void SdlTileCompositor::BeginFrame(int width, int height, std::uint32_t background) {
    if (width != width_ || height != height_) {
        width_ = width;
        height_ = height;
        columns_ = (width + TILE - 1) / TILE;
        rows_ = (height + TILE - 1) / TILE;
        valid_ = false;
    }
    if (background != background_)
        valid_ = false;  // it shows through everywhere
    background_ = background;
    scaled_.BeginFrame();
    frame_->Clear();
    matched_ = 0;
    changedTiles_.assign(std::size_t(columns_) * rows_, 0);
}

void SdlTileCompositor::AddGeometry(const SdlTexture* texture, const SDL_Vertex* vertices,
                                    int vertexCount, const int* indices, int indexCount,
                                    const Rect& clipRect) {
    if (vertexCount <= 0 || indexCount <= 0)
        return;
    Recording& frame = *frame_;
    const std::size_t first = frame.vertices.size();
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    SDL_Vertex* v = frame.vertices.data() + first;
    const bool upright = vertexCount == 4 && AxisAligned(v);
    if (upright) {
        // On whole pixels an upright image is copied, not resampled, and a slow glide (the
        // field's descent) changes the picture only when it has moved a pixel. The size is
        // rounded apart from the corner, so that it stays the same while the image moves.
        const float x0 = std::min({v[0].position.x, v[1].position.x, v[2].position.x});
        const float y0 = std::min({v[0].position.y, v[1].position.y, v[2].position.y});
        const float left = Round(x0), top = Round(y0);
        // A size of n + 1/2 pixels (an egg at three quarters scale) would round either way
        // with the rounding error of its position: it rounds down.
        auto size = [](float extent) { return Round(extent - 1.0f / 64); };
        for (int i = 0; i < 4; ++i) {
            auto& p = v[i].position;
            p.x = p.x == x0 ? left : left + size(p.x - x0);
            p.y = p.y == y0 ? top : top + size(p.y - y0);
        }
    }
    float minX = v[0].position.x, maxX = minX;
    float minY = v[0].position.y, maxY = minY;
    for (int i = 1; i < vertexCount; ++i) {
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    // A pixel of margin: edges that fall between pixels still colour their neighbours.
    const int floorX = PixelRaster::FloorToInt(minX), floorY = PixelRaster::FloorToInt(minY);
    const Rect reach{floorX - 1, floorY - 1, PixelRaster::CeilToInt(maxX) - floorX + 2,
                     PixelRaster::CeilToInt(maxY) - floorY + 2};
    const Rect screen{0, 0, width_, height_};
    const Rect& clip = clipRect;
    Rect inClip, bounds;
    if (!PixelRaster::Intersect(reach, clip, inClip) ||
        !PixelRaster::Intersect(inClip, screen, bounds)) {
        frame.vertices.resize(first);
        return;
    }
    // Untextured draws are plain colours, blended.
    const bool blend = !texture || texture->Blending();
    const SDL_Color& c = v[0].color;
    Recording::Draw draw{texture ? texture->Pixels() : PixelRaster::Image{},
                         blend,
                         int(first),
                         vertexCount,
                         int(frame.indices.size()),
                         indexCount,
                         clip,
                         bounds,
                         false,
                         {},
                         {},
                         false,
                         false,
                         {c.r, c.g, c.b, c.a},
                         false};
    if (texture && !draw.image) {
        frame.vertices.resize(first);
        return;  // not a texture of this renderer's
    }
    if (upright)
        draw.copy = AsCopy(v, texture, draw.source, draw.target, draw.flipX, draw.flipY);
    draw.parallelogram = !draw.copy && vertexCount == 4 && Parallelogram(v, indices, indexCount);
    if (draw.copy && texture &&
        (draw.source.w != draw.target.w || draw.source.h != draw.target.h)) {
        if (const PixelRaster::Image* scaled = scaled_.Get(
                draw.image, texture->Serial(), draw.source, draw.target.w, draw.target.h)) {
            draw.image = *scaled;
            draw.source = {0, 0, draw.target.w, draw.target.h};
        }
    }
    frame.draws.push_back(draw);
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);

    std::uint64_t hash = Mix(FNV_OFFSET, texture ? texture->Serial() : 0);
    hash = Mix(hash, blend);
    hash = Mix(hash, clip);
    hash = Mix(hash, v, sizeof(SDL_Vertex) * vertexCount);
    hash = Mix(hash, indices, sizeof(int) * indexCount);
    Mark mark{hash,
              bounds.x / TILE,
              bounds.y / TILE,
              (bounds.x + bounds.w - 1) / TILE,
              (bounds.y + bounds.h - 1) / TILE,
              !upright,
              int(frame.edges.size()),
              0};
    if (mark.turned) {
        for (int i = 0; i + 2 < indexCount; i += 3) {
            TriangleEdges edges;
            if (EdgesOf(v[indices[i]].position, v[indices[i + 1]].position,
                        v[indices[i + 2]].position, edges))
                frame.edges.push_back(edges);
        }
        mark.edgeCount = int(frame.edges.size()) - mark.firstEdges;
    }
    frame.marks.push_back(mark);
    // Until the target holds a frame of this size, every tile is drawn.
    if (valid_)
        Match(mark);
}

void SdlTileCompositor::Match(const Mark& mark) {
    // Searched to the end: a burst of draws that comes or goes (an effect) can be long, and
    // each draw taken as new when it is not marks its tiles for nothing.
    const std::vector<Mark>& before = last_->marks;
    const std::size_t end = before.size();
    auto same = [&](const Mark& old) {
        return old.fingerprint == mark.fingerprint && old.c0 == mark.c0 && old.r0 == mark.r0 &&
               old.c1 == mark.c1 && old.r1 == mark.r1 && old.turned == mark.turned;
    };
    for (std::size_t k = matched_; k < end; ++k) {
        if (same(before[k])) {
            for (; matched_ < k; ++matched_)
                MarkChanged(*last_, before[matched_]);  // gone, or changed
            ++matched_;
            return;
        }
    }
    MarkChanged(*frame_, mark);  // new, or changed
}

void SdlTileCompositor::MarkChanged(const Recording& frame, const Mark& mark) {
    const TriangleEdges* edges = frame.edges.data() + mark.firstEdges;
    for (int r = mark.r0; r <= mark.r1; ++r) {
        std::uint8_t* row = changedTiles_.data() + std::size_t(r) * columns_;
        if (!mark.turned) {
            std::fill(row + mark.c0, row + mark.c1 + 1, 1);
            continue;
        }
        // A turned image (the aim line) touches few of the tiles of its bounding box.
        for (int k = 0; k < mark.edgeCount; ++k) {
            int first = mark.c0, last = mark.c1;
            NarrowToTriangle(edges[k], r, first, last);
            if (first <= last)
                std::fill(row + first, row + last + 1, 1);
        }
    }
}

void SdlTileCompositor::EndFrame() {
    SDL_Surface* surface = target_   ? target_(width_, height_)
                           : window_ ? SDL_GetWindowSurface(window_)
                                     : nullptr;
    if (!surface || surface->w != width_ || surface->h != height_ ||
        surface->format->BytesPerPixel != 4) {
        changed_.clear();
        valid_ = false;  // nothing drawn: the next frame draws everything
        return;
    }
    if (surface != surface_)
        valid_ = false;  // a new surface has none of the old pixels
    surface_ = surface;
    if (valid_) {
        for (; matched_ < last_->marks.size(); ++matched_)
            MarkChanged(*last_, last_->marks[matched_]);  // the last frame's draws left over
    }
    FindChangedRects();
    ++totals_.frames;
    totals_.draws += frame_->draws.size();
    totals_.changedRects += changed_.size();
    if (!changed_.empty()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        SDL_LockSurface(surface);
        PixelRaster raster(static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4,
                           surface->w, surface->h);
        for (const Rect& rect : changed_) {
            totals_.changedPixels += std::uint64_t(rect.w) * rect.h;
            DrawRect(rect, raster);
        }
        SDL_UnlockSurface(surface);
        totals_.drawSeconds +=
            double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    }
    // What the target now shows is what the next frame's draws are matched against: a frame
    // begun and never ended leaves it as it was.
    frame_.swap(last_);
    valid_ = true;
}

void SdlTileCompositor::FindChangedRects() {
    changed_.clear();
    openAbove_.clear();
    if (!valid_)
        std::fill(changedTiles_.begin(), changedTiles_.end(), 1);
    // Runs of changed tiles along each row; a run that spans the same columns as one ending in
    // the row above grows that one downwards. Most tiles are unchanged: a run's ends are searched
    // for many tiles at a time.
    for (int r = 0; r < rows_; ++r) {
        openHere_.clear();
        const std::uint8_t* row = changedTiles_.data() + std::size_t(r) * columns_;
        for (int c = 0; c < columns_;) {
            const auto* on =
                static_cast<const std::uint8_t*>(std::memchr(row + c, 1, columns_ - c));
            if (!on)
                break;
            c = int(on - row);
            const auto* off =
                static_cast<const std::uint8_t*>(std::memchr(on, 0, std::size_t(columns_ - c)));
            const int end = off ? int(off - row) : columns_;
            totals_.changedTiles += std::uint64_t(end - c);
            const Rect run{c * TILE, r * TILE, std::min(end * TILE, width_) - c * TILE,
                           std::min((r + 1) * TILE, height_) - r * TILE};
            const auto grows = std::find_if(openAbove_.begin(), openAbove_.end(), [&](int k) {
                return changed_[k].x == run.x && changed_[k].w == run.w;
            });
            if (grows != openAbove_.end()) {
                changed_[*grows].h += run.h;
                openHere_.push_back(*grows);
            } else {
                openHere_.push_back(int(changed_.size()));
                changed_.push_back(run);
            }
            c = end;
        }
        openAbove_.swap(openHere_);
    }
}

void SdlTileCompositor::DrawRect(const Rect& rect, PixelRaster& raster) {
    const Recording& frame = *frame_;
    // Whether the draw paints every pixel of the rect opaque, hiding all that was drawn under it.
    auto covers = [&](const Recording::Draw& draw) {
        Rect visible;
        return draw.copy && draw.image && !draw.blend &&
               PixelRaster::Intersect(draw.target, draw.clip, visible) &&
               PixelRaster::Intersect(visible, rect, visible) && visible == rect;
    };
    // The draws that reach into the rect, found from the last back to the one that hides the
    // background and all before it: each draw is looked at once.
    replayed_.clear();
    bool covered = false;
    for (std::size_t i = frame.draws.size(); i-- > 0 && !covered;) {
        const Recording::Draw& draw = frame.draws[i];
        Rect reach;
        if (!PixelRaster::Intersect(draw.bounds, rect, reach))
            continue;
        replayed_.push_back({i, reach});
        covered = covers(draw);
    }
    if (!covered) {
        raster.SetClip(rect);
        raster.Fill(rect,
                    {Uint8(background_ >> 16), Uint8(background_ >> 8), Uint8(background_), 255},
                    false);
    }
    for (auto at = replayed_.rbegin(); at != replayed_.rend(); ++at) {
        const Recording::Draw& draw = frame.draws[at->draw];
        const Rect& reach = at->reach;
        // The bounds lie inside the clip: a draw that reaches into the rect is clipped to it.
        Rect clip;
        PixelRaster::Intersect(draw.clip, rect, clip);
        ++totals_.drawsReplayed;
        totals_.pixelsReplayed += std::uint64_t(reach.w) * reach.h;
        raster.SetClip(clip);
        if (draw.copy) {
            if (draw.image) {
                raster.Copy(draw.image, draw.source, draw.target, draw.flipX, draw.flipY, draw.tint,
                            draw.blend);
            } else {
                raster.Fill(draw.target, draw.tint, draw.blend);
            }
            continue;
        }
        const SDL_Vertex* v = frame.vertices.data() + draw.firstVertex;
        const int* index = frame.indices.data() + draw.firstIndex;
        auto corner = [&](int k) {
            const SDL_Vertex& p = v[index[k]];
            return PixelRaster::Corner{p.position.x, p.position.y, p.tex_coord.x, p.tex_coord.y};
        };
        const PixelRaster::Image* image = draw.image ? &draw.image : nullptr;
        if (draw.parallelogram) {
            raster.Parallelogram(image, corner(0), corner(1), corner(2), corner(5), draw.tint,
                                 draw.blend);
            continue;
        }
        for (int k = 0; k + 2 < draw.indexCount; k += 3)
            raster.Triangle(image, corner(k), corner(k + 1), corner(k + 2), draw.tint, draw.blend);
    }
}

}  // namespace engine

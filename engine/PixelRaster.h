#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Draws into an image of 0xXXRRGGBB pixels on the CPU: copies of parts of straight-alpha
// 0xAARRGGBB images, plain rectangles and textured triangles, each tinted by one colour and
// either blended over what is there or written as it is. Everything stays inside the clip.
// Pixels that a draw leaves fully transparent are not touched, and fully opaque ones are
// written without blending, so that sprites cost their visible edge, not their box.
class PixelRaster {
  public:
    // Where a row of an image shows: every pixel of it that is not clear lies in [visibleFrom,
    // visibleTo), and [opaqueFrom, opaqueTo) is its longest run of opaque ones (maybe empty).
    struct RowSpan {
        int visibleFrom, visibleTo, opaqueFrom, opaqueTo;
    };
    struct Image {
        const std::uint32_t* pixels = nullptr;
        int pitch = 0;  // in pixels
        int width = 0, height = 0;
        // One a row, or none: an upright copy then skips each row's clear ends and copies its
        // opaque middle as it is, instead of looking at every pixel.
        const RowSpan* rows = nullptr;
        explicit operator bool() const { return pixels != nullptr; }
    };
    struct Rect {
        int x, y, w, h;
        bool operator==(const Rect&) const = default;
    };
    struct Tint {
        std::uint8_t r, g, b, a;
    };
    // A triangle's corner in target pixels, and where it lies on the image (0..1).
    struct Corner {
        float x, y, u, v;
    };

    // How many pixels a blend mixes at once: as many as the processor can (eight with AVX2), or
    // four, as every processor the game builds for can. Both draw the same bytes.
    enum class Width { Widest, Four };
    // Whether this processor mixes eight, found once.
    static bool MixesEight();

    PixelRaster(std::uint32_t* pixels, int pitch, int width, int height,
                Width lanes = Width::Widest);

    // std::floor and std::ceil of a coordinate to a whole pixel, without a call into the maths
    // library (which they are without SSE4.1).
    static int FloorToInt(float value) {
        const int truncated = int(value);
        return truncated - (value < float(truncated));
    }
    static int CeilToInt(float value) {
        const int truncated = int(value);
        return truncated + (value > float(truncated));
    }
    // std::lround of a value an int holds, without the call into the maths library: exact, since
    // a float and its whole part differ exactly.
    static int RoundToInt(float value) {
        const int truncated = int(value);
        const float rest = value - float(truncated);
        return truncated + (rest >= 0.5f) - (rest <= -0.5f);
    }

    // The part of a inside b, in out (which may be a or b); false when they do not overlap.
    static bool Intersect(const Rect& a, const Rect& b, Rect& out) {
        const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        out = {x0, y0, x1 - x0, y1 - y0};
        return out.w > 0 && out.h > 0;
    }

    // The spans of each row of the image, top to bottom: found once, when the image is made.
    static std::vector<RowSpan> RowSpans(const Image& image);

    // Clipped to the target as well.
    void SetClip(const Rect& clip);
    void Fill(const Rect& target, Tint tint, bool blend);
    // The source part drawn into target, scaled by the nearest pixel where the sizes differ,
    // mirrored across its width or height as asked.
    void Copy(const Image& image, const Rect& source, const Rect& target, bool flipX, bool flipY,
              Tint tint, bool blend);
    // The pixels whose centres lie inside the triangle, the image sampled at the nearest pixel
    // (no image: the tint alone). Two triangles sharing an edge draw its pixels once.
    void Triangle(const Image* image, const Corner& a, const Corner& b, const Corner& c, Tint tint,
                  bool blend);
    // The parallelogram a b c d (d = a + c - b), its image laid on by a, b and c: the pixels that
    // its triangles (a, b, c) and (a, c, d) would draw, in one pass over its rows.
    void Parallelogram(const Image* image, const Corner& a, const Corner& b, const Corner& c,
                       const Corner& d, Tint tint, bool blend);

  private:
    // A convex shape of 3 or 4 corners in order, either winding.
    void Polygon(const Image* image, const Corner* corners, int count, Tint tint, bool blend);

    // A row of count source pixels drawn over the target, of which [opaqueFrom, opaqueTo) are
    // known to be opaque.
    template <bool BLEND, bool PLAIN>
    void PutRow(std::uint32_t* to, const std::uint32_t* from, int count, Tint tint,
                int opaqueFrom = 0, int opaqueTo = 0) const;

    using BlendRow = void (*)(std::uint32_t* to, const std::uint32_t* from, int count,
                              int opaqueFrom, int opaqueTo, Tint tint);
    BlendRow blendPlain_, blendTinted_;
    std::uint32_t* pixels_;
    int pitch_, width_, height_;
    Rect clip_;
};

}  // namespace engine

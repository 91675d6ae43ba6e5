#include "engine/PixelRaster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace engine {

namespace {

constexpr std::uint32_t OPAQUE = 0xFF000000u;
// Image coordinates stepped along a triangle's row in fixed point, 32 bits of fraction.
constexpr int FIXED_BITS = 32;
constexpr double FIXED_ONE = double(std::int64_t(1) << FIXED_BITS);

unsigned Scale(unsigned channel, unsigned by) {
    return (channel * by + 127) / 255;
}

// The source's colour channels times the tint's; its alpha is the caller's.
std::uint32_t Modulate(std::uint32_t p, PixelRaster::Tint t) {
    return Scale(p >> 16 & 0xFF, t.r) << 16 | Scale(p >> 8 & 0xFF, t.g) << 8 | Scale(p & 0xFF, t.b);
}

// src over dst at alpha 1..254, two channels per multiply.
std::uint32_t Mix(std::uint32_t dst, std::uint32_t src, unsigned alpha) {
    const std::uint32_t a = alpha + (alpha >> 7), rest = 256 - a;
    const std::uint32_t rb = ((src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * rest) >> 8 & 0xFF00FFu;
    const std::uint32_t g = ((src & 0x00FF00u) * a + (dst & 0x00FF00u) * rest) >> 8 & 0x00FF00u;
    return OPAQUE | rb | g;
}

// One pixel of a draw. PLAIN: the tint is opaque white, so the source goes as it is.
template <bool BLEND, bool PLAIN>
[[gnu::always_inline]] inline void Put(std::uint32_t& dst, std::uint32_t src,
                                       PixelRaster::Tint tint) {
    if constexpr (!BLEND) {
        // Written as it is: the target's alpha is not shown.
        dst = OPAQUE | (PLAIN ? src : Modulate(src, tint));
    } else {
        unsigned alpha = src >> 24;
        if constexpr (!PLAIN)
            alpha = Scale(alpha, tint.a);
        if (alpha == 0)
            return;
        const std::uint32_t colour = PLAIN ? src : Modulate(src, tint);
        dst = alpha == 255 ? OPAQUE | colour : Mix(dst, colour, alpha);
    }
}

// The helpers of eight pixels are inlined into AVX2 code, so no call passes their vectors by
// value in the baseline's registers, of which GCC warns (at the end of the file, where templates
// are made).
#pragma GCC diagnostic ignored "-Wpsabi"

// N pixels at once, a channel to a lane, in two halves of 2N lanes: the compiler's vectors are
// SSE2's or NEON's for four, AVX2's for eight. Everything works within 16-byte groups, as the
// processors' unpacking and packing do.
template <int N>
struct Lanes {
    // (A typedef: an alias declaration would drop the dependent vector size.)
    typedef std::uint32_t Pixels __attribute__((vector_size(4 * N)));
    typedef std::uint8_t Bytes __attribute__((vector_size(4 * N)));
    typedef std::uint16_t Words __attribute__((vector_size(4 * N)));  // half the pixels
    static constexpr int WORDS = 2 * N;
};

// Each lane's channel of the tint (alpha last, as in the pixels' bytes), widened.
template <int N, std::size_t... I>
[[gnu::always_inline]] inline typename Lanes<N>::Words TintLanes(PixelRaster::Tint t,
                                                                 std::index_sequence<I...>) {
    const std::uint16_t channels[4] = {t.b, t.g, t.r, t.a};
    return typename Lanes<N>::Words{channels[I % 4]...};
}

// Scale for every lane: (channel * by + 127) / 255, the division done exactly by shifts.
template <class Words>
[[gnu::always_inline]] inline Words ScaleLanes(Words channel, Words by) {
    const Words y = channel * by + 127;
    return (y + 1 + (y >> 8)) >> 8;
}

// Every lane's pixel's alpha, the last of its four lanes.
template <class Words, std::size_t... I>
[[gnu::always_inline]] inline Words AlphaLanes(Words colour, std::index_sequence<I...>) {
    return __builtin_shufflevector(colour, colour, (I / 4 * 4 + 3)...);
}

// Source pixels' lanes (tinted by tintLanes unless PLAIN) over the target's, each by its own
// alpha, as Put would: an alpha of 255 gives the source and 0 the target.
template <int N, bool PLAIN>
[[gnu::always_inline]] inline typename Lanes<N>::Words BlendLanes(typename Lanes<N>::Words colour,
                                                                  typename Lanes<N>::Words target,
                                                                  typename Lanes<N>::Words tint) {
    if constexpr (!PLAIN)
        colour = ScaleLanes(colour, tint);
    auto a = AlphaLanes(colour, std::make_index_sequence<Lanes<N>::WORDS>{});
    a += a >> 7;
    return (colour * a + target * (256 - a)) >> 8;
}

// The low (or high) eight bytes of each 16-byte group, widened to words.
template <int N, int HALF, std::size_t... I>
[[gnu::always_inline]] inline typename Lanes<N>::Words Widen(typename Lanes<N>::Bytes v,
                                                             std::index_sequence<I...>) {
    constexpr typename Lanes<N>::Bytes ZERO = {};
    return reinterpret_cast<typename Lanes<N>::Words>(
        __builtin_shufflevector(v, ZERO, (I % 2 * 4 * N + I / 16 * 16 + HALF * 8 + I % 16 / 2)...));
}

// The inverse of Widen: each 16-byte group's low eight bytes from low, its high eight from high.
template <int N, std::size_t... I>
[[gnu::always_inline]] inline typename Lanes<N>::Bytes Narrow(typename Lanes<N>::Words low,
                                                              typename Lanes<N>::Words high,
                                                              std::index_sequence<I...>) {
    using Bytes = typename Lanes<N>::Bytes;
    if constexpr (N == 4) {
        // Narrowed and joined, which SSE2 and NEON do in a pack: SSE2 has no byte shuffle.
        using HalfBytes = std::uint8_t __attribute__((vector_size(8)));
        const HalfBytes a = __builtin_convertvector(low, HalfBytes);
        const HalfBytes b = __builtin_convertvector(high, HalfBytes);
        return __builtin_shufflevector(a, b, I...);
    } else {
        // Every word's low byte (the words hold no more than 255), in one shuffle of each
        // half: AVX2's packs would otherwise be followed by a move across its halves.
        return __builtin_shufflevector(
            reinterpret_cast<Bytes>(low), reinterpret_cast<Bytes>(high),
            (I / 16 * 16 + I % 16 % 8 * 2 + (I % 16 < 8 ? 0 : 4 * N))...);
    }
}

// N pixels of the source over N of the target, in lanes; the results' alpha is set.
template <int N, bool PLAIN>
[[gnu::always_inline]] inline typename Lanes<N>::Pixels Blend(typename Lanes<N>::Pixels from,
                                                              typename Lanes<N>::Pixels to,
                                                              typename Lanes<N>::Words tint) {
    using L = Lanes<N>;
    const auto source = reinterpret_cast<typename L::Bytes>(from);
    const auto target = reinterpret_cast<typename L::Bytes>(to);
    constexpr auto BYTES = std::make_index_sequence<4 * N>{};
    const auto first =
        BlendLanes<N, PLAIN>(Widen<N, 0>(source, BYTES), Widen<N, 0>(target, BYTES), tint);
    const auto second =
        BlendLanes<N, PLAIN>(Widen<N, 1>(source, BYTES), Widen<N, 1>(target, BYTES), tint);
    return reinterpret_cast<typename L::Pixels>(Narrow<N>(first, second, BYTES)) | OPAQUE;
}

constexpr std::uint64_t ALPHAS = 0xFF000000FF000000ull;

// The alpha bytes of N pixels, two pixels to a word, or'd together (all: and'd): zero when all
// are clear, or both bytes set when all are opaque.
template <int N>
[[gnu::always_inline]] inline std::uint64_t AlphaBits(const std::uint32_t* from, bool all) {
    std::uint64_t words[N / 2];
    std::memcpy(words, from, sizeof words);
    std::uint64_t bits = words[0];
    for (int i = 1; i < N / 2; ++i)
        bits = all ? bits & words[i] : bits | words[i];
    return bits & ALPHAS;
}

#if defined(__x86_64__) || defined(__i386__)
// Whether eight pixels are all clear, or all opaque: one test of the vector each.
[[gnu::target("avx2")]] inline bool AllClear(Lanes<8>::Pixels pixels) {
    return _mm256_testz_si256(__m256i(pixels), _mm256_set1_epi64x(std::int64_t(ALPHAS)));
}
[[gnu::target("avx2")]] inline bool AllOpaque(Lanes<8>::Pixels pixels) {
    return _mm256_testc_si256(__m256i(pixels), _mm256_set1_epi64x(std::int64_t(ALPHAS)));
}
#endif

// Blocks of N pixels from x on, while whole blocks remain: most pixels of a sprite are either
// clear or opaque, so a clear block is skipped, an opaque untinted one copied, the rest mixed.
template <int N, bool PLAIN>
[[gnu::always_inline]] inline void BlendBlocks(std::uint32_t* to, const std::uint32_t* from,
                                               int count, int& x, PixelRaster::Tint tint) {
    using Pixels = typename Lanes<N>::Pixels;
    const auto tintLanes = TintLanes<N>(tint, std::make_index_sequence<Lanes<N>::WORDS>{});
    for (; x + N <= count; x += N) {
        Pixels source;
        std::memcpy(&source, from + x, sizeof source);
        bool clear, opaque;
#if defined(__x86_64__) || defined(__i386__)
        if constexpr (N == 8) {
            clear = AllClear(source);
            opaque = PLAIN && AllOpaque(source);
        } else
#endif
        {
            clear = AlphaBits<N>(from + x, false) == 0;
            opaque = PLAIN && AlphaBits<N>(from + x, true) == ALPHAS;
        }
        if (clear)
            continue;
        if (opaque) {
            std::memcpy(to + x, &source, sizeof source);
        } else {
            Pixels target;
            std::memcpy(&target, to + x, sizeof target);
            const Pixels result = Blend<N, PLAIN>(source, target, tintLanes);
            std::memcpy(to + x, &result, sizeof result);
        }
    }
}

// n opaque pixels copied as they are. Eight at a time, in moves of eight (the last one
// overlapping the one before): a sprite's middle rows are too short to pay for a call into
// memcpy. Moves of four take more time than the call saves, as do runs shorter than a move.
template <int N>
[[gnu::always_inline]] inline void CopyPixels(std::uint32_t* to, const std::uint32_t* from, int n) {
    using Pixels = typename Lanes<N>::Pixels;
    if (N == 4 || n < N) {
        std::memcpy(to, from, std::size_t(n) * sizeof *from);
        return;
    }
    Pixels block;
    for (int x = 0; x + N < n; x += N) {
        std::memcpy(&block, from + x, sizeof block);
        std::memcpy(to + x, &block, sizeof block);
    }
    std::memcpy(&block, from + n - N, sizeof block);
    std::memcpy(to + n - N, &block, sizeof block);
}

#if defined(__x86_64__) || defined(__i386__)
// The last one to seven pixels of a row, loaded and stored under a mask: the lanes past the row
// read as clear, which leave the target as it is, and are not written.
template <bool PLAIN>
[[gnu::target("avx2")]] inline void BlendTailByEight(std::uint32_t* to, const std::uint32_t* from,
                                                     int rest, PixelRaster::Tint tint) {
    using Pixels = Lanes<8>::Pixels;
    const __m256i inside =
        _mm256_cmpgt_epi32(_mm256_set1_epi32(rest), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const auto source = Pixels(_mm256_maskload_epi32(reinterpret_cast<const int*>(from), inside));
    const auto target = Pixels(_mm256_maskload_epi32(reinterpret_cast<const int*>(to), inside));
    const Pixels result = Blend<8, PLAIN>(
        source, target, TintLanes<8>(tint, std::make_index_sequence<Lanes<8>::WORDS>{}));
    _mm256_maskstore_epi32(reinterpret_cast<int*>(to), inside, __m256i(result));
}
#endif

// A row of count source pixels blended over the target.
template <int N, bool PLAIN>
[[gnu::always_inline]] inline void BlendRun(std::uint32_t* to, const std::uint32_t* from, int count,
                                            PixelRaster::Tint tint) {
    int x = 0;
    BlendBlocks<N, PLAIN>(to, from, count, x, tint);
#if defined(__x86_64__) || defined(__i386__)
    if constexpr (N == 8) {
        if (x < count)
            BlendTailByEight<PLAIN>(to + x, from + x, count - x, tint);
        return;
    }
#endif
    // The last one to three pixels, padded with clear ones, which leave the target as it is:
    // mixed like the others rather than one by one, whose tests the edges of sprites defeat.
    // Built in the lanes, not through memory, which would stall the wide load.
    if (const int rest = count - x; rest > 0) {
        using Pixels = Lanes<4>::Pixels;
        const Pixels source = {from[x], rest > 1 ? from[x + 1] : 0, rest > 2 ? from[x + 2] : 0, 0};
        const Pixels target = {to[x], rest > 1 ? to[x + 1] : 0, rest > 2 ? to[x + 2] : 0, 0};
        const Pixels result = Blend<4, PLAIN>(
            source, target, TintLanes<4>(tint, std::make_index_sequence<Lanes<4>::WORDS>{}));
        to[x] = result[0];
        if (rest > 1)
            to[x + 1] = result[1];
        if (rest > 2)
            to[x + 2] = result[2];
    }
}

// As BlendRun, where [opaqueFrom, opaqueTo) of the row are known to be opaque: untinted, they are
// copied as they are. One call a row: the rows of a sprite are short.
template <int N, bool PLAIN>
[[gnu::always_inline]] inline void BlendRow(std::uint32_t* to, const std::uint32_t* from, int count,
                                            int opaqueFrom, int opaqueTo, PixelRaster::Tint tint) {
    if (!PLAIN || opaqueFrom >= opaqueTo) {
        BlendRun<N, PLAIN>(to, from, count, tint);
        return;
    }
    BlendRun<N, PLAIN>(to, from, opaqueFrom, tint);
    CopyPixels<N>(to + opaqueFrom, from + opaqueFrom, opaqueTo - opaqueFrom);
    BlendRun<N, PLAIN>(to + opaqueTo, from + opaqueTo, count - opaqueTo, tint);
}

template <bool PLAIN>
void BlendRowByFour(std::uint32_t* to, const std::uint32_t* from, int count, int opaqueFrom,
                    int opaqueTo, PixelRaster::Tint tint) {
    BlendRow<4, PLAIN>(to, from, count, opaqueFrom, opaqueTo, tint);
}

#if defined(__x86_64__) || defined(__i386__)
template <bool PLAIN>
[[gnu::target("avx2")]] void BlendRowByEight(std::uint32_t* to, const std::uint32_t* from,
                                             int count, int opaqueFrom, int opaqueTo,
                                             PixelRaster::Tint tint) {
    BlendRow<8, PLAIN>(to, from, count, opaqueFrom, opaqueTo, tint);
}
#endif

// A row of source pixels written over the target as they are, tinted unless PLAIN.
template <bool PLAIN>
void WriteRun(std::uint32_t* to, const std::uint32_t* from, int count, PixelRaster::Tint tint) {
    for (int x = 0; x < count; ++x)
        Put<false, PLAIN>(to[x], from[x], tint);
}

// Pixels sampled one by one (scaled, turned) are gathered this many at a time, then put as a run.
constexpr int GATHERED = 64;

bool Plain(PixelRaster::Tint t) {
    return t.r == 255 && t.g == 255 && t.b == 255 && t.a == 255;
}

// Calls body.template operator()<BLEND, PLAIN>() for the draw's case, so that each inner loop
// is compiled without the tests of the others.
template <class Body>
void Dispatch(bool blend, bool plain, Body&& body) {
    if (blend) {
        plain ? body.template operator()<true, true>() : body.template operator()<true, false>();
    } else {
        plain ? body.template operator()<false, true>() : body.template operator()<false, false>();
    }
}

// Twice the signed area of (p, q, r): positive when r lies left of p -> q on a y-down screen.
float Edge(const PixelRaster::Corner& p, const PixelRaster::Corner& q, float x, float y) {
    return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
}

// Of two triangles sharing an edge, the one that runs along it in this direction owns the
// pixels centred exactly on it.
bool OwnsEdge(const PixelRaster::Corner& p, const PixelRaster::Corner& q) {
    return q.y > p.y || (q.y == p.y && q.x < p.x);
}

}  // namespace

bool PixelRaster::MixesEight() {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}

PixelRaster::PixelRaster(std::uint32_t* pixels, int pitch, int width, int height, Width lanes)
    : blendPlain_(BlendRowByFour<true>),
      blendTinted_(BlendRowByFour<false>),
      pixels_(pixels),
      pitch_(pitch),
      width_(width),
      height_(height),
      clip_{0, 0, width, height} {
#if defined(__x86_64__) || defined(__i386__)
    if (lanes == Width::Widest && MixesEight()) {
        blendPlain_ = BlendRowByEight<true>;
        blendTinted_ = BlendRowByEight<false>;
    }
#endif
}

template <bool BLEND, bool PLAIN>
void PixelRaster::PutRow(std::uint32_t* to, const std::uint32_t* from, int count, Tint tint,
                         int opaqueFrom, int opaqueTo) const {
    if constexpr (BLEND) {
        (PLAIN ? blendPlain_ : blendTinted_)(to, from, count, opaqueFrom, opaqueTo, tint);
    } else {
        WriteRun<PLAIN>(to, from, count, tint);
    }
}

std::vector<PixelRaster::RowSpan> PixelRaster::RowSpans(const Image& image) {
    std::vector<RowSpan> rows;
    if (!image)
        return rows;
    rows.reserve(std::size_t(image.height));
    for (int y = 0; y < image.height; ++y) {
        const std::uint32_t* row = image.pixels + std::size_t(y) * image.pitch;
        RowSpan span{image.width, 0, 0, 0};
        for (int x = 0; x < image.width;) {
            if (row[x] >> 24 == 0) {
                ++x;
                continue;
            }
            span.visibleFrom = std::min(span.visibleFrom, x);
            span.visibleTo = x + 1;
            if (row[x] < OPAQUE) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < image.width && row[x] >= OPAQUE)
                ++x;
            span.visibleTo = x;
            if (x - start > span.opaqueTo - span.opaqueFrom) {
                span.opaqueFrom = start;
                span.opaqueTo = x;
            }
        }
        if (span.visibleFrom >= span.visibleTo)
            span = {0, 0, 0, 0};
        rows.push_back(span);
    }
    return rows;
}

void PixelRaster::SetClip(const Rect& clip) {
    if (!Intersect(clip, {0, 0, width_, height_}, clip_))
        clip_ = {0, 0, 0, 0};
}

void PixelRaster::Fill(const Rect& target, Tint tint, bool blend) {
    Rect area;
    if (!Intersect(target, clip_, area))
        return;
    const std::uint32_t colour = std::uint32_t(tint.a) << 24 | std::uint32_t(tint.r) << 16 |
                                 std::uint32_t(tint.g) << 8 | tint.b;
    const bool plain = !blend || tint.a == 255;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* row = pixels_ + std::size_t(y) * pitch_ + area.x;
        if (plain) {
            std::fill(row, row + area.w, OPAQUE | colour);
        } else if (tint.a > 0) {
            for (int x = 0; x < area.w; ++x)
                row[x] = Mix(row[x], colour, tint.a);
        }
    }
}

void PixelRaster::Copy(const Image& image, const Rect& source, const Rect& target, bool flipX,
                       bool flipY, Tint tint, bool blend) {
    Rect area, inside;
    if (!image || source.w <= 0 || source.h <= 0 || !Intersect(target, clip_, area) ||
        !Intersect(source, {0, 0, image.width, image.height}, inside) || inside.w != source.w ||
        inside.h != source.h) {
        return;
    }
    const bool unscaled = source.w == target.w && !flipX;
    const bool straight = unscaled && source.h == target.h && !flipY;  // rows follow rows
    constexpr int AHEAD = 2;                                           // rows
    constexpr std::size_t CACHE_LINE = 64;
    Dispatch(blend, Plain(tint), [&]<bool BLEND, bool PLAIN>() {
        for (int y = area.y; y < area.y + area.h; ++y) {
            int row = source.h == target.h ? y - target.y
                                           : int(std::int64_t(y - target.y) * source.h / target.h);
            if (flipY)
                row = source.h - 1 - row;
            const std::uint32_t* from = image.pixels + std::size_t(source.y + row) * image.pitch;
            std::uint32_t* to = pixels_ + std::size_t(y) * pitch_;
            if (unscaled) {
                const std::uint32_t* in = from + source.x + (area.x - target.x);
                if (straight && y + AHEAD < area.y + area.h) {
                    // Short rows far apart defeat the hardware's prefetch: the image and the
                    // target lie out of the cache, a frame touching a few parts of each.
                    const std::size_t bytes = std::size_t(area.w) * sizeof *in;
                    const auto* nextIn = reinterpret_cast<const char*>(in + AHEAD * image.pitch);
                    const auto* nextOut =
                        reinterpret_cast<const char*>(to + AHEAD * pitch_ + area.x);
                    for (std::size_t at = 0; at < bytes; at += CACHE_LINE) {
                        __builtin_prefetch(nextIn + at);
                        __builtin_prefetch(nextOut + at, 1);
                    }
                }
                if constexpr (!BLEND && PLAIN) {
                    std::memcpy(to + area.x, in, std::size_t(area.w) * sizeof *in);
                } else if (BLEND && image.rows) {
                    // The row's clear ends are left alone; untinted, its opaque middle is
                    // copied as it is.
                    const RowSpan& span = image.rows[source.y + row];
                    const int column = int(in - from);  // of the target's area.x
                    const int start = std::max(column, span.visibleFrom);
                    const int end = std::min(column + area.w, span.visibleTo);
                    if (start >= end)
                        continue;
                    std::uint32_t* out = to + area.x - column;  // the image's column 0
                    int opaqueFrom = end, opaqueTo = end;
                    if (PLAIN) {
                        opaqueFrom = std::clamp(span.opaqueFrom, start, end);
                        opaqueTo = std::clamp(span.opaqueTo, opaqueFrom, end);
                    }
                    PutRow<BLEND, PLAIN>(out + start, from + start, end - start, tint,
                                         opaqueFrom - start, opaqueTo - start);
                } else {
                    PutRow<BLEND, PLAIN>(to + area.x, in, area.w, tint);
                }
                continue;
            }
            std::uint32_t gathered[GATHERED];
            for (int x = area.x; x < area.x + area.w; x += GATHERED) {
                const int count = std::min(GATHERED, area.x + area.w - x);
                for (int k = 0; k < count; ++k) {
                    int column = int(std::int64_t(x + k - target.x) * source.w / target.w);
                    if (flipX)
                        column = source.w - 1 - column;
                    gathered[k] = from[source.x + column];
                }
                PutRow<BLEND, PLAIN>(to + x, gathered, count, tint);
            }
        }
    });
}

void PixelRaster::Triangle(const Image* image, const Corner& a, const Corner& b, const Corner& c,
                           Tint tint, bool blend) {
    const Corner corners[3] = {a, b, c};
    Polygon(image, corners, 3, tint, blend);
}

void PixelRaster::Parallelogram(const Image* image, const Corner& a, const Corner& b,
                                const Corner& c, const Corner& d, Tint tint, bool blend) {
    const Corner corners[4] = {a, b, c, d};
    Polygon(image, corners, 4, tint, blend);
}

void PixelRaster::Polygon(const Image* image, const Corner* given, int count, Tint tint,
                          bool blend) {
    if (image && !*image)
        return;
    // The image is laid on by the first three corners; the first triangle's turn sets the
    // winding, which is made the same for every shape.
    float area = Edge(given[0], given[1], given[2].x, given[2].y);
    if (area == 0 || !std::isfinite(area))
        return;
    Corner corners[4] = {};
    for (int i = 0; i < count; ++i)
        corners[i] = area > 0 || i == 0 ? given[i] : given[count - i];
    area = std::abs(area);
    float left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (int i = 1; i < count; ++i) {
        left = std::min(left, corners[i].x);
        right = std::max(right, corners[i].x);
        top = std::min(top, corners[i].y);
        bottom = std::max(bottom, corners[i].y);
    }
    if (!std::isfinite(left + right + top + bottom))
        return;
    const int x0 = std::max(clip_.x, int(std::floor(left)));
    const int x1 = std::min(clip_.x + clip_.w, int(std::ceil(right)));
    const int y0 = std::max(clip_.y, int(std::floor(top)));
    const int y1 = std::min(clip_.y + clip_.h, int(std::ceil(bottom)));
    if (x0 >= x1 || y0 >= y1)
        return;
    // The inside of each edge in turn, corner i to the next, is where pixels are drawn. An edge's
    // weight at a row's first pixel is Edge's, (to.x - from.x) * (py - from.y) minus a part that
    // stays the same down the rows; along the row it grows by stepX. An edge that grows bounds
    // the row's span on the left, one that shrinks bounds it on the right.
    float alongX[4], fromY[4], acrossAtX0[4], stepX[4], toCrossing[4];
    bool owns[4];
    int leftEdges[4], rightEdges[4], flatEdges[4];
    int lefts = 0, rights = 0, flats = 0;
    for (int i = 0; i < count; ++i) {
        const Corner& from = corners[i];
        const Corner& to = corners[(i + 1) % count];
        alongX[i] = to.x - from.x;
        fromY[i] = from.y;
        acrossAtX0[i] = (to.y - from.y) * (x0 + 0.5f - from.x);
        stepX[i] = -(to.y - from.y);
        toCrossing[i] = stepX[i] != 0 ? 1 / stepX[i] : 0;
        owns[i] = OwnsEdge(from, to);
        if (stepX[i] > 0) {
            leftEdges[lefts++] = i;
        } else if (stepX[i] < 0) {
            rightEdges[rights++] = i;
        } else {
            flatEdges[flats++] = i;
        }
    }
    // Where a point lies on the image: the first triangle's corners' coordinates weighted by
    // their shares of the point, which change by a step along a row and by another down it.
    const float texW = image ? float(image->width) : 0, texH = image ? float(image->height) : 0;
    const float toU = texW / area, toV = texH / area;
    const Corner* facing[3] = {&corners[0], &corners[1], &corners[2]};
    const Corner* edgeFrom[3] = {&corners[1], &corners[2], &corners[0]};
    const Corner* edgeTo[3] = {&corners[2], &corners[0], &corners[1]};
    float uStep = 0, vStep = 0, uDown = 0, vDown = 0, uStart = 0, vStart = 0;
    for (int i = 0; i < 3; ++i) {
        const float across = -(edgeTo[i]->y - edgeFrom[i]->y), down = edgeTo[i]->x - edgeFrom[i]->x;
        const float share = Edge(*edgeFrom[i], *edgeTo[i], x0 + 0.5f, y0 + 0.5f);
        uStep += across * facing[i]->u * toU;
        vStep += across * facing[i]->v * toV;
        uDown += down * facing[i]->u * toU;
        vDown += down * facing[i]->v * toV;
        uStart += share * facing[i]->u * toU;
        vStart += share * facing[i]->v * toV;
    }
    const int lastColumn = image ? image->width - 1 : 0, lastRow = image ? image->height - 1 : 0;
    // Read once: the target's writes could otherwise be taken to change the image's pitch.
    const std::uint32_t* texels = image ? image->pixels : nullptr;
    const std::size_t pitch = image ? std::size_t(image->pitch) : 0;
    const std::int64_t fuStep = std::llround(double(uStep) * FIXED_ONE);
    const std::int64_t fvStep = std::llround(double(vStep) * FIXED_ONE);
    Dispatch(blend, Plain(tint), [&]<bool BLEND, bool PLAIN>() {
        for (int y = y0; y < y1; ++y) {
            const float py = y + 0.5f;
            float weightAtX0[4];
            for (int i = 0; i < count; ++i)
                weightAtX0[i] = alongX[i] * (py - fromY[i]) - acrossAtX0[i];
            auto passes = [&](int i, int x) {
                const float w = weightAtX0[i] + stepX[i] * float(x - x0);
                return w > 0 || (w == 0 && owns[i]);
            };
            bool empty = false;
            for (int k = 0; k < flats; ++k)
                empty |= !passes(flatEdges[k], x0);
            if (empty)
                continue;
            // Where each edge lets pixels in, a pixel wide of it, then trimmed to the pixels
            // inside: the weights grow (or shrink) steadily, so each side's own edges decide.
            float spanLeft = float(x0), spanRight = float(x1);
            for (int k = 0; k < lefts; ++k) {
                const int i = leftEdges[k];
                spanLeft = std::max(spanLeft, x0 - weightAtX0[i] * toCrossing[i] - 1);
            }
            for (int k = 0; k < rights; ++k) {
                const int i = rightEdges[k];
                spanRight = std::min(spanRight, x0 - weightAtX0[i] * toCrossing[i] + 1);
            }
            auto insideLeft = [&](int x) {
                for (int k = 0; k < lefts; ++k) {
                    if (!passes(leftEdges[k], x))
                        return false;
                }
                return true;
            };
            auto insideRight = [&](int x) {
                for (int k = 0; k < rights; ++k) {
                    if (!passes(rightEdges[k], x))
                        return false;
                }
                return true;
            };
            int first = std::max(x0, FloorToInt(spanLeft));
            int last = std::min(x1, CeilToInt(spanRight));
            while (first < last && !insideLeft(first))
                ++first;
            while (last > first && !insideRight(last - 1))
                --last;
            if (first >= last)
                continue;
            std::uint32_t* row = pixels_ + std::size_t(y) * pitch_;
            if (!image) {
                for (int x = first; x < last; ++x)
                    Put<BLEND, false>(row[x], OPAQUE | 0xFFFFFFu, tint);
                continue;
            }
            const float rows = float(y - y0), columns = float(first - x0);
            const float u = uStart + uDown * rows + uStep * columns;
            const float v = vStart + vDown * rows + vStep * columns;
            // Stepped in fixed point; a span that stays inside the image, as most do, needs
            // no clamping, since the coordinates move along a line.
            const auto fu = std::int64_t(double(u) * FIXED_ONE);
            const auto fv = std::int64_t(double(v) * FIXED_ONE);
            const std::int64_t endU = fu + fuStep * (last - 1 - first);
            const std::int64_t endV = fv + fvStep * (last - 1 - first);
            auto within = [](std::int64_t from, std::int64_t to, int lastIndex) {
                return std::min(from, to) >= 0 &&
                       (std::max(from, to) >> FIXED_BITS) <= std::int64_t(lastIndex);
            };
            std::uint32_t* out = row + first;
            const int count = last - first;
            const bool unclamped = within(fu, endU, lastColumn) && within(fv, endV, lastRow);
            std::uint32_t gathered[GATHERED];
            std::int64_t pu = fu, pv = fv;
            for (int done = 0; done < count; done += GATHERED) {
                const int n = std::min(GATHERED, count - done);
                if (unclamped) {
                    for (int k = 0; k < n; ++k, pu += fuStep, pv += fvStep) {
                        gathered[k] = texels[std::size_t(pv >> FIXED_BITS) * pitch +
                                             std::size_t(pu >> FIXED_BITS)];
                    }
                } else {
                    for (int k = 0; k < n; ++k, pu += fuStep, pv += fvStep) {
                        const auto tx = std::clamp<std::int64_t>(pu >> FIXED_BITS, 0, lastColumn);
                        const auto ty = std::clamp<std::int64_t>(pv >> FIXED_BITS, 0, lastRow);
                        gathered[k] = texels[std::size_t(ty) * pitch + std::size_t(tx)];
                    }
                }
                PutRow<BLEND, PLAIN>(out + done, gathered, n, tint);
            }
        }
    });
}

}  // namespace engine

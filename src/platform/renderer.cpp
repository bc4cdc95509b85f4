#include "platform/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace plat::render {

namespace {

constexpr double kEps = 1e-12;

// ---- colour arithmetic on packed 0xAARRGGBB words ----

// Per-channel multipliers in 0..256 (256 leaves a channel unchanged).
struct Factors {
  uint32_t r = 256, g = 256, b = 256, a = 256;
};

uint32_t to256(uint32_t v) { return v + (v >> 7); }  // 0..255 -> 0..256, 255 -> 256

// How the texel is tinted before it is blended: not at all, by the alpha
// alone (white colour), or by colour and alpha.
enum Tint { kTintNone = 0, kTintAlpha = 1, kTintColor = 2 };

template <int T>
inline uint32_t tint(uint32_t s, const Factors& f) {
  if constexpr (T == kTintNone) {
    return s;
  } else if constexpr (T == kTintAlpha) {
    const uint32_t rb = (((s & 0x00FF00FFu) * f.a + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t ag = (((s >> 8) & 0x00FF00FFu) * f.a + 0x00800080u) & 0xFF00FF00u;
    return rb | ag;
  } else {
    const uint32_t a = ((s >> 24) * f.a + 128) >> 8;
    const uint32_t r = (((s >> 16) & 0xFF) * f.r + 128) >> 8;
    const uint32_t g = (((s >> 8) & 0xFF) * f.g + 128) >> 8;
    const uint32_t b = ((s & 0xFF) * f.b + 128) >> 8;
    return (a << 24) | (r << 16) | (g << 8) | b;
  }
}

// Source over destination; s is premultiplied, the screen is opaque.
inline uint32_t blendAlpha(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  const uint32_t inv = 256 - to256(a);
  const uint32_t rb = (((d & 0x00FF00FFu) * inv + 0x00800080u) >> 8) & 0x00FF00FFu;
  const uint32_t g = (((d & 0x0000FF00u) * inv + 0x00008000u) >> 8) & 0x0000FF00u;
  return 0xFF000000u | ((s & 0x00FFFFFFu) + rb + g);
}

// Destination plus source, each channel saturating at 255.
inline uint32_t blendLight(uint32_t d, uint32_t s) {
  uint32_t rb = (d & 0x00FF00FFu) + (s & 0x00FF00FFu);
  uint32_t g = (d & 0x0000FF00u) + (s & 0x0000FF00u);
  rb |= ((rb & 0x01000100u) >> 8) * 0xFF;
  g |= ((g & 0x00010000u) >> 8) * 0xFF;
  return 0xFF000000u | (rb & 0x00FF00FFu) | (g & 0x0000FF00u);
}

// Destination times the source colour, faded toward "no change" as the
// source alpha falls: d * (1 - a + s) with s premultiplied.
inline uint32_t blendShade(uint32_t d, uint32_t s) {
  const uint32_t keep = 255 - (s >> 24);
  const uint32_t mr = to256(keep + ((s >> 16) & 0xFF));
  const uint32_t mg = to256(keep + ((s >> 8) & 0xFF));
  const uint32_t mb = to256(keep + (s & 0xFF));
  const uint32_t r = (((d >> 16) & 0xFF) * mr + 128) >> 8;
  const uint32_t g = (((d >> 8) & 0xFF) * mg + 128) >> 8;
  const uint32_t b = ((d & 0xFF) * mb + 128) >> 8;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// The texel's own colour (undoing the premultiplication) tinted by the
// colour alone: what Solid and Mask copy.
inline uint32_t straightTinted(uint32_t s, const Factors& colour) {
  const uint32_t a = s >> 24;
  if (a == 0) return 0xFF000000u;
  uint32_t r = (s >> 16) & 0xFF, g = (s >> 8) & 0xFF, b = s & 0xFF;
  if (a != 255) {
    r = std::min(255u, (r * 255 + a / 2) / a);
    g = std::min(255u, (g * 255 + a / 2) / a);
    b = std::min(255u, (b * 255 + a / 2) / a);
  }
  r = (r * colour.r + 128) >> 8;
  g = (g * colour.g + 128) >> 8;
  b = (b * colour.b + 128) >> 8;
  return 0xFF000000u | (r << 16) | (g << 8) | b;
}

// Everything a span loop needs to turn a texel into a screen pixel.
struct Shader {
  Factors tinted;  // colour * alpha, and alpha
  Factors colour;  // colour alone (Solid, Mask)
  uint32_t maskAlpha = 256;
};

template <Blend B, int T>
inline void put(uint32_t& d, uint32_t texel, const Shader& sh) {
  if constexpr (B == Blend::Solid) {
    d = straightTinted(texel, sh.colour);
  } else if constexpr (B == Blend::Mask) {
    if ((((texel >> 24) * sh.maskAlpha) >> 8) >= 128) d = straightTinted(texel, sh.colour);
  } else {
    if (texel == 0) return;  // fully transparent: no blend changes the screen
    const uint32_t s = tint<T>(texel, sh.tinted);
    if constexpr (B == Blend::Alpha)
      d = blendAlpha(d, s);
    else if constexpr (B == Blend::Light)
      d = blendLight(d, s);
    else
      d = blendShade(d, s);
  }
}

inline uint32_t bilerp(uint32_t c00, uint32_t c10, uint32_t c01, uint32_t c11, uint32_t fx,
                       uint32_t fy) {
  const uint32_t w11 = (fx * fy) >> 8;
  const uint32_t w10 = fx - w11;
  const uint32_t w01 = fy - w11;
  const uint32_t w00 = 256 - fx - fy + w11;
  const uint32_t rb = (((c00 & 0x00FF00FFu) * w00 + (c10 & 0x00FF00FFu) * w10 +
                        (c01 & 0x00FF00FFu) * w01 + (c11 & 0x00FF00FFu) * w11) >>
                       8) &
                      0x00FF00FFu;
  const uint32_t ag = (((c00 >> 8) & 0x00FF00FFu) * w00 + ((c10 >> 8) & 0x00FF00FFu) * w10 +
                       ((c01 >> 8) & 0x00FF00FFu) * w01 + ((c11 >> 8) & 0x00FF00FFu) * w11) &
                      0xFF00FF00u;
  return rb | ag;
}

// ---- spans ----

int clampToInt(double v) {
  if (!(v > -1e9)) return -1000000000;
  if (!(v < 1e9)) return 1000000000;
  return static_cast<int>(v);
}

// Rounding to whole pixels without a library call per row; saturating like
// clampToInt.
int floorToInt(double v) {
  const int i = clampToInt(v);
  return i > v ? i - 1 : i;
}
int ceilToInt(double v) {
  const int i = clampToInt(v);
  return i < v ? i + 1 : i;
}

// Narrows [lo, hi) to the x for which lower <= base + k * x < upper.
inline void narrow(double base, double k, double lower, double upper, int& lo, int& hi) {
  if (std::fabs(k) < kEps) {
    if (!(base >= lower && base < upper)) hi = lo;
    return;
  }
#if defined(__SSE2__)
  // Both quotients from one division instruction: the same two results in
  // about half the time (this runs several times for every row drawn).
  const __m128d t =
      _mm_div_pd(_mm_sub_pd(_mm_setr_pd(lower, upper), _mm_set1_pd(base)), _mm_set1_pd(k));
  const double t0 = _mm_cvtsd_f64(t);
  const double t1 = _mm_cvtsd_f64(_mm_unpackhi_pd(t, t));
#else
  const double t0 = (lower - base) / k;
  const double t1 = (upper - base) / k;
#endif
  if (k > 0) {
    lo = std::max(lo, ceilToInt(t0));
    hi = std::min(hi, ceilToInt(t1));
  } else {
    hi = std::min(hi, floorToInt(t0) + 1);
    lo = std::max(lo, floorToInt(t1) + 1);
  }
}

struct Span {
  int y, x0, x1;  // pixels [x0, x1) of row y
  double u, v;    // local coordinates of the centre of pixel x0
  double du, dv;  // their change per pixel
};

// Calls fn(span) for every row run of pixels whose centres map (through the
// inverse of toScreen) into [u0, u1) x [v0, v1).
template <class Fn>
void forEachSpan(const Clip& clip, double u0, double v0, double u1, double v1,
                 const Affine& toScreen, Fn&& fn) {
  if (clip.empty() || !(u0 < u1) || !(v0 < v1)) return;
  Affine inv;
  if (!toScreen.invert(inv)) return;
  double xs[4], ys[4];
  toScreen.apply(u0, v0, xs[0], ys[0]);
  toScreen.apply(u1, v0, xs[1], ys[1]);
  toScreen.apply(u0, v1, xs[2], ys[2]);
  toScreen.apply(u1, v1, xs[3], ys[3]);
  double minX = xs[0], maxX = xs[0], minY = ys[0], maxY = ys[0];
  for (int i = 1; i < 4; ++i) {
    minX = std::min(minX, xs[i]);
    maxX = std::max(maxX, xs[i]);
    minY = std::min(minY, ys[i]);
    maxY = std::max(maxY, ys[i]);
  }
  if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
    return;
  const int bx0 = std::max(clip.x0, clampToInt(std::floor(minX)));
  const int bx1 = std::min(clip.x1, clampToInt(std::ceil(maxX)) + 1);
  const int by0 = std::max(clip.y0, clampToInt(std::floor(minY)));
  const int by1 = std::min(clip.y1, clampToInt(std::ceil(maxY)) + 1);
  if (bx0 >= bx1 || by0 >= by1) return;
  const double cx = bx0 + 0.5;
  for (int y = by0; y < by1; ++y) {
    const double cy = y + 0.5;
    const double ub = inv.a * cx + inv.b * cy + inv.tx;
    const double vb = inv.c * cx + inv.d * cy + inv.ty;
    int lo = 0, hi = bx1 - bx0;
    narrow(ub, inv.a, u0, u1, lo, hi);
    narrow(vb, inv.c, v0, v1, lo, hi);
    if (lo >= hi) continue;
    fn(Span{y, bx0 + lo, bx0 + hi, ub + inv.a * lo, vb + inv.c * lo, inv.a, inv.c});
  }
}

// Texel coordinates in 32.32 fixed point: exact for the steps that matter
// (whole and half pixels) and far from drifting over a screen-wide span.
constexpr double kFix = 4294967296.0;
constexpr int64_t kHalf = int64_t{1} << 31;

// floor(v * 2^32) without a library call: the truncation, one lower for a
// negative value with a fraction.
inline int64_t toFix(double v) {
  const double f = v * kFix;
  const int64_t i = static_cast<int64_t>(f);
  return static_cast<double>(i) > f ? i - 1 : i;
}

struct TexView {
  const uint32_t* texels;
  int stride;
  int tx0, ty0, tx1, ty1;  // texel bounds, inclusive
};

inline int clampi(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

#if defined(__SSE2__)
// The common case (filtered, alpha-blended, maybe tinted) in 16-bit lanes:
// one pixel's four texels, its tint and its blend without scalar multiplies.
// Bilinear sample as four 16-bit lanes (B, G, R, A); false when all four
// texels are fully transparent.
[[gnu::always_inline]] inline bool bilinear16(const TexView& tv, int64_t us, int64_t vs,
                                              __m128i& out) {
  const int ix = static_cast<int>(us >> 32), iy = static_cast<int>(vs >> 32);
  const int fx = static_cast<int>(us >> 24) & 0xFF;
  const int fy = static_cast<int>(vs >> 24) & 0xFF;
  __m128i top, bottom;
  if (ix >= tv.tx0 && ix < tv.tx1 && iy >= tv.ty0 && iy < tv.ty1) {
    const uint32_t* p = tv.texels + static_cast<size_t>(iy) * tv.stride + ix;
    top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + tv.stride));
  } else {
    const int x0 = clampi(ix, tv.tx0, tv.tx1), x1 = clampi(ix + 1, tv.tx0, tv.tx1);
    const uint32_t* r0 = tv.texels + static_cast<size_t>(clampi(iy, tv.ty0, tv.ty1)) * tv.stride;
    const uint32_t* r1 =
        tv.texels + static_cast<size_t>(clampi(iy + 1, tv.ty0, tv.ty1)) * tv.stride;
    top = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r0[x0])),
                             _mm_cvtsi32_si128(static_cast<int>(r0[x1])));
    bottom = _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(r1[x0])),
                                _mm_cvtsi32_si128(static_cast<int>(r1[x1])));
  }
  const __m128i zero = _mm_setzero_si128();
  const __m128i any = _mm_or_si128(top, bottom);
  if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, zero)) == 0xFFFF) return false;
  top = _mm_unpacklo_epi8(top, zero);
  bottom = _mm_unpacklo_epi8(bottom, zero);
  const __m128i wy1 = _mm_set1_epi16(static_cast<short>(fy));
  const __m128i wy0 = _mm_set1_epi16(static_cast<short>(256 - fy));
  const __m128i v =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(top, wy0), _mm_mullo_epi16(bottom, wy1)), 8);
  const __m128i wx = _mm_unpacklo_epi64(_mm_set1_epi16(static_cast<short>(256 - fx)),
                                        _mm_set1_epi16(static_cast<short>(fx)));
  const __m128i h = _mm_mullo_epi16(v, wx);
  out = _mm_srli_epi16(_mm_add_epi16(h, _mm_srli_si128(h, 8)), 8);
  return true;
}

[[gnu::always_inline]] inline __m128i tint16(__m128i s, __m128i factors) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(s, factors), _mm_set1_epi16(128)), 8);
}

[[gnu::always_inline]] inline uint32_t over16(uint32_t dst, __m128i s) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i a = _mm_shufflelo_epi16(s, 0xFF);  // alpha in every lane
  const __m128i inv = _mm_sub_epi16(_mm_set1_epi16(256), _mm_add_epi16(a, _mm_srli_epi16(a, 7)));
  const __m128i d = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(dst)), zero);
  const __m128i kept =
      _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inv), _mm_set1_epi16(128)), 8);
  const __m128i sum = _mm_add_epi16(s, kept);
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum))) | 0xFF000000u;
}
#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define VANTORRA_AVX2_BLOCKS 1
// Filtered, tinted, alpha-blended pixels eight at a time, for processors
// that have AVX2 (checked at run time). Each 32-bit lane holds one pixel; its
// channel pairs (R, B) and (A, G) are worked on as 16-bit halves, so no
// product ever overflows: 255 * 256 fits.
// Lane helpers: a weight copied into both 16-bit halves, and the (R, B) and
// (A, G) channel pairs of each pixel.
#define AVX2_FN __attribute__((target("avx2"), always_inline)) inline
// Two texel pairs (p[0], p[1]) and (q[0], q[1]) in one 128-bit register.
AVX2_FN __m128i pair2(const uint32_t* p, const uint32_t* q) {
  const __m128i lo = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(lo), reinterpret_cast<const double*>(q)));
}
AVX2_FN __m256i dup16(__m256i w) { return _mm256_or_si256(w, _mm256_slli_epi32(w, 16)); }
AVX2_FN __m256i lo16(__m256i c) { return _mm256_and_si256(c, _mm256_set1_epi32(0x00FF00FF)); }
AVX2_FN __m256i hi16(__m256i c) {
  return _mm256_and_si256(_mm256_srli_epi32(c, 8), _mm256_set1_epi32(0x00FF00FF));
}
AVX2_FN __m256i alpha16(__m256i c) { return _mm256_srli_epi32(c, 24); }
AVX2_FN __m256i clampv(__m256i x, __m256i lo, __m256i hi) {
  return _mm256_min_epi32(_mm256_max_epi32(x, lo), hi);
}
// The texel pairs (p[0], p[1]) at p = t + at[lane] for eight lanes: each
// lane's first texel in `first`, its second in `second`. Two neighbouring
// texels are one 64-bit load; scattered single loads cost far more.
AVX2_FN void texelPairs8(const uint32_t* t, const int* at, __m256i& first, __m256i& second) {
  // Register h holds lanes 2h, 2h+1 (low half) and 2h+4, 2h+5 (high half),
  // each as [first second first' second'].
  __m256i pairs[2];
  for (int h = 0; h < 2; ++h)
    pairs[h] =
        _mm256_inserti128_si256(_mm256_castsi128_si256(pair2(t + at[2 * h], t + at[2 * h + 1])),
                                pair2(t + at[2 * h + 4], t + at[2 * h + 5]), 1);
  // [a a' b b'] -> [a b a' b'] in each half, then the firsts and the seconds.
  constexpr int kSplit = _MM_SHUFFLE(3, 1, 2, 0);
  const __m256i a = _mm256_shuffle_epi32(pairs[0], kSplit);
  const __m256i b = _mm256_shuffle_epi32(pairs[1], kSplit);
  first = _mm256_unpacklo_epi64(a, b);
  second = _mm256_unpackhi_epi64(a, b);
}
#undef AVX2_FN

// Premultiplied texels `s` tinted channel by channel.
__attribute__((target("avx2"), always_inline)) inline __m256i tint8(__m256i s, const Factors& tf) {
  const __m256i round = _mm256_set1_epi32(0x00800080);
  const __m256i highBytes = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
  const __m256i frb = _mm256_set1_epi32(static_cast<int>(tf.b | (tf.r << 16)));
  const __m256i fag = _mm256_set1_epi32(static_cast<int>(tf.g | (tf.a << 16)));
  const __m256i srb =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo16(s), frb), round), 8);
  const __m256i sag =
      _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(hi16(s), fag), round), highBytes);
  return _mm256_or_si256(srb, sag);
}

// Each lane's byte `k` copied into both of its 16-bit halves.
template <int k>
__attribute__((target("avx2"), always_inline)) inline __m256i byteTo16(__m256i c) {
  constexpr char z = static_cast<char>(0x80);  // a zero byte
  const __m256i pick =
      _mm256_setr_epi8(k, z, k, z, k + 4, z, k + 4, z, k + 8, z, k + 8, z, k + 12, z, k + 12, z, k,
                       z, k, z, k + 4, z, k + 4, z, k + 8, z, k + 8, z, k + 12, z, k + 12, z);
  return _mm256_shuffle_epi8(c, pick);
}

// Premultiplied texels `s` over the screen pixels `d`.
__attribute__((target("avx2"), always_inline)) inline __m256i over8(__m256i s, __m256i d) {
  const __m256i round = _mm256_set1_epi32(0x00800080);
  const __m256i a = byteTo16<3>(s);
  const __m256i inv =
      _mm256_sub_epi16(_mm256_set1_epi16(256), _mm256_add_epi16(a, _mm256_srli_epi16(a, 7)));
  const __m256i drb =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo16(d), inv), round), 8);
  const __m256i dg = _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(hi16(d), inv), round),
                                      _mm256_set1_epi32(0x0000FF00));
  return _mm256_or_si256(_mm256_add_epi32(_mm256_add_epi32(s, drb), dg),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// True when all eight texels are opaque: drawn over anything they give
// themselves, so the screen need not be read.
__attribute__((target("avx2"), always_inline)) inline bool opaque8(__m256i s) {
  return _mm256_testc_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// Premultiplied texels `s` tinted, then blended over the screen pixels `d`.
__attribute__((target("avx2"), always_inline)) inline __m256i tintBlend8(__m256i s, __m256i d,
                                                                         const Factors& tf,
                                                                         bool tinted) {
  return over8(tinted ? tint8(s, tf) : s, d);
}

// The screen pixels `d` darkened by black of alpha `a` (0..255 per 32-bit
// lane): what a black-tinted texel does, without building the texel.
__attribute__((target("avx2"), always_inline)) inline __m256i darken8(__m256i a, __m256i d) {
  const __m256i round = _mm256_set1_epi32(0x00800080);
  const __m256i inv =
      dup16(_mm256_sub_epi32(_mm256_set1_epi32(256), _mm256_add_epi32(a, _mm256_srli_epi32(a, 7))));
  const __m256i drb =
      _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(lo16(d), inv), round), 8);
  const __m256i dg = _mm256_and_si256(_mm256_add_epi16(_mm256_mullo_epi16(hi16(d), inv), round),
                                      _mm256_set1_epi32(0x0000FF00));
  return _mm256_or_si256(_mm256_or_si256(drb, dg),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// The eight-pixel kernels step texel coordinates in 16.16 fixed point in
// 32-bit lanes, texel indices included: they keep within +-2^28.
constexpr int64_t kLimit8 = int64_t{1} << 28;

// How the eight-pixel kernels tint a filtered texel: not at all, by a
// colour, or (tinted black, every card's shadow) by its alpha alone. Fixed
// for a whole span, so the kernels are made for each.
enum Tint8 { kPlain8, kTinted8, kBlack8 };

// The four corner texels of eight samples, filtered by their 8-bit fractions
// (each in both 16-bit halves of its lane, as byteTo16 gives them) and
// tinted: premultiplied texels, or for tinted black only their alpha (0..255
// per lane), which darkens the screen.
template <int Mode>
__attribute__((target("avx2"), always_inline)) inline __m256i filter8(__m256i c00, __m256i c10,
                                                                      __m256i c01, __m256i c11,
                                                                      __m256i fx, __m256i fy,
                                                                      const Factors& tf) {
  const __m256i highBytes = _mm256_set1_epi32(static_cast<int>(0xFF00FF00u));
  // fx * fy < 2^16, so the 16-bit products are exact.
  const __m256i W11 = _mm256_srli_epi16(_mm256_mullo_epi16(fx, fy), 8);
  const __m256i W10 = _mm256_sub_epi16(fx, W11);
  const __m256i W01 = _mm256_sub_epi16(fy, W11);
  const __m256i W00 =
      _mm256_add_epi16(_mm256_sub_epi16(_mm256_sub_epi16(_mm256_set1_epi16(256), fx), fy), W11);
  if constexpr (Mode == kBlack8) {
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(_mm256_mullo_epi16(alpha16(c00), W00),
                                                          _mm256_mullo_epi16(alpha16(c10), W10)),
                                         _mm256_add_epi32(_mm256_mullo_epi16(alpha16(c01), W01),
                                                          _mm256_mullo_epi16(alpha16(c11), W11)));
    return _mm256_srli_epi32(
        _mm256_add_epi32(_mm256_mullo_epi16(_mm256_srli_epi32(sum, 8),
                                            _mm256_set1_epi32(static_cast<int>(tf.a))),
                         _mm256_set1_epi32(128)),
        8);
  } else {
    const __m256i rb = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(lo16(c00), W00), _mm256_mullo_epi16(lo16(c10), W10)),
        _mm256_add_epi16(_mm256_mullo_epi16(lo16(c01), W01), _mm256_mullo_epi16(lo16(c11), W11)));
    const __m256i ag = _mm256_add_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(hi16(c00), W00), _mm256_mullo_epi16(hi16(c10), W10)),
        _mm256_add_epi16(_mm256_mullo_epi16(hi16(c01), W01), _mm256_mullo_epi16(hi16(c11), W11)));
    const __m256i texel =
        _mm256_or_si256(_mm256_srli_epi16(rb, 8), _mm256_and_si256(ag, highBytes));
    if constexpr (Mode == kTinted8)
      return tint8(texel, tf);
    else
      return texel;
  }
}

// What filter8 gave, blended over the screen pixels `d`.
template <int Mode>
__attribute__((target("avx2"), always_inline)) inline __m256i blend8(__m256i s, __m256i d) {
  if constexpr (Mode == kBlack8)
    return darken8(s, d);
  else
    return over8(s, d);
}

// Filtered and blended into the eight pixels at `out`; where all of them
// are opaque the screen is not read.
template <int Mode>
__attribute__((target("avx2"), always_inline)) inline void filterStore8(uint32_t* out, __m256i c00,
                                                                        __m256i c10, __m256i c01,
                                                                        __m256i c11, __m256i fx,
                                                                        __m256i fy,
                                                                        const Factors& tf) {
  __m256i* at = reinterpret_cast<__m256i*>(out);
  const __m256i s = filter8<Mode>(c00, c10, c01, c11, fx, fy, tf);
  if (Mode != kBlack8 && opaque8(s))
    _mm256_storeu_si256(at, _mm256_or_si256(s, _mm256_set1_epi32(static_cast<int>(0xFF000000u))));
  else
    _mm256_storeu_si256(at, blend8<Mode>(s, _mm256_loadu_si256(at)));
}

// The four texels each of eight samples filters between: whole texel
// coordinates `ix`, `iy` in, clamped to the picture's texels.
__attribute__((target("avx2"), always_inline)) inline void texelQuad8(const TexView& tv, __m256i ix,
                                                                      __m256i iy, __m256i& c00,
                                                                      __m256i& c10, __m256i& c01,
                                                                      __m256i& c11) {
  const __m256i one = _mm256_set1_epi32(1);
  const __m256i lx = _mm256_set1_epi32(tv.tx0), hx = _mm256_set1_epi32(tv.tx1);
  const __m256i ly = _mm256_set1_epi32(tv.ty0), hy = _mm256_set1_epi32(tv.ty1);
  const __m256i stride = _mm256_set1_epi32(tv.stride);
  const __m256i r0 = _mm256_mullo_epi32(clampv(iy, ly, hy), stride);
  const __m256i r1 = _mm256_mullo_epi32(clampv(_mm256_add_epi32(iy, one), ly, hy), stride);
  if (tv.tx1 > tv.tx0) {
    // A sample's two texels of a row are neighbours, or one texel twice
    // where the edge clamps them: each row's pair is one load from
    // xa = clamp(ix, tx0, tx1 - 1), and the clamped lanes take the texel
    // they need from it (scattered loads of single texels cost far more).
    const __m256i lastPair = _mm256_set1_epi32(tv.tx1 - 1);
    const __m256i xa = clampv(ix, lx, lastPair);
    alignas(32) int top[8], bottom[8];
    _mm256_store_si256(reinterpret_cast<__m256i*>(top), _mm256_add_epi32(r0, xa));
    _mm256_store_si256(reinterpret_cast<__m256i*>(bottom), _mm256_add_epi32(r1, xa));
    __m256i topLo, topHi, botLo, botHi;
    texelPairs8(tv.texels, top, topLo, topHi);
    texelPairs8(tv.texels, bottom, botLo, botHi);
    // Right of the texture both texels are tx1 (hi); left of it both are tx0 (lo).
    const __m256i right = _mm256_cmpgt_epi32(ix, lastPair);
    const __m256i left = _mm256_cmpgt_epi32(lx, ix);
    c00 = _mm256_blendv_epi8(topLo, topHi, right);
    c10 = _mm256_blendv_epi8(topHi, topLo, left);
    c01 = _mm256_blendv_epi8(botLo, botHi, right);
    c11 = _mm256_blendv_epi8(botHi, botLo, left);
  } else {
    // One texel wide: every lane reads the same column.
    const int* t = reinterpret_cast<const int*>(tv.texels);
    const __m256i x0 = clampv(ix, lx, hx);
    c00 = c10 = _mm256_i32gather_epi32(t, _mm256_add_epi32(r0, x0), 4);
    c01 = c11 = _mm256_i32gather_epi32(t, _mm256_add_epi32(r1, x0), 4);
  }
}

// Up to eight pixels anywhere on a span: every texel index is clamped to
// the texture (gathered, as neighbours may coincide at its edges) and the
// pixels past `count` are left alone (`inRow`: all eight lie in the
// framebuffer's row). `laneU` and `laneV` hold each lane's offset from the
// first sample, lane * (du, dv). False when the coordinates are too large
// for 32-bit lanes (`fits`: the caller knows they are not).
template <int Mode>
__attribute__((target("avx2"), always_inline)) inline bool alphaEdge8(
    uint32_t* dst, int count, bool inRow, bool fits, const TexView& tv, int64_t u, int64_t v,
    int64_t du, int64_t dv, __m256i laneU, __m256i laneV, const Factors& tf) {
  if (!fits) {
    const int64_t uEnd = u + (count - 1) * du, vEnd = v + (count - 1) * dv;
    for (int64_t c : {u, v, uEnd, vEnd})
      if (c < -kLimit8 || c > kLimit8) return false;
  }
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(count), lane);
  // Lanes past the end repeat the first sample, so their indices stay valid.
  const __m256i U =
      _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)), _mm256_and_si256(laneU, live));
  const __m256i V =
      _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)), _mm256_and_si256(laneV, live));
  const __m256i fx = byteTo16<1>(U), fy = byteTo16<1>(V);
  const __m256i ix = _mm256_srai_epi32(U, 16), iy = _mm256_srai_epi32(V, 16);
  __m256i c00, c10, c01, c11;
  texelQuad8(tv, ix, iy, c00, c10, c01, c11);
  int* out = reinterpret_cast<int*>(dst);
  const __m256i s = filter8<Mode>(c00, c10, c01, c11, fx, fy, tf);
  if (inRow) {
    // Masked stores are slow on some processors: the pixels past `count`
    // are written back as they were.
    __m256i* at = reinterpret_cast<__m256i*>(dst);
    const __m256i d = _mm256_loadu_si256(at);
    _mm256_storeu_si256(at, _mm256_blendv_epi8(d, blend8<Mode>(s, d), live));
  } else {
    _mm256_maskstore_epi32(out, live, blend8<Mode>(s, _mm256_maskload_epi32(out, live)));
  }
  return true;
}

// Draws `blocks` runs of eight pixels from dst on. Coordinates are 16.16
// fixed point at the first pixel, stepping exactly by (du, dv) per pixel;
// returns false, doing nothing, unless every sample's four texels lie inside
// the texture (the samples lie on a line, so checking the ends is enough).
template <int Mode>
__attribute__((target("avx2"), always_inline)) inline bool alphaRun8(
    uint32_t* dst, int blocks, bool fits, const TexView& tv, int64_t u, int64_t v, int64_t du,
    int64_t dv, __m256i laneU, __m256i laneV, const Factors& tf) {
  if (blocks <= 0) return true;
  const int64_t n = int64_t{blocks} * 8 - 1;
  const int64_t uEnd = u + n * du, vEnd = v + n * dv;
  if (!fits)
    for (int64_t c : {u, v, uEnd, vEnd})
      if (c < -kLimit8 || c > kLimit8) return false;
  auto inside = [&tv](int64_t cu, int64_t cv) {
    const int64_t ix = cu >> 16, iy = cv >> 16;
    return ix >= tv.tx0 && ix < tv.tx1 && iy >= tv.ty0 && iy < tv.ty1;
  };
  if (!inside(u, v) || !inside(uEnd, vEnd)) return false;

  __m256i U = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(u)), laneU);
  __m256i V = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int>(v)), laneV);
  const __m256i stepU = _mm256_set1_epi32(static_cast<int>(du * 8));
  const __m256i stepV = _mm256_set1_epi32(static_cast<int>(dv * 8));
  const __m256i stride = _mm256_set1_epi32(tv.stride);
  const uint32_t* t = tv.texels;
  const size_t rowStep = static_cast<size_t>(tv.stride);
  alignas(32) int index[8];

  if (du == 65536 && dv == 0) {
    // Moved by a fraction of a pixel but neither turned nor scaled (a card
    // sliding along a row): the eight samples read eight neighbouring texels,
    // so each corner is one plain load instead of eight scattered ones.
    const __m256i fx = byteTo16<1>(U), fy = byteTo16<1>(V);
    const uint32_t* p = t + static_cast<int64_t>(v >> 16) * tv.stride + (u >> 16);
    for (int block = 0; block < blocks; ++block, dst += 8, p += 8) {
      const __m256i c00 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
      const __m256i c10 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
      const __m256i c01 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + rowStep));
      const __m256i c11 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + rowStep + 1));
      const __m256i any = _mm256_or_si256(_mm256_or_si256(c00, c10), _mm256_or_si256(c01, c11));
      if (_mm256_testz_si256(any, any)) continue;
      filterStore8<Mode>(dst, c00, c10, c01, c11, fx, fy, tf);
    }
    return true;
  }

  for (int block = 0; block < blocks; ++block, dst += 8) {
    const __m256i fx = byteTo16<1>(U), fy = byteTo16<1>(V);
    _mm256_store_si256(reinterpret_cast<__m256i*>(index),
                       _mm256_add_epi32(_mm256_mullo_epi32(_mm256_srai_epi32(V, 16), stride),
                                        _mm256_srai_epi32(U, 16)));
    U = _mm256_add_epi32(U, stepU);
    V = _mm256_add_epi32(V, stepV);

    // Each sample needs two neighbouring texels from two rows.
    __m256i c00, c10, c01, c11;
    texelPairs8(t, index, c00, c10);
    texelPairs8(t + rowStep, index, c01, c11);
    const __m256i any = _mm256_or_si256(_mm256_or_si256(c00, c10), _mm256_or_si256(c01, c11));
    if (_mm256_testz_si256(any, any)) continue;  // nothing visible in these eight
    filterStore8<Mode>(dst, c00, c10, c01, c11, fx, fy, tf);
  }
  return true;
}

// One span of a filtered, alpha-blended texture in a framebuffer row of
// `width` pixels, eight pixels at a time: clamped blocks from x on up to
// `runFrom`, then `runBlocks` unchecked blocks, then clamped blocks to x1.
// U, V (32.32 fixed point) are those of pixel x and step by (dU, dV). Each
// block starts from the exact coordinates of its first pixel and steps in
// 16.16 from there, so where the blocks start decides the last bits of every
// sample. A block whose coordinates do not fit 32-bit lanes is drawn a pixel
// at a time.
template <int Mode>
__attribute__((target("avx2"))) void alphaSpan8(uint32_t* row, int width, int x, int x1,
                                                int runFrom, int runBlocks, const TexView& tvIn,
                                                int64_t U, int64_t V, int64_t dU, int64_t dV,
                                                const Factors& tfIn) {
  // Copies the stores into the row cannot touch, so they stay in registers.
  const TexView tv = tvIn;
  const Factors tf = tfIn;
  const int64_t du = dU >> 16, dv = dV >> 16;
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i laneU = _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(du)));
  const __m256i laneV = _mm256_mullo_epi32(lane, _mm256_set1_epi32(static_cast<int>(dv)));
  // Every block starts between the coordinates of the span's two ends and
  // strays from the exact ones by less than a unit per pixel: when those
  // ends lie well inside the limit, no block needs to check it.
  const int64_t last = x1 - 1 - x;
  const int64_t ends[] = {(U - kHalf) >> 16, (U + last * dU - kHalf) >> 16, (V - kHalf) >> 16,
                          (V + last * dV - kHalf) >> 16};
  bool fits = last < kLimit8 / 4;
  for (int64_t c : ends) fits = fits && c > -kLimit8 / 2 && c < kLimit8 / 2;
  while (x < x1) {
    const int64_t u16 = (U - kHalf) >> 16, v16 = (V - kHalf) >> 16;
    int n;
    if (x == runFrom && runBlocks > 0 &&
        alphaRun8<Mode>(row + x, runBlocks, fits, tv, u16, v16, du, dv, laneU, laneV, tf)) {
      n = runBlocks * 8;
    } else {
      n = std::min(8, (x < runFrom ? runFrom : x1) - x);
      if (!alphaEdge8<Mode>(row + x, n, x + 8 <= width, fits, tv, u16, v16, du, dv, laneU, laneV,
                            tf)) {
        n = 1;
        __m128i s16;
        if (bilinear16(tv, U - kHalf, V - kHalf, s16)) {
          if constexpr (Mode != kPlain8)
            s16 = tint16(s16, _mm_setr_epi16(static_cast<short>(tf.b), static_cast<short>(tf.g),
                                             static_cast<short>(tf.r), static_cast<short>(tf.a), 0,
                                             0, 0, 0));
          row[x] = over16(row[x], s16);
        }
      }
    }
    x += n;
    U += n * dU;
    V += n * dV;
  }
}

// Whole eights of a pixel-aligned row; returns how many pixels it drew.
__attribute__((target("avx2"))) int alignedTinted8(uint32_t* dst, const uint32_t* src, int n,
                                                   const Factors& tf) {
  int i = 0;
  if ((tf.r | tf.g | tf.b) == 0) {
    // Tinted black (the full-screen darkening mask, text shadows): only the
    // texel's alpha matters, so the colour channels are never multiplied.
    const __m256i fa = _mm256_set1_epi32(static_cast<int>(tf.a));
    const __m256i round = _mm256_set1_epi32(128);
    for (; i + 8 <= n; i += 8) {
      __m256i* out = reinterpret_cast<__m256i*>(dst + i);
      const __m256i a = alpha16(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i)));
      if (_mm256_testz_si256(a, a)) continue;
      const __m256i ta = _mm256_srli_epi32(_mm256_add_epi32(_mm256_mullo_epi16(a, fa), round), 8);
      _mm256_storeu_si256(out, darken8(ta, _mm256_loadu_si256(out)));
    }
    return i;
  }
  for (; i + 8 <= n; i += 8) {
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, s)) continue;
    _mm256_storeu_si256(out, tintBlend8(s, _mm256_loadu_si256(out), tf, true));
  }
  return i;
}

// Whole eights of a pixel-aligned, untinted row (cards lying straight, HUD
// panels): blocks that are fully transparent are skipped and fully opaque
// ones copied, so only the soft edges pay for blending.
__attribute__((target("avx2"))) int alignedAlpha8(uint32_t* dst, const uint32_t* src, int n) {
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const Factors none;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    if (_mm256_testz_si256(s, s)) continue;
    const __m256i opaque = _mm256_cmpeq_epi32(_mm256_and_si256(s, alphaBits), alphaBits);
    if (_mm256_movemask_epi8(opaque) == -1)
      _mm256_storeu_si256(out, s);
    else
      _mm256_storeu_si256(out, tintBlend8(s, _mm256_loadu_si256(out), none, false));
  }
  return i;
}

// Eights of one premultiplied colour `s` blended over a row; returns how
// many pixels it drew.
__attribute__((target("avx2"))) int fillAlpha8(uint32_t* dst, int n, uint32_t s) {
  const __m256i colour = _mm256_set1_epi32(static_cast<int>(s));
  const Factors none;
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i* out = reinterpret_cast<__m256i*>(dst + i);
    _mm256_storeu_si256(out, tintBlend8(colour, _mm256_loadu_si256(out), none, false));
  }
  return i;
}

// Eight premultiplied texels tinted by the 16-bit factors `fac`, then added to `d`.
__attribute__((target("avx2"), always_inline)) inline __m256i lightAdd8(__m256i s, __m256i d,
                                                                        __m256i fac) {
  const __m256i round = _mm256_set1_epi16(128);
  const __m256i zero = _mm256_setzero_si256();
  const __m256i lo = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), fac), round), 8);
  const __m256i hi = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), fac), round), 8);
  return _mm256_or_si256(_mm256_adds_epu8(d, _mm256_packus_epi16(lo, hi)),
                         _mm256_set1_epi32(static_cast<int>(0xFF000000u)));
}

// A pixel-aligned additive sprite, rows of n pixels: the texel tinted
// channel by channel (as `tint` does), then added with saturation. The last
// pixels of a row that make no whole eight go through masked loads and
// stores, so small sprites (the sparks) need no scalar tail.
__attribute__((target("avx2"))) void alignedLightRows(uint32_t* dst, size_t dstStride,
                                                      const uint32_t* src, size_t srcStride, int n,
                                                      int rows, const Factors& f) {
  const auto lane = [](uint32_t v) { return static_cast<short>(v); };
  const __m256i fac = _mm256_setr_epi16(
      lane(f.b), lane(f.g), lane(f.r), lane(f.a), lane(f.b), lane(f.g), lane(f.r), lane(f.a),
      lane(f.b), lane(f.g), lane(f.r), lane(f.a), lane(f.b), lane(f.g), lane(f.r), lane(f.a));
  const int whole = n & ~7;
  const __m256i tail =
      _mm256_cmpgt_epi32(_mm256_set1_epi32(n - whole), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
  for (int y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
    for (int i = 0; i < whole; i += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
      if (_mm256_testz_si256(s, s)) continue;
      __m256i* out = reinterpret_cast<__m256i*>(dst + i);
      _mm256_storeu_si256(out, lightAdd8(s, _mm256_loadu_si256(out), fac));
    }
    if (whole == n) continue;
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(src + whole), tail);
    if (_mm256_testz_si256(s, s)) continue;
    int* out = reinterpret_cast<int*>(dst + whole);
    _mm256_maskstore_epi32(out, tail, lightAdd8(s, _mm256_maskload_epi32(out, tail), fac));
  }
}

// Eight 32.32 coordinates (lanes 0-3 in `a`, 4-7 in `b`) as their whole
// parts and their fraction words, one 32-bit lane each.
__attribute__((target("avx2"), always_inline)) inline void wholeAndFraction(__m256i a, __m256i b,
                                                                            __m256i& whole,
                                                                            __m256i& frac) {
  const __m256i split = _mm256_setr_epi32(1, 3, 5, 7, 0, 2, 4, 6);
  const __m256i pa = _mm256_permutevar8x32_epi32(a, split);
  const __m256i pb = _mm256_permutevar8x32_epi32(b, split);
  whole = _mm256_permute2x128_si256(pa, pb, 0x20);
  frac = _mm256_permute2x128_si256(pa, pb, 0x31);
}

// Scaled or turned additive pictures (the menus' flashes and glows), eight
// pixels at a time. Unlike the alpha blocks these step their coordinates in
// 32.32 fixed point in 64-bit lanes, exactly as the pixel-by-pixel loop
// does, and clamp every texel index to the texture: every pixel, edges
// included, comes out as the portable loop draws it. Pixels past `n` are
// left alone.
template <int T>
__attribute__((target("avx2"))) void lightSpan8(uint32_t* dst, int n, const TexView& tvIn,
                                                int64_t us, int64_t vs, int64_t dU, int64_t dV,
                                                const Factors& tfIn) {
  const TexView tv = tvIn;
  const Factors tf = tfIn;
  // Lane k of the first block holds us + k * dU (AVX2 has no 64-bit
  // multiply: the products are made once, here).
  __m256i U0 = _mm256_setr_epi64x(us, us + dU, us + 2 * dU, us + 3 * dU);
  __m256i U1 = _mm256_setr_epi64x(us + 4 * dU, us + 5 * dU, us + 6 * dU, us + 7 * dU);
  __m256i V0 = _mm256_setr_epi64x(vs, vs + dV, vs + 2 * dV, vs + 3 * dV);
  __m256i V1 = _mm256_setr_epi64x(vs + 4 * dV, vs + 5 * dV, vs + 6 * dV, vs + 7 * dV);
  const __m256i stepU = _mm256_set1_epi64x(dU * 8), stepV = _mm256_set1_epi64x(dV * 8);
  const __m256i lane = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
  const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  for (int i = 0; i < n; i += 8) {
    __m256i ix, fu, iy, fv;
    wholeAndFraction(U0, U1, ix, fu);
    wholeAndFraction(V0, V1, iy, fv);
    U0 = _mm256_add_epi64(U0, stepU);
    U1 = _mm256_add_epi64(U1, stepU);
    V0 = _mm256_add_epi64(V0, stepV);
    V1 = _mm256_add_epi64(V1, stepV);
    __m256i c00, c10, c01, c11;
    texelQuad8(tv, ix, iy, c00, c10, c01, c11);
    const __m256i live = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), lane);
    const __m256i any = _mm256_and_si256(
        _mm256_or_si256(_mm256_or_si256(c00, c10), _mm256_or_si256(c01, c11)), live);
    if (_mm256_testz_si256(any, any)) continue;  // nothing to add in these eight
    const __m256i texel =
        filter8<kPlain8>(c00, c10, c01, c11, byteTo16<3>(fu), byteTo16<3>(fv), tf);
    const __m256i s = T == kTintNone ? texel : tint8(texel, tf);
    // A sample that filters to nothing leaves its pixel untouched, as the
    // portable loop does.
    const __m256i keep = _mm256_or_si256(_mm256_cmpeq_epi32(texel, _mm256_setzero_si256()),
                                         _mm256_xor_si256(live, _mm256_set1_epi32(-1)));
    int* out = reinterpret_cast<int*>(dst + i);
    if (n - i >= 8) {
      __m256i* at = reinterpret_cast<__m256i*>(out);
      const __m256i d = _mm256_loadu_si256(at);
      _mm256_storeu_si256(
          at, _mm256_blendv_epi8(_mm256_or_si256(_mm256_adds_epu8(d, s), opaque), d, keep));
    } else {
      const __m256i d = _mm256_maskload_epi32(out, live);
      _mm256_maskstore_epi32(
          out, live, _mm256_blendv_epi8(_mm256_or_si256(_mm256_adds_epu8(d, s), opaque), d, keep));
    }
  }
}

bool wideAllowed = true;

bool haveAvx2() {
  static const bool have = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return have && wideAllowed;
}
#endif

template <bool Bilinear, Blend B, int T>
void textureSpans(Pixmap& target, const Clip& clip, const TexView& tv, double u0, double v0,
                  double u1, double v1, const Affine& toScreen, const Shader& sh) {
  uint32_t* fb = target.argb();
  const int fbw = target.width();
#if defined(__SSE2__)
  const __m128i tintLanes =
      _mm_setr_epi16(static_cast<short>(sh.tinted.b), static_cast<short>(sh.tinted.g),
                     static_cast<short>(sh.tinted.r), static_cast<short>(sh.tinted.a), 0, 0, 0, 0);
#endif
#if defined(VANTORRA_AVX2_BLOCKS)
  const bool avx2 = haveAvx2();
#endif
  forEachSpan(clip, u0, v0, u1, v1, toScreen, [&](const Span& s) {
    uint32_t* row = fb + static_cast<size_t>(s.y) * fbw;
    int64_t U = toFix(s.u), V = toFix(s.v);
    const int64_t dU = toFix(s.du), dV = toFix(s.dv);
#if defined(VANTORRA_AVX2_BLOCKS)
    // Eight pixels at a time: unchecked runs where every sample's texels lie
    // inside the texture (a pixel of margin absorbs rounding; the runs check
    // their ends), clamped blocks over the edges.
    if constexpr (Bilinear && B == Blend::Alpha) {
      if (avx2) {
        int lo = 0, hi = s.x1 - s.x0;
        narrow(s.u, s.du, tv.tx0 + 0.5, tv.tx1 + 0.5, lo, hi);
        narrow(s.v, s.dv, tv.ty0 + 0.5, tv.ty1 + 0.5, lo, hi);
        int runFrom = s.x1, runBlocks = 0;
        if (hi - lo >= 10) {
          runFrom = s.x0 + lo + 1;
          runBlocks = (hi - lo - 2) / 8;
        }
        // The span two rows down lies about where this one does: ask for
        // its screen pixels now, so they are at hand when it is drawn.
        constexpr int kAhead = 2;
        if (s.y + kAhead < clip.y1) {
          const uint32_t* next = row + kAhead * static_cast<size_t>(fbw);
          const int from = std::max(clip.x0, s.x0 - 16), to = std::min(clip.x1, s.x1 + 16);
          for (int x = from; x < to; x += 16)
            _mm_prefetch(reinterpret_cast<const char*>(next + x), _MM_HINT_T0);
        }
        if constexpr (T == kTintNone)
          alphaSpan8<kPlain8>(row, fbw, s.x0, s.x1, runFrom, runBlocks, tv, U, V, dU, dV,
                              sh.tinted);
        else if ((sh.tinted.r | sh.tinted.g | sh.tinted.b) == 0)
          alphaSpan8<kBlack8>(row, fbw, s.x0, s.x1, runFrom, runBlocks, tv, U, V, dU, dV,
                              sh.tinted);
        else
          alphaSpan8<kTinted8>(row, fbw, s.x0, s.x1, runFrom, runBlocks, tv, U, V, dU, dV,
                               sh.tinted);
        return;
      }
    }
    if constexpr (Bilinear && B == Blend::Light) {
      if (avx2) {
        lightSpan8<T>(row + s.x0, s.x1 - s.x0, tv, U - kHalf, V - kHalf, dU, dV, sh.tinted);
        return;
      }
    }
#endif
    for (int x = s.x0; x < s.x1; ++x, U += dU, V += dV) {
#if defined(__SSE2__)
      if constexpr (Bilinear && B == Blend::Alpha) {
        __m128i s16;
        if (!bilinear16(tv, U - kHalf, V - kHalf, s16)) continue;
        if constexpr (T != kTintNone) s16 = tint16(s16, tintLanes);
        row[x] = over16(row[x], s16);
        continue;
      }
#endif
      uint32_t texel;
      if constexpr (Bilinear) {
        const int64_t us = U - kHalf, vs = V - kHalf;
        const int ix = static_cast<int>(us >> 32), iy = static_cast<int>(vs >> 32);
        const uint32_t fx = static_cast<uint32_t>(us >> 24) & 0xFF;
        const uint32_t fy = static_cast<uint32_t>(vs >> 24) & 0xFF;
        const int x0 = clampi(ix, tv.tx0, tv.tx1), x1 = clampi(ix + 1, tv.tx0, tv.tx1);
        const uint32_t* r0 =
            tv.texels + static_cast<size_t>(clampi(iy, tv.ty0, tv.ty1)) * tv.stride;
        const uint32_t* r1 =
            tv.texels + static_cast<size_t>(clampi(iy + 1, tv.ty0, tv.ty1)) * tv.stride;
        texel = bilerp(r0[x0], r0[x1], r1[x0], r1[x1], fx, fy);
      } else {
        const int ix = clampi(static_cast<int>(U >> 32), tv.tx0, tv.tx1);
        const int iy = clampi(static_cast<int>(V >> 32), tv.ty0, tv.ty1);
        texel = tv.texels[static_cast<size_t>(iy) * tv.stride + ix];
      }
      put<B, T>(row[x], texel, sh);
    }
  });
}

template <bool Bilinear, Blend B>
void textureSpansTint(int tintMode, Pixmap& target, const Clip& clip, const TexView& tv, double u0,
                      double v0, double u1, double v1, const Affine& toScreen, const Shader& sh) {
  switch (tintMode) {
    case kTintNone:
      return textureSpans<Bilinear, B, kTintNone>(target, clip, tv, u0, v0, u1, v1, toScreen, sh);
    case kTintAlpha:
      return textureSpans<Bilinear, B, kTintAlpha>(target, clip, tv, u0, v0, u1, v1, toScreen, sh);
    default:
      return textureSpans<Bilinear, B, kTintColor>(target, clip, tv, u0, v0, u1, v1, toScreen, sh);
  }
}

template <bool Bilinear>
void textureSpansBlend(Blend blend, int tintMode, Pixmap& target, const Clip& clip,
                       const TexView& tv, double u0, double v0, double u1, double v1,
                       const Affine& toScreen, const Shader& sh) {
  switch (blend) {
    case Blend::Alpha:
      return textureSpansTint<Bilinear, Blend::Alpha>(tintMode, target, clip, tv, u0, v0, u1, v1,
                                                      toScreen, sh);
    case Blend::Light:
      return textureSpansTint<Bilinear, Blend::Light>(tintMode, target, clip, tv, u0, v0, u1, v1,
                                                      toScreen, sh);
    case Blend::Shade:
      return textureSpansTint<Bilinear, Blend::Shade>(tintMode, target, clip, tv, u0, v0, u1, v1,
                                                      toScreen, sh);
    case Blend::Solid:
      return textureSpans<Bilinear, Blend::Solid, kTintNone>(target, clip, tv, u0, v0, u1, v1,
                                                             toScreen, sh);
    case Blend::Mask:
      return textureSpans<Bilinear, Blend::Mask, kTintNone>(target, clip, tv, u0, v0, u1, v1,
                                                            toScreen, sh);
  }
}

Shader makeShader(const Paint& paint, int& tintMode) {
  Shader sh;
  const uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(paint.alpha, 0.0f, 1.0f) * 256));
  const uint32_t r = to256(static_cast<uint32_t>(std::clamp(paint.r, 0, 255)));
  const uint32_t g = to256(static_cast<uint32_t>(std::clamp(paint.g, 0, 255)));
  const uint32_t b = to256(static_cast<uint32_t>(std::clamp(paint.b, 0, 255)));
  sh.colour = Factors{r, g, b, 256};
  sh.tinted = Factors{(r * a) >> 8, (g * a) >> 8, (b * a) >> 8, a};
  sh.maskAlpha = a;
  const bool white = r == 256 && g == 256 && b == 256;
  tintMode = white ? (a == 256 ? kTintNone : kTintAlpha) : kTintColor;
  return sh;
}

// Nothing a blend could change: skip the whole primitive.
bool invisible(const Paint& paint) { return paint.alpha <= 0 && paint.blend != Blend::Solid; }

// The part of a picture drawn pixel-aligned at (offX, offY) that the clip
// leaves: its first framebuffer and picture pixels, both strides, and a size
// (no rows when nothing is left).
struct AlignedRect {
  uint32_t* dst = nullptr;
  const uint32_t* src = nullptr;
  size_t dstStride = 0, srcStride = 0;
  int n = 0, rows = 0;
};

AlignedRect alignedRect(Pixmap& target, const Clip& clip, const TexView& tv, int offX, int offY) {
  const int x0 = std::max(clip.x0, tv.tx0 + offX), x1 = std::min(clip.x1, tv.tx1 + 1 + offX);
  const int y0 = std::max(clip.y0, tv.ty0 + offY), y1 = std::min(clip.y1, tv.ty1 + 1 + offY);
  if (x0 >= x1 || y0 >= y1) return {};
  const size_t fbw = static_cast<size_t>(target.width()), stride = static_cast<size_t>(tv.stride);
  return {target.argb() + y0 * fbw + x0,
          tv.texels + static_cast<size_t>(y0 - offY) * stride + (x0 - offX),
          fbw,
          stride,
          x1 - x0,
          y1 - y0};
}

// Calls row(dst, src, n) for each clipped row of a picture drawn
// pixel-aligned at (offX, offY): the framebuffer's and the picture's pixels.
// Every aligned fast path below shares it.
template <class Row>
void forAlignedRows(Pixmap& target, const Clip& clip, const TexView& tv, int offX, int offY,
                    Row&& row) {
  const AlignedRect r = alignedRect(target, clip, tv, offX, offY);
  for (int y = 0; y < r.rows; ++y) row(r.dst + y * r.dstStride, r.src + y * r.srcStride, r.n);
}

// Pixel-aligned, untinted alpha drawing: the full-screen background case.
void alignedAlpha(Pixmap& target, const Clip& clip, const TexView& tv, int offX, int offY) {
#if defined(VANTORRA_AVX2_BLOCKS)
  const bool avx2 = haveAvx2();
#endif
  forAlignedRows(target, clip, tv, offX, offY, [&](uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(VANTORRA_AVX2_BLOCKS)
    if (avx2) i = alignedAlpha8(dst, src, n);
#endif
    for (; i < n; ++i) {
      const uint32_t s = src[i];
      const uint32_t a = s >> 24;
      if (a == 255)
        dst[i] = s;
      else if (a != 0)
        dst[i] = blendAlpha(dst[i], s);
    }
  });
}

// Pixel-aligned alpha drawing with a tint or a global alpha: whole rows of
// a fading picture, eight pixels at a time where AVX2 is there.
void alignedTinted(Pixmap& target, const Clip& clip, const TexView& tv, int offX, int offY,
                   const Shader& sh, int tintMode) {
#if defined(VANTORRA_AVX2_BLOCKS)
  const bool avx2 = haveAvx2();
#endif
  forAlignedRows(target, clip, tv, offX, offY, [&](uint32_t* dst, const uint32_t* src, int n) {
    int i = 0;
#if defined(VANTORRA_AVX2_BLOCKS)
    if (avx2) i = alignedTinted8(dst, src, n, sh.tinted);
#endif
    for (; i < n; ++i) {
      if (tintMode == kTintAlpha)
        put<Blend::Alpha, kTintAlpha>(dst[i], src[i], sh);
      else
        put<Blend::Alpha, kTintColor>(dst[i], src[i], sh);
    }
  });
}

// Pixel-aligned additive drawing: the sparks of the effects, hundreds of
// small sprites a frame, skip the span set-up of the general path.
template <int T>
void alignedLight(Pixmap& target, const Clip& clip, const TexView& tv, int offX, int offY,
                  const Shader& sh) {
#if defined(VANTORRA_AVX2_BLOCKS)
  if (haveAvx2()) {
    const AlignedRect r = alignedRect(target, clip, tv, offX, offY);
    alignedLightRows(r.dst, r.dstStride, r.src, r.srcStride, r.n, r.rows, sh.tinted);
    return;
  }
#endif
  forAlignedRows(target, clip, tv, offX, offY, [&](uint32_t* dst, const uint32_t* src, int n) {
    for (int i = 0; i < n; ++i) put<Blend::Light, T>(dst[i], src[i], sh);
  });
}

void alignedCopy(Pixmap& target, const Clip& clip, const TexView& tv, int offX, int offY) {
  forAlignedRows(target, clip, tv, offX, offY, [](uint32_t* dst, const uint32_t* src, int n) {
    std::memcpy(dst, src, static_cast<size_t>(n) * sizeof(uint32_t));
  });
}

// Clears each pixel's alpha bits of the drawn region to opaque is implicit:
// every blend above writes 0xFF alpha.

// The whole rectangle is inside the shape: spans need no per-pixel test.
struct Everywhere {
  bool operator()(double, double) const { return true; }
};

// A span of a rectangle: the same source colour for every pixel, so the tint
// is worked out once and the alpha blend runs eight pixels at a time.
template <Blend B, int T>
void fillRun(uint32_t* d, int n, const Shader& sh) {
  if constexpr (B == Blend::Solid || B == Blend::Mask) {
    for (int i = 0; i < n; ++i) put<B, T>(d[i], 0xFFFFFFFFu, sh);
  } else {
    const uint32_t s = tint<T>(0xFFFFFFFFu, sh.tinted);
    int i = 0;
#if defined(VANTORRA_AVX2_BLOCKS)
    if constexpr (B == Blend::Alpha)
      if (haveAvx2()) i = fillAlpha8(d, n, s);
#endif
    for (; i < n; ++i) {
      if constexpr (B == Blend::Alpha)
        d[i] = blendAlpha(d[i], s);
      else if constexpr (B == Blend::Light)
        d[i] = blendLight(d[i], s);
      else
        d[i] = blendShade(d[i], s);
    }
  }
}

template <Blend B, int T, class Inside>
void fillSpans(Pixmap& target, const Clip& clip, double w, double h, const Affine& toScreen,
               const Shader& sh, Inside&& inside) {
  uint32_t* fb = target.argb();
  const int fbw = target.width();
  forEachSpan(clip, 0, 0, w, h, toScreen, [&](const Span& s) {
    uint32_t* row = fb + static_cast<size_t>(s.y) * fbw;
    if constexpr (std::is_same_v<std::decay_t<Inside>, Everywhere>) {
      fillRun<B, T>(row + s.x0, s.x1 - s.x0, sh);
    } else {
      double u = s.u, v = s.v;
      for (int x = s.x0; x < s.x1; ++x, u += s.du, v += s.dv)
        if (inside(u, v)) put<B, T>(row[x], 0xFFFFFFFFu, sh);
    }
  });
}

template <class Inside>
void fillShape(Pixmap& target, const Clip& clip, double w, double h, const Affine& toScreen,
               const Paint& paint, Inside&& inside) {
  if (invisible(paint)) return;
  // A rectangle or oval of negative size is the same shape flipped.
  Affine m = toScreen;
  if (w < 0) {
    m.tx += m.a * w;
    m.ty += m.c * w;
    w = -w;
  }
  if (h < 0) {
    m.tx += m.b * h;
    m.ty += m.d * h;
    h = -h;
  }
  int tm;
  const Shader sh = makeShader(paint, tm);
  switch (paint.blend) {
    case Blend::Alpha:
      return fillSpans<Blend::Alpha, kTintColor>(target, clip, w, h, m, sh, inside);
    case Blend::Light:
      return fillSpans<Blend::Light, kTintColor>(target, clip, w, h, m, sh, inside);
    case Blend::Shade:
      return fillSpans<Blend::Shade, kTintColor>(target, clip, w, h, m, sh, inside);
    case Blend::Solid:
      return fillSpans<Blend::Solid, kTintNone>(target, clip, w, h, m, sh, inside);
    case Blend::Mask:
      return fillSpans<Blend::Mask, kTintNone>(target, clip, w, h, m, sh, inside);
  }
}

void putPixel(Pixmap& target, int x, int y, const Shader& sh, Blend blend) {
  uint32_t& d = target.argb()[static_cast<size_t>(y) * target.width() + x];
  switch (blend) {
    case Blend::Alpha:
      return put<Blend::Alpha, kTintColor>(d, 0xFFFFFFFFu, sh);
    case Blend::Light:
      return put<Blend::Light, kTintColor>(d, 0xFFFFFFFFu, sh);
    case Blend::Shade:
      return put<Blend::Shade, kTintColor>(d, 0xFFFFFFFFu, sh);
    case Blend::Solid:
      return put<Blend::Solid, kTintNone>(d, 0xFFFFFFFFu, sh);
    case Blend::Mask:
      return put<Blend::Mask, kTintNone>(d, 0xFFFFFFFFu, sh);
  }
}

Clip cutToTarget(const Pixmap& target, const Clip& clip) {
  return Clip{std::max(0, clip.x0), std::max(0, clip.y0), std::min(target.width(), clip.x1),
              std::min(target.height(), clip.y1)};
}

}  // namespace

void allowWideKernels(bool allow) {
#if defined(VANTORRA_AVX2_BLOCKS)
  wideAllowed = allow;
#else
  (void)allow;
#endif
}

bool wideKernelsAllowed() {
#if defined(VANTORRA_AVX2_BLOCKS)
  return wideAllowed;
#else
  return false;
#endif
}

// ---- Affine ----

bool Affine::invert(Affine& out) const {
  const double dt = det();
  if (!std::isfinite(dt) || std::fabs(dt) < kEps) return false;
  out.a = d / dt;
  out.b = -b / dt;
  out.c = -c / dt;
  out.d = a / dt;
  out.tx = -(out.a * tx + out.b * ty);
  out.ty = -(out.c * tx + out.d * ty);
  return true;
}

Affine Affine::then(const Affine& n) const {
  Affine r;
  r.a = n.a * a + n.b * c;
  r.b = n.a * b + n.b * d;
  r.c = n.c * a + n.d * c;
  r.d = n.c * b + n.d * d;
  r.tx = n.a * tx + n.b * ty + n.tx;
  r.ty = n.c * tx + n.d * ty + n.ty;
  return r;
}

bool Affine::pixelAligned() const {
  constexpr double e = 1e-9;
  return std::fabs(a - 1) < e && std::fabs(b) < e && std::fabs(c) < e && std::fabs(d - 1) < e &&
         std::fabs(tx - std::round(tx)) < e && std::fabs(ty - std::round(ty)) < e;
}

// ---- primitives ----

void drawTexture(Pixmap& target, const Clip& clipIn, const Image::Cache& tex, double u0, double v0,
                 double u1, double v1, const Affine& toScreen, const Paint& paint, bool filtered) {
  if (invisible(paint) || tex.width <= 0 || tex.height <= 0) return;
  const Clip clip = cutToTarget(target, clipIn);
  if (clip.empty()) return;
  if (u0 > u1) std::swap(u0, u1);
  if (v0 > v1) std::swap(v0, v1);
  u0 = std::max(u0, 0.0);
  v0 = std::max(v0, 0.0);
  u1 = std::min(u1, static_cast<double>(tex.width));
  v1 = std::min(v1, static_cast<double>(tex.height));
  if (!(u0 < u1) || !(v0 < v1)) return;
  TexView tv{tex.texels.data(),
             tex.width,
             clampi(static_cast<int>(std::floor(u0)), 0, tex.width - 1),
             clampi(static_cast<int>(std::floor(v0)), 0, tex.height - 1),
             clampi(static_cast<int>(std::ceil(u1)) - 1, 0, tex.width - 1),
             clampi(static_cast<int>(std::ceil(v1)) - 1, 0, tex.height - 1)};
  int tintMode;
  const Shader sh = makeShader(paint, tintMode);
  const bool aligned = toScreen.pixelAligned();
  if (aligned && tintMode == kTintNone && u0 == tv.tx0 && v0 == tv.ty0 && u1 == tv.tx1 + 1 &&
      v1 == tv.ty1 + 1) {
    const int offX = static_cast<int>(std::lround(toScreen.tx));
    const int offY = static_cast<int>(std::lround(toScreen.ty));
    if (paint.blend == Blend::Alpha || (paint.blend == Blend::Mask && tex.opaque)) {
      if (tex.opaque)
        alignedCopy(target, clip, tv, offX, offY);
      else
        alignedAlpha(target, clip, tv, offX, offY);
      return;
    }
    if (paint.blend == Blend::Solid && tex.opaque) {
      alignedCopy(target, clip, tv, offX, offY);
      return;
    }
  }
  if (aligned && tintMode != kTintNone && paint.blend == Blend::Alpha && u0 == tv.tx0 &&
      v0 == tv.ty0 && u1 == tv.tx1 + 1 && v1 == tv.ty1 + 1) {
    alignedTinted(target, clip, tv, static_cast<int>(std::lround(toScreen.tx)),
                  static_cast<int>(std::lround(toScreen.ty)), sh, tintMode);
    return;
  }
  if (aligned && paint.blend == Blend::Light && u0 == tv.tx0 && v0 == tv.ty0 && u1 == tv.tx1 + 1 &&
      v1 == tv.ty1 + 1) {
    const int offX = static_cast<int>(std::lround(toScreen.tx));
    const int offY = static_cast<int>(std::lround(toScreen.ty));
    if (tintMode == kTintNone)
      alignedLight<kTintNone>(target, clip, tv, offX, offY, sh);
    else if (tintMode == kTintAlpha)
      alignedLight<kTintAlpha>(target, clip, tv, offX, offY, sh);
    else
      alignedLight<kTintColor>(target, clip, tv, offX, offY, sh);
    return;
  }
  if (filtered && !aligned)
    textureSpansBlend<true>(paint.blend, tintMode, target, clip, tv, u0, v0, u1, v1, toScreen, sh);
  else
    textureSpansBlend<false>(paint.blend, tintMode, target, clip, tv, u0, v0, u1, v1, toScreen, sh);
}

void fillQuad(Pixmap& target, const Clip& clip, double w, double h, const Affine& toScreen,
              const Paint& paint) {
  fillShape(target, cutToTarget(target, clip), w, h, toScreen, paint, Everywhere{});
}

void fillOval(Pixmap& target, const Clip& clip, double w, double h, const Affine& toScreen,
              const Paint& paint) {
  const double rx = std::fabs(w) * 0.5, ry = std::fabs(h) * 0.5;
  if (rx <= 0 || ry <= 0) return;
  fillShape(target, cutToTarget(target, clip), w, h, toScreen, paint, [rx, ry](double u, double v) {
    const double dx = (u - rx) / rx, dy = (v - ry) / ry;
    return dx * dx + dy * dy <= 1.0;
  });
}

void drawLine(Pixmap& target, const Clip& clipIn, double x0, double y0, double x1, double y1,
              bool drawLastPixel, const Paint& paint) {
  if (invisible(paint)) return;
  const Clip clip = cutToTarget(target, clipIn);
  if (clip.empty()) return;
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  int tm;
  const Shader sh = makeShader(paint, tm);
  // Bresenham between the pixels holding the two end points; a line far off
  // screen is cut to a sane length first so the loop stays short.
  long ix0 = clampToInt(std::floor(x0)), iy0 = clampToInt(std::floor(y0));
  const long ix1 = clampToInt(std::floor(x1)), iy1 = clampToInt(std::floor(y1));
  const long dx = std::labs(ix1 - ix0), dy = -std::labs(iy1 - iy0);
  const long stepX = ix0 < ix1 ? 1 : -1, stepY = iy0 < iy1 ? 1 : -1;
  const long limit = 4L * (target.width() + target.height()) + 4;
  if (dx > limit || -dy > limit) {
    // Too long to walk pixel by pixel: sample along it instead.
    const double len = std::max(std::fabs(x1 - x0), std::fabs(y1 - y0));
    const long n = static_cast<long>(std::min(len, 1e7));
    for (long i = 0; i <= n; ++i) {
      if (i == n && !drawLastPixel) break;
      const double t = n ? static_cast<double>(i) / n : 0;
      const double px = std::floor(x0 + (x1 - x0) * t), py = std::floor(y0 + (y1 - y0) * t);
      if (px >= clip.x0 && px < clip.x1 && py >= clip.y0 && py < clip.y1)
        putPixel(target, static_cast<int>(px), static_cast<int>(py), sh, paint.blend);
    }
    return;
  }
  long err = dx + dy;
  for (;;) {
    const bool last = ix0 == ix1 && iy0 == iy1;
    if (last && !drawLastPixel) break;
    if (ix0 >= clip.x0 && ix0 < clip.x1 && iy0 >= clip.y0 && iy0 < clip.y1)
      putPixel(target, static_cast<int>(ix0), static_cast<int>(iy0), sh, paint.blend);
    if (last) break;
    const long e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      ix0 += stepX;
    }
    if (e2 <= dx) {
      err += dx;
      iy0 += stepY;
    }
  }
}

void plot(Pixmap& target, const Clip& clipIn, int x, int y, const Paint& paint) {
  if (invisible(paint)) return;
  const Clip clip = cutToTarget(target, clipIn);
  if (x < clip.x0 || x >= clip.x1 || y < clip.y0 || y >= clip.y1) return;
  int tm;
  const Shader sh = makeShader(paint, tm);
  putPixel(target, x, y, sh, paint.blend);
}

void clear(Pixmap& target, const Clip& clipIn, uint32_t argb) {
  const Clip clip = cutToTarget(target, clipIn);
  if (clip.empty()) return;
  const uint32_t value = argb | 0xFF000000u;
  for (int y = clip.y0; y < clip.y1; ++y) {
    uint32_t* row = target.argb() + static_cast<size_t>(y) * target.width();
    std::fill(row + clip.x0, row + clip.x1, value);
  }
}

}  // namespace plat::render

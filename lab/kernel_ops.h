// The lab kernel's vector operations: the only part of the kernel written for each
// target. kernel_body.h, the algorithm, is written once on top of them; it uses the
// compiler's vector extensions for everything that is the same on every target
// (arithmetic, compares, lane-wise selects) and the functions below for the rest.
//
// Every target provides:
//   AnyLane(mask)         whether any lane of a compare's mask is set;
//   Low31()               the mask that clears a state's bit 31 before a signed compare;
//   SetKey, SetKeyOf(x)   the key of the common bucket of the draw in state x;
//   SetTable(entries)     entries[bucket] by a key, for a table of 16 entries: 0..7 are
//                         those of buckets 0..7 and entry 15 is bucket 0's again (draw 0);
//   KeepTable(entries)    the same for a table whose entries are masks (all ones or zero).
//
// Targets: x86 with 16 lanes (AVX-512), 8 lanes (AVX2) or 4 lanes (SSE2), chosen by
// ZAVAV_KERNEL_LANES; and WebAssembly with 128-bit vectors (4 lanes, built from
// kernel_sse2.cpp). Like the body, everything here has internal linkage in the
// target's namespace.
#pragma once

#ifdef __wasm_simd128__
#include <wasm_simd128.h>
#else
#include <immintrin.h>
#endif

#include <cstdint>
#include <cstring>

#include "sim/draw_constants.h"

namespace zavav::ZAVAV_KERNEL_NS {

namespace {

constexpr int kLanes = ZAVAV_KERNEL_LANES;
typedef uint32_t U __attribute__((vector_size(4 * kLanes)));
typedef int32_t I __attribute__((vector_size(4 * kLanes)));

constexpr uint32_t kLow31 = 0x7FFFFFFFu;

inline U Splat(uint32_t v) {
    return U{} + v;
}

inline U LaneIndex() {
    U r{};
    for (int i = 0; i < kLanes; ++i) {
        r[i] = static_cast<uint32_t>(i);
    }
    return r;
}

inline U Load(const uint32_t* p) {
    U v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

#ifdef __wasm_simd128__
// ---- WebAssembly, 4 lanes ------------------------------------------------------------

static_assert(kLanes == 4, "WebAssembly's vectors hold four 32-bit lanes");

inline bool AnyLane(I mask) {
    return wasm_i32x4_bitmask((v128_t)mask) != 0;
}

// Read at run time: a compiler that knows the sign bit is clear turns the signed
// compares into unsigned ones, which the engines make of four instructions instead
// of one.
volatile uint32_t g_low31 = kLow31;
inline U Low31() {
    return Splat(g_low31);
}

// WebAssembly has no lane-wise table lookup of 32-bit values, and lane by lane it
// goes through memory; it has a byte shuffle with zeros for bytes out of range. The
// key holds bucket t (0..7, draw 0 in bucket 0) in every byte of the lane, and as
// byte offsets 4t .. 4t + 3 of the table's first eight entries, once for entries
// 0..3 and once for entries 4..7.
struct SetKey {
    v128_t bucket;
    v128_t low;
    v128_t high;
};

inline SetKey SetKeyOf(U x) {
    // The draw r is the upper 16-bit half of the state without bit 31.
    static_assert(kDrawShift == 16);
    const v128_t r = wasm_v128_and((v128_t)x, wasm_i32x4_const_splat(0x7FFF0000));
    const v128_t t =
        wasm_u16x8_shr(wasm_u16x8_sub_sat(r, wasm_i16x8_const_splat(1)), kCommonBucketBits);
    const v128_t bucket =
        wasm_i8x16_shuffle(t, t, 2, 2, 2, 2, 6, 6, 6, 6, 10, 10, 10, 10, 14, 14, 14, 14);
    const v128_t low =
        wasm_i32x4_add(wasm_i32x4_shl(bucket, 2), wasm_i32x4_const_splat(0x03020100));
    return {bucket, low, wasm_v128_xor(low, wasm_i8x16_const_splat(16))};
}

struct SetTable {
    v128_t m_low;
    v128_t m_high;

    explicit SetTable(const uint32_t* entries)
        : m_low(wasm_v128_load(entries)), m_high(wasm_v128_load(entries + 4)) {}

    U operator[](const SetKey& key) const {
        return (U)wasm_v128_or(wasm_i8x16_swizzle(m_low, key.low),
                               wasm_i8x16_swizzle(m_high, key.high));
    }
};

// Masks narrow to bytes, so one shuffle by the bucket alone looks them up.
struct KeepTable {
    v128_t m_bytes;

    explicit KeepTable(const uint32_t* entries) {
        const v128_t masks =
            wasm_i16x8_narrow_i32x4(wasm_v128_load(entries), wasm_v128_load(entries + 4));
        m_bytes = wasm_i8x16_narrow_i16x8(masks, masks);
    }

    U operator[](const SetKey& key) const { return (U)wasm_i8x16_swizzle(m_bytes, key.bucket); }
};

#else
// ---- x86 -----------------------------------------------------------------------------

// Entry (idx mod 16) of a table of 16 values.
#if ZAVAV_KERNEL_LANES == 16
inline U Lookup16(const uint32_t* table, U idx) {
    // The zero-masking form: the plain one trips a false maybe-uninitialized warning.
    return (U)_mm512_maskz_permutexvar_epi32(0xFFFF, (__m512i)idx, (__m512i)Load(table));
}

inline bool AnyLane(I mask) {
    return _mm512_test_epi32_mask((__m512i)mask, (__m512i)mask) != 0;
}
#elif ZAVAV_KERNEL_LANES == 8
inline U Lookup16(const uint32_t* table, U idx) {
    const __m256i lo = _mm256_permutevar8x32_epi32((__m256i)Load(table), (__m256i)idx);
    const __m256i hi = _mm256_permutevar8x32_epi32((__m256i)Load(table + 8), (__m256i)idx);
    const I upper = (I)((idx & 8u) != 0);
    return upper ? (U)hi : (U)lo;
}

inline bool AnyLane(I mask) {
    return _mm256_movemask_ps((__m256)mask) != 0;
}
#elif ZAVAV_KERNEL_LANES == 4
inline U Lookup16(const uint32_t* table, U idx) {
    U r;
    for (int i = 0; i < kLanes; ++i) {
        r[i] = table[idx[i] & 15u];
    }
    return r;
}

inline bool AnyLane(I mask) {
    return _mm_movemask_ps((__m128)mask) != 0;
}
#else
#error "ZAVAV_KERNEL_LANES must be 4, 8 or 16"
#endif

inline U Low31() {
    return Splat(kLow31);
}

// The key is the common bucket as a table index: (r - 1) >> kCommonBucketBits for
// r >= 1, and 15 (-1 in 4 bits) for r = 0.
using SetKey = U;

inline SetKey SetKeyOf(U x) {
    return (U)((I)((x & kLow31) - (1u << kDrawShift)) >> (kDrawShift + kCommonBucketBits));
}

struct SetTable {
    const uint32_t* m_entries;

    explicit SetTable(const uint32_t* entries) : m_entries(entries) {}

    U operator[](SetKey key) const { return Lookup16(m_entries, key); }
};

using KeepTable = SetTable;
#endif

}  // namespace

}  // namespace zavav::ZAVAV_KERNEL_NS

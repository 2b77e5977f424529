// Whether the hand-tuned x87 kernels are built. On x86-64, TFloat is the
// 80-bit x87 format and every extended value moves between memory and the
// registers through slow 80-bit loads and stores; the kernels (the order-6
// elimination, the boundary matrix fill) avoid them where they can. They give
// the bits of the plain code, which every other platform builds and which
// BLS_PLAIN_KERNELS selects on x86-64 too, so that the plain code can be
// checked against the same reference tests.
#pragma once

#include <limits>

#include "numeric/TypyPod.h"

#if defined(__x86_64__) && !defined(BLS_PLAIN_KERNELS)
#define BLS_X87_KERNELS 1
#else
#define BLS_X87_KERNELS 0
#endif

#if BLS_X87_KERNELS
// The kernels address the parts of the 80-bit format directly: the
// significand with its explicit integer bit in bytes 0 ... 7, sign and
// exponent in bytes 8 and 9. A long double of another format
// (-mlong-double-64, -mlong-double-128) would silently give wrong bits.
static_assert(std::numeric_limits<bls::TFloat>::digits == 64 &&
                  std::numeric_limits<bls::TFloat>::max_exponent == 16384 && sizeof(bls::TFloat) == 16,
              "the x87 kernels need TFloat to be the 80-bit x87 format");
#endif

#pragma once
// The platform's arithmetic: rounding, multiply-then-divide and checked
// integer operations that raise instead of wrapping.
#include <cmath>
#include <cstdint>

#include "platform/errors.h"

namespace ol {

// Banker's rounding of an extended-precision value.
inline std::int64_t Round(long double x) {
  if (!std::isfinite(x)) raiseInvalidOp();
  return llrintl(x);
}
inline std::int64_t Trunc(long double x) {
  if (!std::isfinite(x)) raiseInvalidOp();
  return static_cast<std::int64_t>(x);
}
inline std::int64_t Floor(long double x) {
  if (!std::isfinite(x)) raiseInvalidOp();
  return static_cast<std::int64_t>(floorl(x));
}
inline std::int64_t Ceil(long double x) {
  if (!std::isfinite(x)) raiseInvalidOp();
  return static_cast<std::int64_t>(ceill(x));
}

// a * b / c with a 64-bit product, rounded to nearest, halves away from zero.
// A zero divisor gives -1, as the system call does.
inline std::int32_t MulDiv(std::int32_t a, std::int32_t b, std::int32_t c) {
  if (c == 0) return -1;
  std::int64_t p = std::int64_t{a} * b;
  std::int64_t q = p / c, r = p % c;
  if (2 * (r < 0 ? -r : r) >= (c < 0 ? -std::int64_t{c} : c)) q += ((p < 0) != (c < 0)) ? -1 : 1;
  if (q > INT32_MAX || q < INT32_MIN) return -1;
  return static_cast<std::int32_t>(q);
}

// Integer division and remainder truncating toward zero, raising on zero.
template <class T>
inline T Div(T a, T b) {
  if (b == 0) raiseDivByZero();
  return a / b;
}
template <class T>
inline T Mod(T a, T b) {
  if (b == 0) raiseDivByZero();
  return a % b;
}

inline std::int32_t CheckedAdd(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_add_overflow(a, b, &r)) raiseIntOverflow();
  return r;
}
inline std::int32_t CheckedMul(std::int32_t a, std::int32_t b) {
  std::int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) raiseIntOverflow();
  return r;
}

// Real division that raises where the platform's floating point unit would.
inline long double FDiv(long double a, long double b) {
  if (b == 0.0L) {
    if (a == 0.0L || std::isnan(a)) raiseInvalidOp();
    raiseZeroDivide();
  }
  return a / b;
}

inline std::uint8_t ClampByte(int v) { return static_cast<std::uint8_t>(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// Store into a byte channel: a value outside 0..255 is a range error.
inline std::uint8_t CheckedByte(std::int64_t v) {
  if (v < 0 || v > 255) raiseRange();
  return static_cast<std::uint8_t>(v);
}

}  // namespace ol

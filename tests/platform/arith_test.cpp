/*
 * Checks the random generator's linear congruential step and its jump ahead, the rounding helpers,
 * MulDiv, the checked operations that raise PlatformError, and extended-precision sine.
 */
#include "platform/arith.h"

#include <gtest/gtest.h>

#include "platform/random.h"

namespace ol {
namespace {

// Each draw sets seed = seed x 134775813 + 1 mod 2^32 and returns (seed x range) >> 32. From seed
// 1 the next seed is 134775814, and 134775814 x 1000 >> 32 = 31.
TEST(Random, FollowsTheLinearCongruentialSequence) {
  RandomGenerator g;
  g.seed = 0;
  EXPECT_EQ(g.next(100), 0);  // seed 1: (1 * 100) >> 32
  EXPECT_EQ(g.seed, 1u);
  EXPECT_EQ(g.next(1000), 31);  // seed 134775814
  EXPECT_EQ(g.seed, 134775814u);
  std::uint32_t before = g.seed;
  // Ranges 0 and 1 both return 0 but still advance the seed.
  EXPECT_EQ(g.next(0), 0);
  EXPECT_EQ(g.next(1), 0);
  EXPECT_EQ(g.seed, (before * 134775813u + 1u) * 134775813u + 1u);
  g.seed = 1969;
  std::uint32_t s = 1969u * 134775813u + 1u;
  EXPECT_EQ(g.next(256), static_cast<std::int32_t>((std::uint64_t{s} * 256) >> 32));
}

TEST(Random, SeedAfterDrawsJumpsAsTheDrawsStepOneByOne) {
  for (const std::uint32_t start : {0u, 1969u, 0xFFFFFFFFu}) {
    RandomGenerator g;
    g.seed = start;
    std::uint64_t drawn = 0;
    for (const std::uint64_t draws : {0, 1, 2, 3, 64, 1000, 123457}) {
      // Draws accumulate across the list, so each jump is checked against one generator stepped
      // further each time.
      for (; drawn < draws; ++drawn) g.next(7);
      EXPECT_EQ(SeedAfterDraws(start, draws), g.seed) << start << " " << draws;
    }
  }
}

TEST(Arith, RoundIsHalfToEven) {
  struct Case {
    long double x;
    std::int64_t r;
  };
  // Halves go to the even neighbour: 0.5 and -0.5 give 0, and 1.5 and 2.5 both give 2.
  for (Case c : {Case{0.5L, 0}, Case{1.5L, 2}, Case{2.5L, 2}, Case{-0.5L, 0}, Case{-1.5L, -2},
                 Case{2.4999L, 2}, Case{-2.6L, -3}})
    EXPECT_EQ(Round(c.x), c.r) << double(c.x);
  EXPECT_EQ(Trunc(-2.7L), -2);
  EXPECT_EQ(Floor(-2.2L), -3);
  EXPECT_EQ(Ceil(2.2L), 3);
}

TEST(Arith, MulDivRoundsHalvesAwayFromZero) {
  struct Case {
    int a, b, c, r;
  };
  // Worked: 5 x 1 / 2 = 2.5 rounds to 3, and 8 / 3 = 2.67 rounds to 3. The product 100000 x 100000
  // passes 32 bits but still gives 10000000, and a zero divisor gives -1.
  for (Case c : {Case{5, 1, 2, 3}, Case{-5, 1, 2, -3}, Case{5, -1, 2, -3}, Case{-5, -1, 2, 3},
                 Case{7, 1, 3, 2}, Case{8, 1, 3, 3}, Case{100000, 100000, 1000, 10000000},
                 Case{1, 1, 0, -1}})
    EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.r) << c.a << "*" << c.b << "/" << c.c;
}

TEST(Arith, CheckedOperationsRaise) {
  EXPECT_THROW(Div(1, 0), PlatformError);
  // Div truncates toward zero, and Mod takes the sign of the dividend.
  EXPECT_EQ(Div(-7, 2), -3);
  EXPECT_EQ(Mod(-7, 2), -1);
  EXPECT_THROW(CheckedAdd(INT32_MAX, 1), PlatformError);
  EXPECT_THROW(CheckedMul(65536, 65536), PlatformError);
  EXPECT_THROW(CheckedByte(256), PlatformError);
  EXPECT_THROW(FDiv(1.0L, 0.0L), PlatformError);
  try {
    FDiv(0.0L, 0.0L);
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::InvalidOp);
  }
}

TEST(Arith, ExtendedEvaluationGivesExactSineAtThirtyDegrees) {
  long double s = sinl(-30.0L * 3.14159265358979323846L / 180.0L);
  EXPECT_EQ(Round(s * 100.0L), -50);
}

}  // namespace
}  // namespace ol

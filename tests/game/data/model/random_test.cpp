#include "game/data/model/random.h"

#include <gtest/gtest.h>

namespace kvrgame {
namespace {

TEST(Random, NonPositiveBoundDrawsNothing) {
  seed_random(7);
  int first = random_below(1000);
  seed_random(7);
  EXPECT_EQ(random_below(0), 0);
  EXPECT_EQ(random_below(-5), 0);
  EXPECT_EQ(random_below(1000), first);  // no number was used up by the two calls above
}

// The reference generator gives the same sequence on every machine: 16838, 5758, 10113 for seed 1.
TEST(Random, SeededSequenceIsTheReferenceGenerator) {
  seed_random(1);
  EXPECT_EQ(random_below(32768), 16838);
  EXPECT_EQ(random_below(32768), 5758);
  EXPECT_EQ(random_below(32768), 10113);
}

TEST(Random, StaysBelowTheBound) {
  seed_random(12345);
  for (int i = 0; i < 1000; ++i) {
    int v = random_below(6);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 6);
  }
}

}  // namespace
}  // namespace kvrgame

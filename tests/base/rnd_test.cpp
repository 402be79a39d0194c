#include "base/rnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The remainder by multiplication must equal the division's for every draw, over every range
// the table holds, the ranges just past it, the largest ones and collapsed ranges, both from the
// table and from a range made on the spot.
TEST(DrawMod, EqualsTheDivisionsRemainderForEveryDraw) {
    auto reference = [](int r, int n) { return n > 0 ? r % n : 0; };
    std::vector<int> ranges;
    for (int n = -2; n < DRAW_MOD_RANGES + 80; n++) ranges.push_back(n);
    for (int n : {2047, 4096, 32767, 32768, 32769, 1 << 20}) ranges.push_back(n);
    long wrong = 0;
    for (int n : ranges)
        for (int r = 0; r <= RMAX; r++)
            if (draw_mod(r, n) != reference(r, n) || draw_mod(r, draw_range(n)) != reference(r, n)) {
                if (wrong++ < 5) ADD_FAILURE() << r << " % " << n << ": " << draw_mod(r, n) << ", " << draw_mod(r, draw_range(n));
            }
    EXPECT_EQ(wrong, 0);
}

// The classic generator: the same seed gives the same draws, all within 0..RMAX.
TEST(Draws, ReplayFromTheirSeedWithinRange) {
    srnd(20261218);
    int first[64];
    for (int& v : first) {
        v = R();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, RMAX);
    }
    srnd(20261218);
    for (int v : first) EXPECT_EQ(R(), v);
    srnd(1);
    EXPECT_EQ(R(), 16838);  // rand()'s classic first draw from seed 1
}

}  // namespace

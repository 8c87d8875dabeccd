/*
 * Samples rg::Random to check that integer ranges exclude their upper bound, float ranges stay
 * within both bounds, and equal seeds give equal draws.
 */
#include "runtime/random.hpp"
#include "runtime_fixture.hpp"

TEST_F(RuntimeTest, RandomRangesHonourTheirBounds) {
    rg::Random r(1);
    bool sawLow = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(0, 3);
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 3);
        float f = r.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
        sawLow = sawLow || v == 0;
    }
    EXPECT_TRUE(sawLow);
    // An empty range returns its bound.
    EXPECT_EQ(r.Range(5, 5), 5);
    rg::Random a(9), b(9);
    EXPECT_EQ(a.Range(0, 1000000), b.Range(0, 1000000));
}

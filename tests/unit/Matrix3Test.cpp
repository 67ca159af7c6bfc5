#include <gtest/gtest.h>

#include <cmath>

#include "nav/Matrix3.h"

namespace {

void ExpectElementsEqual(const MATRIX3& actual, const MATRIX3& expected) {
    for (int i = 0; i < 9; ++i) EXPECT_EQ(actual.data[i], expected.data[i]) << "element " << i;
}

TEST(InvertMatrix3, IdentityGivesIdentity) {
    const MATRIX3 identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    ExpectElementsEqual(InvertMatrix3(identity), identity);
}

// Inverses that doubles hold exactly come out exactly.
TEST(InvertMatrix3, ExactInverses) {
    ExpectElementsEqual(InvertMatrix3(MATRIX3{{2, 0, 0, 0, 4, 0, 0, 0, 8}}),
                        MATRIX3{{0.5, 0, 0, 0, 0.25, 0, 0, 0, 0.125}});
    ExpectElementsEqual(InvertMatrix3(MATRIX3{{1, 0, 0, 0, 1, 0.5, 0, 0, 1}}),
                        MATRIX3{{1, 0, 0, 0, 1, -0.5, 0, 0, 1}});
}

struct SingularCase {
    const char* name;
    MATRIX3 m;
};

class InvertSingular : public ::testing::TestWithParam<SingularCase> {};

// A determinant of exactly zero, negative zero included, gives the zero
// matrix instead of infinities and NaNs.
TEST_P(InvertSingular, GivesTheZeroMatrix) {
    const MATRIX3 r = InvertMatrix3(GetParam().m);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(r.data[i], 0.0) << "element " << i;
        EXPECT_FALSE(std::signbit(r.data[i])) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Matrices, InvertSingular,
    ::testing::Values(SingularCase{"zero", MATRIX3{{0, 0, 0, 0, 0, 0, 0, 0, 0}}},
                      // (-1 * 0 - 0 * 0) + -0 * 0 = -0
                      SingularCase{"negative_zero_determinant",
                                   MATRIX3{{-1, 0, -0.0, 0, 0, 0, 0, 0, 0}}},
                      // Third row dependent: the determinant is exactly 0.
                      SingularCase{"rank_two", MATRIX3{{1, 2, 3, 2, 4, 6, 1, 1, 1}}}),
    [](const ::testing::TestParamInfo<SingularCase>& info) { return info.param.name; });

// NaN is not zero: the matrix is inverted like any other and the NaN goes on.
TEST(InvertMatrix3, NanDeterminantIsNotSingular) {
    const MATRIX3 r = InvertMatrix3(MATRIX3{{std::nan(""), 0, 0, 0, 1, 0, 0, 0, 1}});
    EXPECT_TRUE(std::isnan(r.m11));
    EXPECT_TRUE(std::isnan(r.m22));
}

// No tolerance: a nearly singular matrix is inverted too.
TEST(InvertMatrix3, NearlySingularIsInverted) {
    const MATRIX3 r = InvertMatrix3(MATRIX3{{0x1p-1000, 0, 0, 0, 1, 0, 0, 0, 1}});
    EXPECT_EQ(r.m11, 0x1p1000);
    EXPECT_EQ(r.m22, 1.0);
}

TEST(InvertMatrix3, RegularTimesInverseIsIdentity) {
    const MATRIX3 m = {{2, -1, 0.5, 0.3, 4, -2, 1, 0.25, 3}};
    const MATRIX3 r = InvertMatrix3(m);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double sum = 0.0;
            for (int k = 0; k < 3; ++k) sum += m.data[3 * i + k] * r.data[3 * k + j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-15) << "row " << i << " column " << j;
        }
    }
}

}  // namespace

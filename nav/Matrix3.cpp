/*
 * Inverts a 3x3 matrix by dividing its cofactors, transposed into place, by the determinant.
 */
#include "nav/Matrix3.h"

MATRIX3 InvertMatrix3(const MATRIX3& m) {
    MATRIX3 r;
    for (double& element : r.data) element = 0.0;

    const double q1 = m.m22 * m.m33 - m.m23 * m.m32;
    const double q2 = m.m21 * m.m33 - m.m23 * m.m31;
    const double q3 = m.m21 * m.m32 - m.m22 * m.m31;
    // Expansion along the first row: for a diagonal matrix 2, 4, 5, q1 is 20 and d is 40, so r.m11
    // becomes 20 / 40 = 0.5.
    const double d = (m.m11 * q1 - m.m12 * q2) + m.m13 * q3;
    if (d == 0.0) return r;

    // Negated elements are negated after the division.
    r.m11 = q1 / d;
    r.m12 = -((m.m12 * m.m33 - m.m13 * m.m32) / d);
    r.m13 = (m.m12 * m.m23 - m.m13 * m.m22) / d;
    r.m21 = -(q2 / d);
    r.m22 = (m.m11 * m.m33 - m.m13 * m.m31) / d;
    r.m23 = -((m.m11 * m.m23 - m.m13 * m.m21) / d);
    r.m31 = q3 / d;
    r.m32 = -((m.m11 * m.m32 - m.m12 * m.m31) / d);
    r.m33 = (m.m11 * m.m22 - m.m12 * m.m21) / d;
    return r;
}

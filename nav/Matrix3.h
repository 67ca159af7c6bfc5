// The one matrix routine the bearing needs.
#pragma once

#include "host/Orbiter.h"

// The inverse of m, row by row; the zero matrix when the determinant is
// exactly zero (no tolerance: a nearly singular matrix is inverted too).
MATRIX3 InvertMatrix3(const MATRIX3& m);

/*
 * Reads the boosters' thrust level off straight lines between the table's points, flat at 0.9153
 * before lift-off.
 */
#include "standins/ascent/ShuttleStack.h"

#include "standins/ascent/PiecewiseLinear.h"

namespace {

const TablePoint kBoosterLevels[] = {
    {0.0, 0.9153},   {8.0, 0.9772},   {22.0, 1.0},   {50.0, 0.7329}, {78.0, 0.8306},
    {110.0, 0.5375}, {117.0, 0.1954}, {126.0, 0.05}, {135.0, 0.0},
};

}  // namespace

double BoosterLevel(double met) { return PiecewiseLinear(kBoosterLevels, met); }

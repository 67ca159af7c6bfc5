// A host without a focus vessel, or whose vessel names no planet, must not
// make the module follow a null pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "nav/HeadBearing.h"
#include "standins/recording/RecordingHost.h"
#include "tests/unit/ExactHeadBearing.h"

namespace {

struct MissingRow {
    const char* name;
    bool noInterface;
    bool noSurface;
    std::vector<std::string> calls;
};

class MissingFocus : public ::testing::TestWithParam<MissingRow> {};

TEST_P(MissingFocus, BearingIsNorthAndThePlanetIsNotAsked) {
    const MissingRow& row = GetParam();
    recording::Reset();
    // A head axis well away from north, so that an answer of 0 means
    // something.
    recording::Focus().rotation = exact::Attitude(std::cos(1.0), std::sin(1.0)).rotation;
    recording::Focus().noFocusInterface = row.noInterface;
    recording::Focus().noSurfaceRef = row.noSurface;
    EXPECT_EQ(ComputeHeadBearing(), 0.0);
    EXPECT_EQ(recording::Calls(), row.calls);
}

INSTANTIATE_TEST_SUITE_P(
    Hosts, MissingFocus,
    ::testing::Values(MissingRow{"no_focus_vessel", true, false, {"oapiGetFocusInterface()"}},
                      MissingRow{"no_surface_reference",
                                 false,
                                 true,
                                 {"oapiGetFocusInterface()", "focusvessel.GetSurfaceRef()"}}),
    [](const ::testing::TestParamInfo<MissingRow>& info) { return info.param.name; });

}  // namespace

// Redraws of displays at the ends of the size range the host can send:
// nothing overflows, every coordinate truncates toward zero, and points
// off the display are passed on for the device context to clip.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "module/MsgProc.h"
#include "standins/recording/RecordingHost.h"
#include "tests/unit/ExpectedCalls.h"

namespace {

using expected::Lines;

struct Point {
    int x, y;
};

// A vessel pitched up 75 degrees, heading and head axis north, on a
// north-up display with target bearing 0.
struct SizeRow {
    const char* name;
    unsigned w, h;
    int rings[3];
    Point labels[3];
    Point letters[4];  // N, S, E, W
    Point targetEnd;
    Point anchor;
    Point strokeEnds[3];
    int readoutTop;  // the target line's y; the five below follow 16 apart
};
void PrintTo(const SizeRow& row, std::ostream* os) { *os << row.w << " x " << row.h; }

std::string Text(Point at, const std::string& quoted, int length) {
    return "TextOutA(" + std::to_string(at.x) + "," + std::to_string(at.y) + ",\"" + quoted +
           "\"," + std::to_string(length) + ")";
}
std::string Move(Point to) {
    return "MoveToEx(" + std::to_string(to.x) + "," + std::to_string(to.y) + ")";
}
std::string Line(Point to) {
    return "LineTo(" + std::to_string(to.x) + "," + std::to_string(to.y) + ")";
}

Lines ExpectedRedraw(const SizeRow& row) {
    const int cx = static_cast<int>(row.w / 2);
    const int cy = static_cast<int>(row.h / 2);
    const std::string centre = std::to_string(cx) + "," + std::to_string(cy);
    Lines lines = {"GetCurrentObject(1)", R"(Title("Vantrel"))", "SelectObject(pen1)"};
    for (int r : row.rings) {
        lines.push_back(Move({cx + r, cy}));
        lines.push_back("AngleArc(" + centre + "," + std::to_string(r) + ",0,360)");
    }
    const char* const labels[] = {"60\\xb0", "70\\xb0", "80\\xb0"};
    for (int i = 0; i < 3; ++i) lines.push_back(Text(row.labels[i], labels[i], 3));
    lines.push_back("oapiGetFocusHeading()");
    const Lines bearing = expected::HeadBearingQueries();
    lines.insert(lines.end(), bearing.begin(), bearing.end());
    const char* const letters[] = {"N", "S", "E", "W"};
    for (int i = 0; i < 4; ++i) lines.push_back(Text(row.letters[i], letters[i], 1));
    lines.insert(lines.end(), {"SelectObject(pen3)", Move({cx, cy}), Line(row.targetEnd)});

    lines.insert(lines.end(), {"SelectObject(pen2)", "oapiGetFocusObject()"});
    lines.insert(lines.end(), bearing.begin(), bearing.end());
    lines.insert(lines.end(), {"oapiGetPitch(focus)", "oapiGetHeading(focus)"});
    for (const Point& end : row.strokeEnds) {
        lines.push_back(Move(row.anchor));
        lines.push_back(Line(end));
    }

    const int top = row.readoutTop;
    lines.insert(lines.end(), {"SetTextColor(0x00cdcd)", Text({5, 16}, "Mode: North Up", 14),
                               "oapiGetFocusObject()", "oapiGetPitch(focus)",
                               Text({5, top}, "Target:   0.00", 14), "SetTextColor(0xffffff)",
                               Text({5, top + 16}, "Pitch:    75.00", 15)});
    lines.insert(lines.end(), bearing.begin(), bearing.end());
    lines.insert(lines.end(),
                 {"oapiGetAltitude(focus)", Text({5, top + 32}, "Head-Brg: 0.00", 14),
                  "oapiGetAirspeedVector(focus)", Text({5, top + 48}, "Foot-Brg: 180.00", 16),
                  Text({5, top + 64}, "Altitude: 0.00 m", 16),
                  Text({5, top + 80}, "V. Speed: 0.00 m/s", 18), "SelectObject(defaultpen)"});
    return lines;
}

class DisplaySize : public ::testing::TestWithParam<SizeRow> {};

TEST_P(DisplaySize, RedrawsWithEveryPointTruncatedAndNothingClamped) {
    const SizeRow& row = GetParam();
    recording::Reset();
    recording::Focus().pitch = 1.3089969389957472;
    const WPARAM size = row.w | row.h << 16;
    MFD* display = reinterpret_cast<MFD*>(
        MsgProc(1, 0, size, reinterpret_cast<LPARAM>(recording::FocusVessel())));
    ASSERT_NE(display, nullptr);
    recording::ClearCalls();

    display->Update(recording::NewDeviceContext());
    EXPECT_EQ(recording::Calls(), ExpectedRedraw(row));

    delete display;
    EXPECT_EQ(recording::Faults(), Lines{});
    EXPECT_EQ(recording::LivePenCount(), 0);
    EXPECT_EQ(recording::LiveAllocations(), 0);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Sizes, DisplaySize, ::testing::Values(
    //       name, w, h, rings, ring labels, N S E W, target end, mark, stroke ends, target line y
    // Everything collapses onto the corner; the readouts stand above it.
    SizeRow{"empty", 0, 0, {0, 0, 0}, {{10, -10}, {10, -10}, {10, -10}},
            {{-5, -18}, {-5, 0}, {-10, -9}, {5, -9}}, {0, 0}, {0, 0},
            {{-15, 0}, {15, 0}, {0, -15}}, -96},
    // R = 0.45 and the mark 0.225 above the centre: both truncate to 0.
    SizeRow{"one_pixel", 1, 1, {0, 0, 0}, {{10, -10}, {10, -10}, {10, -10}},
            {{-5, -18}, {-5, 0}, {-10, -9}, {5, -9}}, {0, 0}, {0, 0},
            {{-15, 0}, {15, 0}, {0, -15}}, -95},
    SizeRow{"largest", 65535, 65535, {29490, 19660, 9830},
            {{53630, 11903}, {46679, 18854}, {39728, 25805}},
            {{32762, 3258}, {32762, 62257}, {3266, 32758}, {62262, 32758}}, {32767, 3276},
            {32767, 18021}, {{32752, 18021}, {32782, 18021}, {32767, 18006}}, 65439},
    // The mark's distance follows the width: far above a one-pixel-high display.
    SizeRow{"widest_and_flat", 65535, 1, {0, 0, 0}, {{32777, -10}, {32777, -10}, {32777, -10}},
            {{32762, -18}, {32762, 0}, {32756, -9}, {32772, -9}}, {32767, 0}, {32767, -14745},
            {{32752, -14745}, {32782, -14745}, {32767, -14760}}, -95},
    SizeRow{"narrowest_and_tall", 1, 65535, {0, 0, 0}, {{10, 32756}, {10, 32756}, {10, 32756}},
            {{-5, 32748}, {-5, 32767}, {-10, 32758}, {5, 32758}}, {0, 32766}, {0, 32766},
            {{-15, 32766}, {15, 32766}, {0, 32751}}, 65439}),
    [](const ::testing::TestParamInfo<SizeRow>& info) { return info.param.name; });
// clang-format on

}  // namespace

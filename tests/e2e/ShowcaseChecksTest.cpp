// The showcase checks on the native transcript of the showcase ascent: it
// passes as flown, and each planted fault, in the drawn readouts or in the
// flight's own state, is named by the check that is there for it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/ReadoutLabels.h"
#include "standins/ascent/AscentModel.h"
#include "tests/e2e/ShowcaseChecks.h"
#include "tests/e2e/Transcripts.h"

namespace {

using Lines = std::vector<std::string>;

// Read once and shared by the tests, which must copy it before changing it. An unreadable file
// gives no lines, and the first test below then stops at its size check.
const Lines& Flown() {
    static const Lines lines = [] {
        std::string text;
        if (!transcripts::ReadFile(VANTREL_SHOWCASE_TRANSCRIPT, text)) return Lines{};
        return transcripts::Lines(text);
    }();
    return lines;
}

const showcase::FlightTruth& Truth() {
    static const showcase::FlightTruth truth = showcase::ShowcaseTruth();
    return truth;
}

// The transcript numbers its frames from the start of the flight, so the lift-off time is added
// first; rounding keeps a product just under a whole number from losing a frame.
long FrameAtMet(double met) {
    return std::lround((met + kAscentLiftOff) * kAscentSamplesPerSecond);
}

showcase::Report Check(const Lines& lines, const showcase::FlightTruth& truth) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    std::istringstream in(text);
    return showcase::CheckShowcase(in, truth);
}

// A match anywhere in any fault is enough, so a planted fault may set off other checks as well.
bool Names(const showcase::Report& report, const std::string& what) {
    for (const std::string& fault : report.faults)
        if (fault.find(what) != std::string::npos) return true;
    return false;
}

std::string Faults(const showcase::Report& report) {
    std::string all;
    for (size_t i = 0; i < report.faults.size() && i < 5; ++i) all += report.faults[i] + "\n";
    return all + "(" + std::to_string(report.faults.size()) + " faults)";
}

// The readout with label in frames from .. to (inclusive), its number
// rewritten: TextOutA(X,Y,"LABEL NUMBER",LENGTH).
void Rewrite(Lines& lines, long from, long to, const std::string& label,
             const std::function<std::string(const std::string&)>& number) {
    // Before the first frame marker the number is -1, which keeps those lines out of any range
    // that starts at 0 or later.
    long frame = -1;
    for (std::string& line : lines) {
        if (line.compare(0, 8, "@ frame ") == 0) frame = std::atol(line.c_str() + 8);
        std::string text;
        if (frame < from || frame > to || !transcripts::DrawnTextAfter(line, label, text)) continue;
        const std::string drawn = label + number(text);
        const size_t open = line.find('"');
        // The position and everything else before the opening quote stay; the length is counted
        // anew, as the 15 that follows "Pitch:    90.00".
        line = line.substr(0, open) + "\"" + drawn + "\"," + std::to_string(drawn.size()) + ")";
    }
}

// A number written as the readouts write it, moved by delta.
std::function<std::string(const std::string&)> MovedBy(double delta) {
    return [delta](const std::string& text) {
        char moved[32];
        std::snprintf(moved, sizeof moved, "%.2f", std::strtod(text.c_str(), nullptr) + delta);
        return std::string(moved);
    };
}
std::function<std::string(const std::string&)> Reading(const std::string& reading) {
    return [reading](const std::string&) { return reading; };
}

// "12.35km" at a factor: the number scaled, the unit kept.
std::function<std::string(const std::string&)> ScaledBy(double factor) {
    // strtod leaves end at the unit, so 80.00km at 1.0035 becomes 80.28km.
    return [factor](const std::string& text) {
        char* end = nullptr;
        const double value = std::strtod(text.c_str(), &end);
        char scaled[32];
        std::snprintf(scaled, sizeof scaled, "%.2f", value * factor);
        return std::string(scaled) + end;
    };
}

TEST(ShowcaseChecks, PassTheFlightAsFlown) {
    ASSERT_GT(Flown().size(), 100000u) << VANTREL_SHOWCASE_TRANSCRIPT;
    const showcase::Report report = Check(Flown(), Truth());
    EXPECT_TRUE(report.read);
    EXPECT_TRUE(report.faults.empty()) << Faults(report);
    // At 25 frames a second 13251 frames are 530 s, with the frame at 0 counted too.
    EXPECT_NE(report.summary.find("13251 frames"), std::string::npos) << report.summary;
}

TEST(ShowcaseChecks, NameEachPlantedFault) {
    struct Row {
        const char* fault;
        std::function<void(Lines&, showcase::FlightTruth&)> plant;
        std::string named;
    };
    // At 100 s the orbiter is heads down under the autopilot; 20 s lies before the heads-down
    // check begins at 40 s, so there only the step between frames can judge the head bearing.
    const long climbing = FrameAtMet(100), rolling = FrameAtMet(20), late = FrameAtMet(250);
    const Row rows[] = {
        {"a frame without its altitude",
         [&](Lines& l, showcase::FlightTruth&) {
             // The search goes from the marker to the next altitude line without testing for the
             // end, so the frame must have one.
             for (size_t i = 0; i < l.size(); ++i)
                 if (l[i] == "@ frame " + std::to_string(climbing)) {
                     while (l[i].find(kAltitudeLabel) == std::string::npos) ++i;
                     l.erase(l.begin() + static_cast<long>(i));
                     return;
                 }
         },
         "a readout is missing"},
        {"the altitude above 400 km",
         [&](Lines& l, showcase::FlightTruth&) {
             // A fault of a single frame ends the run before the checks across frames, so the
             // broken climb is not reported as well.
             Rewrite(l, climbing, climbing, kAltitudeLabel, Reading("400.01km"));
         },
         "m outside the pad's 47.36 m to 400 km"},
        {"a vertical speed of 3 km/s",
         [&](Lines& l, showcase::FlightTruth&) {
             Rewrite(l, climbing, climbing, kSpeedLabel, Reading("-3.00km/s"));
         },
         "vertical speed -3000.00 m/s"},
        {"a bump of 300 m in the altitude for 10 s",
         [&](Lines& l, showcase::FlightTruth&) {
             // About 300 m at some 86 km is well inside 1 % of the climb from the pad, so only the
             // ten-second window can see it. The fault is looked for in the window of 250 frames
             // that ends one frame into the bump.
             Rewrite(l, late, late + 250, kAltitudeLabel, ScaledBy(1.0035));
         },
         "since frame " + std::to_string(late + 1 - 250) + ", the vertical speed gives"},
        {"the altitude 1.5 % high from 100 s on",
         [&](Lines& l, showcase::FlightTruth&) {
             // 1 << 30 stands for the end of the flight. The error of 1.5 % grows with the height,
             // past the 1 % and the rounding that the comparison with frame 0 allows.
             Rewrite(l, climbing, 1 << 30, kAltitudeLabel, ScaledBy(1.015));
         },
         "since frame 0, the vertical speed gives"},
        {"the pitch off 90 on the pad",
         [&](Lines& l, showcase::FlightTruth&) {
             Rewrite(l, 100, 100, kPitchLabel, Reading("89.99"));
         },
         "the pitch reads 89.99 before the autopilot steers, not 90.00"},
        {"the pitch 3.5 degrees above the autopilot's for 20 s",
         [&](Lines& l, showcase::FlightTruth&) {
             Rewrite(l, climbing, climbing + 500, kPitchLabel, MovedBy(3.5));
         },
         ", off the autopilot's "},
        {"a pitch 0.2 degrees high in one frame",
         [&](Lines& l, showcase::FlightTruth&) {
             // Far less than the 3 degrees allowed off the target, but more than the nose can turn
             // in a frame.
             Rewrite(l, climbing, climbing, kPitchLabel, MovedBy(0.2));
         },
         " in one frame"},
        {"the target the pilot did not type",
         [&](Lines& l, showcase::FlightTruth&) {
             Rewrite(l, 0, 1 << 30, kTargetLabel, Reading("45.00"));
         },
         "the target reads 45.00, not the autopilot's course 42.90"},
        {"a jump of the head bearing while it rolls to the course",
         [&](Lines& l, showcase::FlightTruth&) {
             // The bearing leaves and comes back, so there are two large steps, of which at least
             // one exceeds the limit of 2 whichever way the orbiter rolls.
             Rewrite(l, rolling, rolling, kHeadLabel, MovedBy(2.5));
         },
         "the head bearing jumps from "},
        {"the heading 2.5 degrees from the head bearing heads down",
         [&](Lines&, showcase::FlightTruth& t) {
             // Here the truth is changed and the transcript left alone, since the check compares
             // the two; 2.5 is past the 2 degrees allowed.
             for (long f = climbing; f < climbing + 250; ++f) t.heading[f] += 2.5;
         },
         "heads down the head bearing reads "},
        {"the heading 1.5 degrees off the course 40 s after lift-off",
         [&](Lines&, showcase::FlightTruth& t) {
             for (double& heading : t.heading) heading += 1.5;
         },
         " s, not the autopilot's 42.90"},
        {"the heading turned a little once upright",
         [&](Lines&, showcase::FlightTruth& t) {
             const long upright = std::lround(t.uprightEnd * t.rate);
             for (long f = upright; f < static_cast<long>(t.heading.size()); ++f)
                 t.heading[f] -= 3.0;
         },
         "upright the head bearing reads "},
    };
    for (const Row& row : rows) {
        // Fresh copies for each row, so that one planted fault does not reach the next.
        Lines lines = Flown();
        showcase::FlightTruth truth = Truth();
        row.plant(lines, truth);
        const showcase::Report report = Check(lines, truth);
        EXPECT_TRUE(Names(report, row.named))
            << row.fault << ": wanted \"" << row.named << "\" among:\n"
            << Faults(report);
    }
}

// No line at all, then a single frame: both fall short of the two frames a check needs, even
// though the second holds a readout.
TEST(ShowcaseChecks, ReadNothingWithoutFrames) {
    EXPECT_FALSE(Check({}, Truth()).read);
    EXPECT_FALSE(
        Check({"> load", "@ frame 0", "TextOutA(5,176,\"Pitch:    90.00\",15)"}, Truth()).read);
}

// A verdict shows eight faults and counts the rest.
TEST(ShowcaseChecks, AVerdictShowsTheFirstEightFaultsAndCountsTheRest) {
    showcase::Report report;
    for (int i = 1; i <= 8; ++i) report.faults.push_back("fault " + std::to_string(i));
    const Lines eight = report.faults;
    EXPECT_EQ(showcase::FaultsShown(report), eight);
    report.faults.push_back("fault 9");
    report.faults.push_back("fault 10");
    Lines shown = eight;
    shown.push_back("and 2 more");
    EXPECT_EQ(showcase::FaultsShown(report), shown);
}

}  // namespace

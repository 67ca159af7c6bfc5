// The coverage checks on small transcripts made here: a flight that shows
// everything passes, and each planted fault, what the flight leaves out or
// a mode line the D key does not give, is named.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "display/DisplayMode.h"
#include "tests/e2e/FlightCoverageChecks.h"

namespace {

// The altitude readout's prefixes, the smallest first, as the module draws
// them after the number (the transcript writes the micro sign as \xb5).
const std::vector<std::string> kPrefixes = {"y", "z", "a", "f", "p", "n", "\\xb5", "m", " ",
                                            "k", "M", "G", "T", "P", "E", "Z",     "Y"};

// A flight that shows everything: in blocks of five frames, the modes in
// the D key's order (the module's table) and back at the first, the marker
// in the first half, the head bearing through 180 (178 to 186) and through
// 0/360 (352 to 4), an altitude with each prefix.
struct Flight {
    std::vector<std::string> modes;
    std::vector<double> heads;
    std::vector<bool> marker;
    std::vector<std::string> prefixes;
};

constexpr int kBlock = 5;
constexpr int kModes = kDisplayModeCount;
static_assert(kModes >= 3, "the rows below step through three modes at least");

// The name of the table's mode k, counted round the cycle.
std::string Name(int k) { return kDisplayModes[k % kModes].name; }

// Block b shows the mode in its place: frames kBlock * b to kBlock * b + 4.
void Show(Flight& f, int block, const std::string& mode) {
    for (int i = kBlock * block; i < kBlock * (block + 1); ++i) f.modes[i] = mode;
}

Flight Everything() {
    Flight f;
    const int frames = kBlock * (kModes + 1);
    const double heads[] = {170, 178, 186, 194, 300, 340, 352, 4};
    f.modes.resize(frames);
    for (int b = 0; b <= kModes; ++b) Show(f, b, Name(b));
    for (int i = 0; i < frames; ++i) {
        f.heads.push_back(i < 8 ? heads[i] : 10.0 * (i - 7));
        f.marker.push_back(i < frames / 2);
        f.prefixes.push_back(kPrefixes[i % kPrefixes.size()]);
    }
    return f;
}

// The transcript the module would write for it: the marker's pen made
// when the display opens, then each frame's lines.
std::string TranscriptOf(const Flight& f) {
    std::ostringstream out;
    out << "> open mfd 256 256\nCreatePen(0,0,0x00ff00)=pen1\nCreatePen(0,0,0x00cdcd)=pen2\n"
           "CreatePen(1,0,0x00ff00)=pen3\n";
    for (size_t i = 0; i < f.modes.size(); ++i) {
        out << "@ frame " << i << "\n> redraw mfd\n";
        if (f.marker[i]) out << "SelectObject(pen2)\nMoveToEx(127,174)\nLineTo(112,174)\n";
        out << "SetTextColor(0x00cdcd)\n";
        out << "TextOutA(5,16,\"Mode: " << f.modes[i] << "\"," << 6 + f.modes[i].size() << ")\n";
        out << "TextOutA(5,192,\"Head-Brg: " << f.heads[i] << ".13\",16)\n";
        out << "TextOutA(5,224,\"Altitude: 3.39" << f.prefixes[i] << "m\",16)\n";
    }
    return out.str();
}

coverage::Report Check(const Flight& f, long minFrames) {
    std::istringstream in(TranscriptOf(f));
    return coverage::CheckCoverage(in, minFrames);
}

using Lines = std::vector<std::string>;

std::string Step(int frame, int from, int to) {
    return "frame " + std::to_string(frame) + ": the mode line steps from " + Name(from) + " to " +
           Name(to) + ", which the D key does not do";
}

const std::string kBackStep = "the D key's step from " + Name(kModes - 1) + " back to " + Name(0);
const long kFrames = kBlock * (kModes + 1);

TEST(FlightCoverageChecks, AFlightThatShowsEverythingPasses) {
    const coverage::Report report = Check(Everything(), kFrames);
    EXPECT_EQ(report.missing, Lines{});
    EXPECT_EQ(report.wrong, Lines{});
    EXPECT_EQ(coverage::Summary(report), std::to_string(kFrames) + " frames, the marker in " +
                                             std::to_string(kFrames / 2) + ", modes " +
                                             std::to_string(kModes) + ", altitude prefixes 17");
}

TEST(FlightCoverageChecks, NameEachPlantedFault) {
    struct Row {
        const char* what;
        Flight flight;
        long minFrames;
        Lines missing, wrong;
    };
    std::vector<Row> rows;
    auto add = [&rows](const char* what, const std::function<void(Flight&)>& plant, long minFrames,
                       Lines missing, Lines wrong) {
        Flight f = Everything();
        plant(f);
        rows.push_back({what, f, minFrames, missing, wrong});
    };
    add("too few frames", [](Flight&) {}, kFrames + 1, {"frames (" + std::to_string(kFrames) + ")"},
        {});
    // The last mode left out: the one before it shows twice as long.
    add("a mode never shown", [](Flight& f) { Show(f, kModes - 1, Name(kModes - 2)); }, kFrames,
        {"mode " + Name(kModes - 1), kBackStep}, {Step(kBlock * kModes, kModes - 2, 0)});
    // The cycle backwards: every step is one the D key does not make.
    Lines backwards;
    for (int b = 1; b <= kModes; ++b)
        backwards.push_back(Step(kBlock * b, kModes - b + 1, kModes - b));
    add(
        "the modes against the D key's order",
        [](Flight& f) {
            for (int b = 0; b <= kModes; ++b) Show(f, b, Name(kModes - b));
        },
        kFrames, {kBackStep}, backwards);
    add("never back at the first mode", [](Flight& f) { Show(f, kModes, Name(kModes - 1)); },
        kFrames, {kBackStep}, {});
    add("a mode line naming no mode", [](Flight& f) { f.modes[3] = "Nadir Up"; }, kFrames, {},
        {"frame 3: the mode line names \"Nadir Up\", no mode of the module's table"});
    add("the marker never drawn", [](Flight& f) { f.marker.assign(f.marker.size(), false); },
        kFrames, {"the marker drawn"}, {});
    add("the marker always drawn", [](Flight& f) { f.marker.assign(f.marker.size(), true); },
        kFrames, {"the marker not drawn"}, {});
    add("no head bearing through 0/360",
        [](Flight& f) {
            for (size_t i = 7; i < f.heads.size(); ++i) f.heads[i] = 353;
        },
        kFrames, {"a head bearing through 0/360"}, {});
    add("no head bearing through 180", [](Flight& f) { f.heads[0] = 181, f.heads[1] = 183; },
        kFrames, {"a head bearing through 180"}, {});
    add("an altitude prefix missing", [](Flight& f) { f.prefixes[16] = "Z"; }, kFrames,
        {"altitude prefix 'Y'"}, {});
    add("the micro prefix missing", [](Flight& f) { f.prefixes[6] = "n"; }, kFrames,
        {"altitude prefix '\\xb5'"}, {});
    for (const Row& row : rows) {
        const coverage::Report report = Check(row.flight, row.minFrames);
        EXPECT_EQ(report.missing, row.missing) << row.what;
        EXPECT_EQ(report.wrong, row.wrong) << row.what;
    }
}

// A damaged transcript that ends inside a readout's escape: the readout is
// counted with what is there, and nothing past the line's end is read.
TEST(FlightCoverageChecks, AReadoutCutInsideItsEscapeIsReadToTheLinesEndOnly) {
    std::istringstream in(
        "> open mfd 256 256\n@ frame 0\n"
        "TextOutA(5,224,\"Altitude: 1234567890123456.39\\");
    const coverage::Report report = coverage::CheckCoverage(in, 1);
    EXPECT_EQ(report.prefixes, 1u);
    EXPECT_EQ(coverage::Summary(report), "1 frames, the marker in 0, modes 0, altitude prefixes 1");
}

TEST(FlightCoverageChecks, TheMissingLineNamesEachInTurn) {
    coverage::Report report;
    EXPECT_EQ(coverage::MissingLine(report), "");
    report.missing = {"mode Head Up"};
    EXPECT_EQ(coverage::MissingLine(report), "missing: mode Head Up");
    report.missing.push_back("the marker drawn");
    report.missing.push_back("altitude prefix 'Y'");
    EXPECT_EQ(coverage::MissingLine(report),
              "missing: mode Head Up, the marker drawn, altitude prefix 'Y'");
}

}  // namespace

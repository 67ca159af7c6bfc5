// The frames' manifest names the mode and the altitude the module drew:
// the host reads them back from the mode line and the altitude readout of
// each saved frame's redraw.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "display/DisplayMode.h"
#include "standins/common/GdiCalls.h"
#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/FlightPlayer.h"

namespace {

// The recording host with the stand-in's manifest: one line a saved frame.
class ManifestHost : public NativeScenarioHost {
  public:
    ManifestHost(std::ostream& out, std::ostream& notes) : NativeScenarioHost(out, notes) {}

    void FrameSaved(const char* file, double time, const char* mode, double pitchDegrees,
                    const char* altitude) override {
        char line[128];
        std::snprintf(line, sizeof line, "%s %.2f %s %.2f %s", file, time, mode, pitchDegrees,
                      altitude);
        manifest.push_back(line);
    }

    // A host that shows a blank display: the module is never asked to draw.
    void Redraw(int slot, MFD* mfd, bool framed) override {
        if (draws) NativeScenarioHost::Redraw(slot, mfd, framed);
    }

    std::vector<std::string> manifest;
    bool draws = true;
};

struct Flown {
    bool played;
    bool failed;
    std::vector<std::string> manifest;
    std::string notes;
};

Flown Fly(const char* flight, bool draws = true) {
    recording::Reset();
    std::vector<char> text(flight, flight + std::char_traits<char>::length(flight) + 1);
    auto plan = std::make_unique<FlightPlan>();
    char problem[kFlightProblemSize] = "";
    EXPECT_TRUE(FlightRead(*plan, text.data(), "test.flight", problem, sizeof problem)) << problem;
    std::ostringstream out, notes;
    ManifestHost host(out, notes);
    host.draws = draws;
    FlightPlayer player(host, *plan);
    const bool played = player.Play(1);
    host.Flush();
    return {played, host.Failed(), host.manifest, notes.str()};
}

TEST(FlightManifest, NamesTheModeAndAltitudeEachFrameDrew) {
    // D steps the mode; a button press steps it as D does, a release not.
    const Flown flown =
        Fly("flight\nrate 1\nend 4\nat 0 state pitch=75 altitude=47.361\nat 1 key 0x20\n"
            "at 2 button 1 1\nat 3 button 1 0\nat 4 key 0x20\nat 4 state altitude=12345\n");
    EXPECT_TRUE(flown.played);
    EXPECT_FALSE(flown.failed) << flown.notes;
    // The name the module draws after that many steps: the table's order,
    // from its last row back to its first.
    const auto after = [](int steps) -> std::string {
        return kDisplayModes[steps % kDisplayModeCount].name;
    };
    EXPECT_EQ(flown.manifest, (std::vector<std::string>{
                                  "frame-000000 0.00 " + after(0) + " 75.00 47.36 m",
                                  "frame-000001 1.00 " + after(1) + " 75.00 3.12km",
                                  "frame-000002 2.00 " + after(2) + " 75.00 6.20km",
                                  "frame-000003 3.00 " + after(2) + " 75.00 9.27km",
                                  "frame-000004 4.00 " + after(3) + " 75.00 12.35km",
                              }));
}

// A frame without a mode line has no mode to name: the run fails.
TEST(FlightManifest, AFrameWithoutAModeLineFailsTheRun) {
    const Flown flown = Fly("flight\nend 0\nat 0 state pitch=80\n", false);
    EXPECT_TRUE(flown.failed);
    EXPECT_EQ(flown.manifest, std::vector<std::string>{"frame-000000 0.00 ? 80.00 ?"});
    EXPECT_EQ(flown.notes,
              "check frame-000000 shows the display's mode line: FAILED\n"
              "check frame-000000 shows the display's altitude: FAILED\n");
}

// What the host keeps of the texts the module draws while it watches: the
// last one that starts with the prefix, as long as the module's count.
TEST(DrawnText, KeepsTheLastTextWithThePrefixSinceTheWatchBegan) {
    recording::Reset();
    HDC dc = recording::NewDeviceContext();
    WatchDrawnText("Mode: ");
    EXPECT_EQ(WatchedDrawnText(), nullptr);
    RecordedTextOutA(dc, 5, 16, "Mode: Head Up", 13);
    RecordedTextOutA(dc, 5, 160, "Target:   0.00", 14);
    EXPECT_STREQ(WatchedDrawnText(), "Mode: Head Up");
    // The count ends the text, not its terminator.
    RecordedTextOutA(dc, 5, 16, "Mode: North Up, and more", 14);
    EXPECT_STREQ(WatchedDrawnText(), "Mode: North Up");
    // Cut inside the prefix, or no text at all: not a mode line.
    RecordedTextOutA(dc, 5, 16, "Mode: Heading Up", 5);
    RecordedTextOutA(dc, 5, 16, "Mode: Heading Up", -1);
    EXPECT_STREQ(WatchedDrawnText(), "Mode: North Up");

    // A text longer than a transcript line is kept as far as a line holds.
    WatchDrawnText("Mode: ");
    EXPECT_EQ(WatchedDrawnText(), nullptr);
    const std::string longest = "Mode: " + std::string(kCallLineSize, 'x');
    RecordedTextOutA(dc, 5, 16, longest.c_str(), static_cast<int>(longest.size()));
    EXPECT_EQ(std::string(WatchedDrawnText()), longest.substr(0, kCallLineSize - 1));

    WatchDrawnText(nullptr);
    RecordedTextOutA(dc, 5, 16, "Mode: Head Up", 13);
    EXPECT_EQ(WatchedDrawnText(), nullptr);
}

// Two watches keep their own texts: the mode line and the altitude of one
// redraw.
TEST(DrawnText, EachWatchKeepsItsOwnPrefix) {
    recording::Reset();
    HDC dc = recording::NewDeviceContext();
    WatchDrawnText("Mode: ", 0);
    WatchDrawnText("Altitude: ", 1);
    RecordedTextOutA(dc, 5, 16, "Mode: Head Up", 13);
    RecordedTextOutA(dc, 5, 224, "Altitude: 12.35km", 17);
    EXPECT_STREQ(WatchedDrawnText(0), "Mode: Head Up");
    EXPECT_STREQ(WatchedDrawnText(1), "Altitude: 12.35km");
    // A slot that does not exist watches nothing and holds nothing.
    WatchDrawnText("Mode: ", kDrawnTextWatches);
    EXPECT_EQ(WatchedDrawnText(kDrawnTextWatches), nullptr);
    EXPECT_EQ(WatchedDrawnText(-1), nullptr);
    WatchDrawnText(nullptr, 0);
    WatchDrawnText(nullptr, 1);
}

}  // namespace

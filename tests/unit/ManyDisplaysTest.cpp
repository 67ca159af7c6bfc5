// Many displays open at once, as a cockpit full of screens has them: each
// keeps its own mode and target and draws at its own size, and closing some
// of them, in any order, disturbs none of the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/VantrelMFD.h"
#include "module/MsgProc.h"
#include "standins/recording/RecordingHost.h"

namespace {

using Lines = std::vector<std::string>;

struct SizeRow {
    unsigned w, h;
    const char* outerRing;  // the first ring of a redraw
};
const SizeRow kSizes[] = {
    {256, 256, "AngleArc(128,128,115,0,360)"}, {300, 200, "AngleArc(150,100,90,0,360)"},
    {255, 255, "AngleArc(127,127,114,0,360)"}, {100, 400, "AngleArc(50,200,45,0,360)"},
    {0, 0, "AngleArc(0,0,0,0,360)"},           {65535, 65535, "AngleArc(32767,32767,29490,0,360)"},
};
const char* const kModeTexts[] = {"Mode: North Up", "Mode: Head Up", "Mode: Heading Up"};

struct Open {
    MFD* mfd;
    const char* outerRing;
    const char* mode;
    std::string target;  // the target readout's text
    InputBox box;
};

// What one redraw of the display drew: its first ring and the texts of its
// mode and target readouts.
struct Drawn {
    std::string outerRing, mode, target;
};

std::string Quoted(const std::string& line) {
    const size_t first = line.find('"');
    return line.substr(first + 1, line.rfind('"') - first - 1);
}

Drawn Redraw(MFD* mfd) {
    recording::ClearCalls();
    mfd->Update(recording::NewDeviceContext());
    Drawn drawn;
    for (const std::string& line : recording::Calls()) {
        if (line.rfind("AngleArc(", 0) == 0 && drawn.outerRing.empty()) drawn.outerRing = line;
        if (line.rfind("TextOutA(", 0) != 0) continue;
        const std::string text = Quoted(line);
        if (text.rfind("Mode: ", 0) == 0) drawn.mode = text;
        if (text.rfind("Target: ", 0) == 0) drawn.target = text;
    }
    return drawn;
}

void ExpectShowsItsOwn(const Open& display) {
    const Drawn drawn = Redraw(display.mfd);
    EXPECT_EQ(drawn.outerRing, display.outerRing);
    EXPECT_EQ(drawn.mode, display.mode);
    EXPECT_EQ(drawn.target, display.target);
}

MFD* OpenDisplay(unsigned w, unsigned h) {
    return reinterpret_cast<MFD*>(
        MsgProc(1, 0, w | h << 16, reinterpret_cast<LPARAM>(recording::FocusVessel())));
}

class ManyDisplays : public ::testing::Test {
  protected:
    void SetUp() override {
        recording::Reset();
        // Display i: its size from the table, i % 3 steps of the mode and a
        // target of 15 i degrees.
        for (int i = 0; i < kCount; ++i) {
            const SizeRow& size = kSizes[i % 6];
            MFD* mfd = OpenDisplay(size.w, size.h);
            ASSERT_NE(mfd, nullptr);
            for (int step = 0; step < i % 3; ++step) mfd->ConsumeKeyBuffered(0x20);
            ASSERT_TRUE(mfd->ConsumeButton(0, 1));
            ASSERT_TRUE(recording::TypeEntry(std::to_string(15 * i).c_str()));
            displays.push_back(Open{mfd, size.outerRing, kModeTexts[i % 3],
                                    "Target:   " + std::to_string(15 * i) + ".00",
                                    recording::LastInputBox()});
        }
    }
    void TearDown() override {
        for (const Open& display : displays) delete display.mfd;
        EXPECT_EQ(recording::LiveAllocations(), 0);
        EXPECT_EQ(recording::LivePenCount(), 0);
        EXPECT_EQ(recording::Faults(), Lines{});
    }

    static constexpr int kCount = 24;
    std::vector<Open> displays;
};

TEST_F(ManyDisplays, EachShowsItsOwnModeTargetAndSize) {
    // Redrawn out of the order they were opened in.
    for (int i = 0; i < kCount; ++i) {
        SCOPED_TRACE(i * 7 % kCount);
        ExpectShowsItsOwn(displays[i * 7 % kCount]);
    }
}

TEST_F(ManyDisplays, ClosingSomeLeavesTheOthersAsTheyWere) {
    // Every third display closes, back to front; their boxes then answer.
    std::vector<InputBox> closedBoxes;
    for (int i = kCount - 1; i >= 0; --i) {
        if (i % 3 != 1) continue;
        closedBoxes.push_back(displays[i].box);
        delete displays[i].mfd;
        displays.erase(displays.begin() + i);
    }
    for (const InputBox& box : closedBoxes) {
        char entry[] = "90";
        EXPECT_FALSE(box.callback(nullptr, entry, box.userData));
    }
    EXPECT_EQ(recording::LiveAllocations(), static_cast<int>(displays.size()));
    for (const Open& display : displays) {
        SCOPED_TRACE(display.target);
        ExpectShowsItsOwn(display);
    }
}

// A display opened in the block of one that closed starts afresh, and the
// closed one's box does not reach it.
TEST_F(ManyDisplays, ADisplayInAClosedOnesBlockStartsAfresh) {
    Open& closing = displays[5];  // heading-up, 75 degrees
    const InputBox staleBox = closing.box;
    recording::ReuseNextFreedBlock();
    delete closing.mfd;
    closing.mfd = OpenDisplay(256, 256);
    ASSERT_EQ(static_cast<void*>(closing.mfd), staleBox.userData) << "the block was not reused";
    closing.outerRing = kSizes[0].outerRing;
    closing.mode = kModeTexts[0];
    closing.target = "Target:   0.00";

    char entry[] = "90";
    EXPECT_FALSE(staleBox.callback(nullptr, entry, staleBox.userData));
    for (const Open& display : displays) {
        SCOPED_TRACE(display.target);
        ExpectShowsItsOwn(display);
    }
}

}  // namespace

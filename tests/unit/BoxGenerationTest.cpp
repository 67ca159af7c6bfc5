// The host's two generations of input box, with a callback of the test's
// own: the released box beeps and stays open on a refused entry and asks
// the same callback again; the current dialog closes on any Enter; a click
// in the simulation window drops the released box's text.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "standins/common/HostCore.h"
#include "standins/recording/RecordingHost.h"

namespace {

struct Answer {
    std::string text;
    void* userData;
};

std::vector<Answer> answers;
std::deque<bool> replies;  // what the callback answers, in turn

bool Callback(void*, char* text, void* userData) {
    answers.push_back(Answer{text, userData});
    const bool reply = replies.front();
    replies.pop_front();
    return reply;
}

char title[] = "Set Target Bearing";
int display = 0;

class BoxGenerations : public ::testing::Test {
  protected:
    void SetUp() override {
        recording::Reset();
        answers.clear();
        replies.clear();
    }
    void Open(BoxGeneration generation) {
        SetBoxGeneration(generation);
        oapiOpenInputBox(title, Callback, nullptr, 6, &display);
    }
};

// The host's source: in the released hosts, if the callback returns false
// the host beeps and the box stays open, with the text still in it, so the
// pilot can edit and press Enter again, which calls the same callback with
// the same user data; if it returns true the box closes.
TEST_F(BoxGenerations, ReleasedBoxStaysOpenAfterARefusalAndAsksTheSameCallbackAgain) {
    Open(BoxGeneration::Released);
    replies = {false, false, true};
    EXPECT_FALSE(TypeIntoBox("400"));
    EXPECT_TRUE(HostBox().open);
    EXPECT_STREQ(HostBox().field, "400");

    const BoxEnter again = PressEnter();
    EXPECT_TRUE(again.called);
    EXPECT_FALSE(again.accepted);
    EXPECT_TRUE(again.staysOpen);

    EXPECT_TRUE(TypeIntoBox("75"));
    EXPECT_FALSE(HostBox().open);
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0].text, "400");
    EXPECT_EQ(answers[1].text, "400");
    EXPECT_EQ(answers[2].text, "75");
    for (const Answer& answer : answers) EXPECT_EQ(answer.userData, &display);

    // Closed: Enter calls nothing.
    EXPECT_FALSE(PressEnter().called);
    EXPECT_EQ(answers.size(), 3u);
}

// The host's source: in current builds, Enter or OK calls the callback and
// closes the dialog whatever it answers.
TEST_F(BoxGenerations, CurrentBoxClosesOnAnyEnter) {
    Open(BoxGeneration::Current);
    replies = {false};
    const BoxEnter enter = (TypeIntoField("400"), PressEnter());
    EXPECT_TRUE(enter.called);
    EXPECT_FALSE(enter.accepted);
    EXPECT_FALSE(enter.staysOpen);
    EXPECT_FALSE(HostBox().open);
    EXPECT_FALSE(PressEnter().called);
    EXPECT_EQ(answers.size(), 1u);
}

// The host's source: Esc closes the released box without calling the
// callback; Esc or Cancel closes the current dialog without a call.
TEST_F(BoxGenerations, EscClosesEitherBoxWithoutACall) {
    for (BoxGeneration generation : {BoxGeneration::Released, BoxGeneration::Current}) {
        Open(generation);
        TypeIntoField("90");
        EXPECT_TRUE(CancelBox());
        EXPECT_FALSE(CancelBox());
        EXPECT_FALSE(PressEnter().called);
    }
    EXPECT_TRUE(answers.empty());
}

struct TypingRow {
    const char* name;
    BoxGeneration generation;
    std::string typed;
    std::string field;
    std::string assumed = "";  // what the field took on the harness's assumption
};

TEST_F(BoxGenerations, EachBoxTakesWhatItHolds) {
    const std::string digits300(300, '7');
    const TypingRow rows[] = {
        // The host's source: the released box holds up to 256 characters.
        {"released, longest", BoxGeneration::Released, std::string(256, '7'),
         std::string(256, '7')},
        {"released, one more", BoxGeneration::Released, std::string(257, '7'),
         std::string(256, '7')},
        {"released, 300", BoxGeneration::Released, digits300, std::string(256, '7')},
        // The host's source: the current dialog has a 127-character limit.
        {"current, longest", BoxGeneration::Current, std::string(127, '7'), std::string(127, '7')},
        {"current, one more", BoxGeneration::Current, std::string(128, '7'), std::string(127, '7')},
        // The host's source: the released box takes printable ASCII and
        // space (nothing else can be typed).
        {"released, tab", BoxGeneration::Released, "7\t5", "75"},
        {"released, degree sign", BoxGeneration::Released, "45\xb0", "45"},
        {"released, space and tilde", BoxGeneration::Released, " 4~", " 4~"},
        {"released, delete", BoxGeneration::Released,
         "4\x7f"
         "5",
         "45"},
        // Assumed: the host's source gives the dialog's length alone; the
        // transcript marks what it takes beyond printable ASCII.
        {"current, tab", BoxGeneration::Current, "7\t5", "7\t5", "\t"},
        {"current, degree sign", BoxGeneration::Current, "45\xb0", "45\xb0", "\xb0"},
        {"current, three beyond its length", BoxGeneration::Current,
         std::string(125, '7') + "\t\x01\xb0\xff", std::string(125, '7') + "\t\x01", "\t\x01"},
    };
    for (const TypingRow& row : rows) {
        Open(row.generation);
        const BoxTyping typing = TypeIntoField(row.typed.c_str());
        EXPECT_TRUE(typing.open) << row.name;
        EXPECT_EQ(typing.typed, static_cast<int>(row.typed.size())) << row.name;
        EXPECT_EQ(typing.taken, static_cast<int>(row.field.size())) << row.name;
        EXPECT_EQ(std::string(HostBox().field), row.field) << row.name;
        EXPECT_EQ(typing.assumed, static_cast<int>(row.assumed.size())) << row.name;
        EXPECT_EQ(std::string(typing.assumedTaken), row.assumed) << row.name;
        replies = {true};
        EXPECT_TRUE(PressEnter().accepted) << row.name;
        ASSERT_FALSE(answers.empty());
        EXPECT_EQ(answers.back().text, row.field) << row.name;
    }
}

TEST_F(BoxGenerations, NothingToTypeIntoWhenNoBoxIsOpen) {
    const BoxTyping typing = TypeIntoField("90");
    EXPECT_FALSE(typing.open);
    EXPECT_FALSE(TypeIntoBox("90"));
    EXPECT_TRUE(answers.empty());
}

struct ClickRow {
    const char* name;
    BoxGeneration generation;
    bool boxOpen;  // a box was opened, and "90" typed into it
    BoxClick click;
    bool openAfter;
};

// A click in the simulation window: the released box closes with its text
// dropped, and the next Enter finds nothing; the current dialog, a window
// of its own, stays open with its text and still answers Enter.  Neither
// calls the callback on the click.
TEST_F(BoxGenerations, AClickInTheSimulationWindow) {
    const ClickRow rows[] = {
        // The host's source: in the released hosts a left or right mouse
        // click anywhere in the simulation window closes the box without
        // calling the callback: the typed text is dropped.
        {"released, open", BoxGeneration::Released, true, BoxClick::Dropped, false},
        // Assumed: the host's source does not say what a click does to the
        // current builds' dialog (BoxClickAssumed, and the transcript's mark).
        {"current, open", BoxGeneration::Current, true, BoxClick::StaysOpen, true},
        {"released, nothing open", BoxGeneration::Released, false, BoxClick::NothingOpen, false},
        {"current, nothing open", BoxGeneration::Current, false, BoxClick::NothingOpen, false},
    };
    for (const ClickRow& row : rows) {
        recording::Reset();
        answers.clear();
        if (row.boxOpen) {
            Open(row.generation);
            TypeIntoField("90");
        } else {
            SetBoxGeneration(row.generation);
        }
        EXPECT_EQ(ClickInSimulationWindow(), row.click) << row.name;
        EXPECT_EQ(BoxClickAssumed(row.click), row.click == BoxClick::StaysOpen) << row.name;
        EXPECT_TRUE(answers.empty()) << row.name;
        EXPECT_EQ(HostBox().open, row.openAfter) << row.name;
        replies = {true};
        const BoxEnter enter = PressEnter();
        EXPECT_EQ(enter.called, row.openAfter) << row.name;
        if (row.openAfter) {
            ASSERT_EQ(answers.size(), 1u) << row.name;
            EXPECT_EQ(answers[0].text, "90") << row.name;
            EXPECT_EQ(answers[0].userData, &display) << row.name;
        }
        EXPECT_FALSE(HostBox().open) << row.name;
        replies.clear();
    }
}

TEST(BoxGenerationNames, ReadAndWritten) {
    BoxGeneration generation = BoxGeneration::Current;
    EXPECT_TRUE(BoxGenerationFromName("released", &generation));
    EXPECT_EQ(generation, BoxGeneration::Released);
    EXPECT_TRUE(BoxGenerationFromName("current", &generation));
    EXPECT_EQ(generation, BoxGeneration::Current);
    EXPECT_FALSE(BoxGenerationFromName("2016", &generation));
    EXPECT_STREQ(BoxGenerationName(BoxGeneration::Released), "released");
    EXPECT_STREQ(BoxGenerationName(BoxGeneration::Current), "current");
    // A fresh host has the current builds' box: the harness's choice, for
    // the scenarios written before the released box was modelled.
    recording::Reset();
    EXPECT_EQ(CurrentBoxGeneration(), BoxGeneration::Current);
}

}  // namespace

// What the front ends play, chosen once from the play options and the
// scenario file's text: which kind, under what name, and what is refused;
// then the choice played on the recording host.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/WhatToPlay.h"
#include "tests/unit/ModeChoices.h"

namespace {

// The tests rely on the opening line: this text is expected to be chosen as a script, and the two
// below, which open with "flight", as flights.
constexpr char kScript[] = "load\nopen mfd 64 64\nredraw mfd\nclose mfd\nunload\n";
// Its own display is 64 x 48, so a test that gives a size can tell the option's figures from the
// file's. Its end at 0.08 is expected to give three frames.
constexpr char kFlight[] = "flight\ndisplay 64 48\nend 0.08\nat 0 state pitch=80\n";
// The bad value stands on the third line, and the refusals expected below name that line: adding a
// line above it changes them.
constexpr char kBadFlight[] = "flight\nend 1\nat 0 state pitch=abc\n";

// One choice and what came with it. The chosen text still points into the Case that made it, so
// that Case must outlive this.
struct Chosen {
    PlayChoice choice;
    std::string problem;
    std::unique_ptr<WhatToPlay> what;
};

// The text is copied: the choice may change it, and points into it.
struct Case {
    PlayOptions options;
    // Holds the terminating NUL as well, so its size is one more than the text's length.
    std::vector<char> text;
    // Tells an empty text from none: With("") holds one NUL and passes a pointer with length 0,
    // while a Case without text passes nullptr.
    bool hasText = false;
    const char* name = nullptr;

    // Calls the chooser as a front end would. The length leaves out the closing NUL, so a Case
    // with hasText set must hold at least that one byte, or size() - 1 would wrap round.
    Chosen Choose() {
        Chosen chosen{PlayChoice::Ready, "", std::make_unique<WhatToPlay>()};
        char problem[kFlightProblemSize] = "";
        chosen.choice = ChooseWhatToPlay(options, hasText ? text.data() : nullptr,
                                         hasText ? text.size() - 1 : 0, name, *chosen.what, problem,
                                         sizeof problem);
        // Copied into the string because the buffer ends with this call.
        chosen.problem = problem;
        return chosen;
    }
};

// strlen stops at the first NUL, so a text with a NUL inside it cannot be made here; nulFile below
// fills its vector by hand.
Case With(const char* text) {
    Case c;
    c.text.assign(text, text + strlen(text) + 1);
    c.hasText = true;
    return c;
}

TEST(WhatToPlay, ChoosesTheKindAndItsName) {
    struct Row {
        const char* what;
        Case in;
        PlayKind kind;
        const char* name;
        // Compared for flights only; the zeros in the other rows are placeholders.
        DWORD width, height;  // a flight's display
        long frames;          // a flight's
    };
    Case none;
    Case showcase;
    showcase.options.flight = "showcase";
    Case words;
    const char* pitch[] = {"pitch=75", "mode=head-up"};
    words.options.stateWords[0] = pitch[0], words.options.stateWords[1] = pitch[1];
    words.options.stateCount = 2;
    // Copied before the size is set, so that words keeps none and still shows the default 256 x
    // 256.
    Case sizedWords = words;
    sizedWords.options.width = 300, sizedWords.options.height = 200;
    Case script = With(kScript);
    script.options.scenario = "a.scn";
    Case flight = With(kFlight);
    flight.options.scenario = "f.flt";
    Case sizedFlight = flight;
    sizedFlight.options.width = 80, sizedFlight.options.height = 60;
    // Names its text through name and gives no scenario option; script above does the reverse, and
    // unnamed below has neither and falls back to "the scenario".
    Case page = With(kScript);
    page.name = "the page's scenario";
    Case unnamed = With(kScript);
    // An empty file is an empty script, not the built-in flight.
    Case empty = With("");
    empty.options.scenario = "empty.scn";
    Case host;
    host.options.hostScenario = "h.scn";
    // With both files given, the kind comes from the host scenario, but the name and the text are
    // the script's.
    Case hostScript = With(kScript);
    hostScript.options.hostScenario = "h.scn";
    hostScript.options.scenario = "a.scn";
    hostScript.options.width = 100, hostScript.options.height = 80;

    Row rows[] = {
        {"nothing: the default flight", none, PlayKind::Flight, "the coverage flight", 256, 256,
         10501},
        {"--flight", showcase, PlayKind::Flight, "the showcase ascent", 256, 256, 13251},
        {"state words", words, PlayKind::Flight, "the command line", 256, 256, 1},
        {"state words and --size", sizedWords, PlayKind::Flight, "the command line", 300, 200, 1},
        {"a script file", script, PlayKind::Script, "a.scn", 0, 0, 0},
        {"a flight file", flight, PlayKind::Flight, "f.flt", 64, 48, 3},
        {"a flight file and --size", sizedFlight, PlayKind::Flight, "f.flt", 80, 60, 3},
        {"the page's text", page, PlayKind::Script, "the page's scenario", 0, 0, 0},
        {"a text of no file", unnamed, PlayKind::Script, "the scenario", 0, 0, 0},
        {"an empty file", empty, PlayKind::Script, "empty.scn", 0, 0, 0},
        {"a host scenario alone", host, PlayKind::HostScenario, "the scenario", 0, 0, 0},
        {"a host scenario and a script", hostScript, PlayKind::HostScenario, "a.scn", 0, 0, 0},
    };
    // Taken by reference, and not const, because Choose hands out the row's own text for the
    // chooser to change.
    for (Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Chosen chosen = row.in.Choose();
        // A refused choice ends the whole test here, since the checks below read a choice that
        // must be complete; the later rows are then not tried.
        ASSERT_EQ(chosen.choice, PlayChoice::Ready) << chosen.problem;
        const WhatToPlay& what = *chosen.what;
        EXPECT_EQ(what.kind, row.kind);
        EXPECT_STREQ(what.name, row.name);
        // The order of the branches matters: flights are judged by their plan, then a script with
        // or without a host scenario by its text, which leaves only the host scenario alone to
        // have none.
        if (row.kind == PlayKind::Flight) {
            EXPECT_EQ(what.plan.width, row.width);
            EXPECT_EQ(what.plan.height, row.height);
            EXPECT_EQ(FlightFrameCount(what.plan), row.frames);
        } else if (row.in.hasText) {
            // The script plays from the front end's own text.
            EXPECT_EQ(what.text, row.in.text.data());
        } else {
            EXPECT_EQ(what.text, nullptr);
        }
    }
    // The size given with a host scenario is expected in the choice's own width and height, not in
    // a flight's plan.
    const Chosen sized = hostScript.Choose();
    EXPECT_STREQ(sized.what->hostScenario, "h.scn");
    EXPECT_EQ(sized.what->width, 100u);
    EXPECT_EQ(sized.what->height, 80u);
}

TEST(WhatToPlay, RefusesWhatTheOptionsDoNotFit) {
    struct Row {
        Case in;
        PlayChoice choice;
        // The whole message for WrongCommandLine, but only its beginning for WrongText.
        const char* problem;
    };
    Case sizedScript = With(kScript);
    sizedScript.options.scenario = "a.scn";
    sizedScript.options.width = 300, sizedScript.options.height = 200;
    Case hostFlight = With(kFlight);
    hostFlight.options.scenario = "f.flt";
    hostFlight.options.hostScenario = "h.scn";
    Case badMode;
    const char* sideways = "mode=sideways";
    badMode.options.stateWords[0] = sideways;
    badMode.options.stateCount = 1;
    Case badWord;
    const char* pitch = "pitch=abc";
    badWord.options.stateWords[0] = pitch;
    badWord.options.stateCount = 1;
    Case badFile = With(kBadFlight);
    badFile.options.scenario = "bad.flt";
    Case badPage = With(kBadFlight);
    badPage.name = "the page's scenario";
    Case noSuchFlight;
    noSuchFlight.options.flight = "glider";
    // A text with a byte the language does not hold is refused whole,
    // whatever it is: a script cut at its NUL would play short and pass.
    const char nulScript[] = "load\nopen mfd 64 64\0\nclose mfd\nunload\n";
    Case nulFile;
    nulFile.text.assign(nulScript, nulScript + sizeof nulScript);
    nulFile.hasText = true;
    nulFile.options.scenario = "nul.scn";
    // The host scenario must not change the answer: the NUL is still reported as the text's fault,
    // unlike hostFlight, which is the command line's.
    Case nulAfterHost = nulFile;
    nulAfterHost.options.hostScenario = "h.scn";
    // The literal is split after the mark because a hex escape takes in all the hex digits that
    // follow it, and the f of "flight" is one.
    Case bomFlight = With(
        "\xef\xbb\xbf"
        "flight\nend 1\nat 0 state pitch=80\n");
    bomFlight.options.scenario = "bom.flt";

    // Kept in a named string because the row holds only its c_str().
    const std::string badModeProblem =
        "the command line: mode is " + modechoices::Words() + ", not \"sideways\"";
    const Row rows[] = {
        {sizedScript, PlayChoice::WrongCommandLine, "--size is for flights"},
        {hostFlight, PlayChoice::WrongCommandLine, "--host-scenario takes a script, not a flight"},
        {badMode, PlayChoice::WrongCommandLine, badModeProblem.c_str()},
        {noSuchFlight, PlayChoice::WrongCommandLine, "no such built-in flight"},
        // The words' flight is built as data: a bad value is the command
        // line's, named by its key; a file's fault names its file and line
        // 3, where the state is.
        {badWord, PlayChoice::WrongCommandLine, "the command line: pitch: not a number \"abc\""},
        {badFile, PlayChoice::WrongText, "bad.flt:3: "},
        {badPage, PlayChoice::WrongText, "the page's scenario:3: "},
        {nulFile, PlayChoice::WrongText, "nul.scn:2: a NUL byte at column 15: "},
        {nulAfterHost, PlayChoice::WrongText, "nul.scn:2: a NUL byte at column 15: "},
        {bomFlight, PlayChoice::WrongText, "bom.flt:1: a UTF-8 byte-order mark "},
    };
    // Copied, because the rows are const and Choose is not.
    for (Row row : rows) {
        const Chosen chosen = row.in.Choose();
        EXPECT_EQ(chosen.choice, row.choice) << row.problem;
        // rfind from position 0 can match only at the very start, so a result of 0 means that the
        // message begins with the expected words.
        if (row.choice == PlayChoice::WrongText)
            EXPECT_EQ(chosen.problem.rfind(row.problem, 0), 0u) << chosen.problem;
        else
            EXPECT_EQ(chosen.problem, row.problem);
    }
}

struct Played {
    WhatWasPlayed played;
    std::string transcript;
};

// Chooses, then plays the choice on a freshly reset recorder. The Case comes by reference and so
// outlives the play, which reads the script from its text.
Played Play(Case& in, long frameEvery = 0) {
    Chosen chosen = in.Choose();
    // An EXPECT, since an ASSERT cannot return from a function that gives a value; after a refusal
    // the play still goes on.
    EXPECT_EQ(chosen.choice, PlayChoice::Ready) << chosen.problem;
    recording::Reset();
    std::ostringstream out, notes;
    NativeScenarioHost host(out, notes);
    Played result{PlayWhatToPlay(host, *chosen.what, frameEvery), ""};
    // Flushed before the stream is read, so that the transcript does not miss lines the host may
    // still hold.
    host.Flush();
    result.transcript = out.str();
    return result;
}

// The newline ties the match to the end of a line: "@ frame 2" does not match "@ frame 20". The
// start is not tied.
bool Holds(const std::string& text, const std::string& line) {
    return text.find(line + "\n") != std::string::npos;
}

// The host scenario's displays are 256 pixels a side unless --size says
// otherwise, and the step says which.
TEST(WhatToPlay, PlaysAHostScenarioAtTheDefaultSideOrTheGivenSize) {
    const std::string path = testing::TempDir() + "what-to-play-host.scn";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is played.
    std::ofstream(path, std::ios::binary) << "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n";
    Case host;
    host.options.hostScenario = path.c_str();
    const Played alone = Play(host);
    EXPECT_TRUE(alone.played.played);
    EXPECT_TRUE(Holds(alone.transcript, "> hostscenario \"" + path + "\" 256 256"));
    EXPECT_TRUE(Holds(alone.transcript, "< MsgProc(1,256x256,focusvessel)=left"));
    EXPECT_TRUE(Holds(alone.transcript, "> frame left left"));

    // The script opens no display: it uses the "left" one that the host scenario's Left block
    // brings up. With a script given, the frame step seen above is expected to be absent.
    Case sized = With("redraw left\nclose left\nunload\n");
    sized.options.hostScenario = path.c_str();
    sized.options.width = 100, sized.options.height = 80;
    const Played script = Play(sized);
    EXPECT_TRUE(script.played.played);
    EXPECT_TRUE(Holds(script.transcript, "> hostscenario \"" + path + "\" 100 80"));
    EXPECT_TRUE(Holds(script.transcript, "< MsgProc(1,100x80,focusvessel)=left"));
    EXPECT_FALSE(Holds(script.transcript, "> frame left left"));
}

TEST(WhatToPlay, PlaysAFlightAtItsSizeAndAScriptWithItsFaults) {
    Case flight = With(kFlight);
    flight.options.scenario = "f.flt";
    flight.options.width = 80, flight.options.height = 60;
    const Played flown = Play(flight);
    EXPECT_TRUE(flown.played.played);
    EXPECT_TRUE(Holds(flown.transcript, "> open mfd 80 60"));
    // Three frames numbered from 0, so 2 is the last.
    EXPECT_TRUE(Holds(flown.transcript, "@ frame 2"));
    EXPECT_FALSE(Holds(flown.transcript, "@ frame 3"));

    // An object that is no pen, deleted on purpose: the one fault the
    // script made deliberately.
    Case script = With("load\nopen mfd 64 64\ngdi delete bogus\nclose mfd\nunload\n");
    const Played faulty = Play(script);
    EXPECT_TRUE(faulty.played.played);
    EXPECT_EQ(faulty.played.deliberateFaults, 1);

    // Play still expects Ready here: an unknown command does not stop the choice, and only the
    // playing fails.
    Case wrong = With("load\nbogus command\n");
    EXPECT_FALSE(Play(wrong).played.played);
}

}  // namespace

// The transcript checks on transcripts made up here, cut from what the
// builds write: the transcripts as written pass, and each fault a check is
// for fails it with words that name the fault.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tests/e2e/TranscriptChecks.h"

namespace {

using transcriptchecks::Build;
using transcriptchecks::HostScenarioStep;
using transcriptchecks::HostScenarioStepProblems;
using transcriptchecks::SameButForProblems;
using Lines = std::vector<std::string>;

// Serves both as a line of the transcript and as a note to look for; the check compares whole
// lines, so the two must stay identical.
const char kOpensLeft[] =
    "+ Left (line 24): mode \"Vantrel\" opens as left, in the generic cockpit";
const char kSurface[] =
    "+ Right (line 29): TYPE \"Surface\" is one of the host's own modes, not the module's";
// The "+ " at the start matters: where no display opens, a step line that starts otherwise is a
// problem.
const char kMisspelt[] =
    "+ Left (line 5): no module registered the mode \"Vantrell\": the display stays off";

// The shipped host scenario file opened natively: the left display opens,
// then it is redrawn.
Lines Opened() {
    // Tests move and insert lines by index, so a line added here shifts what they plant. The step
    // is indexes 3 to 10: MsgProc(4) is at 4, MsgProc(1) at 7, ReadStatus at 9 and the note
    // kSurface at 10. The "> redraw left" at 11 ends it.
    return {
        "> load",
        "oapiRegisterMFDMode(\"Vantrel\",3)=1",
        "> hostscenario \"Lift-off from pad 39B.scn\" 256 256",
        kOpensLeft,
        "< MsgProc(4,hostdata,0)=0",
        "MFD::MFD(256,256,focusvessel)",
        "CreatePen(0,0,0x00ff00)=pen1",
        "< MsgProc(1,256x256,focusvessel)=left",
        "+ left is a live block of the module's heap",
        "< left.ReadStatus(scenariofile)",
        kSurface,
        "> redraw left",
        "+ the generic cockpit frames left: Rectangle(0,0,256,256)",
        "Title(\"Vantrel\")",
        "TextOutA(5,16,\"Mode: North Up\",14)",
        "> unload",
    };
}

HostScenarioStep OpensLeft() {
    HostScenarioStep step;
    step.note = kSurface;
    step.opens = "left";
    step.size = "256x256";
    // Both lines come after "> redraw left", outside the step; they pass because drawn lines are
    // sought in the whole transcript.
    step.drawn = {"+ the generic cockpit frames left: Rectangle(0,0,256,256)",
                  "TextOutA(5,16,\"Mode: North Up\",14)"};
    return step;
}

// A file whose only display names a mode no module registered.
Lines StaysOff() {
    // The step is index 3 alone. A line inserted at 4 still falls in it, ahead of "> unload"; one
    // inserted at 2 lands before the step begins.
    return {
        "> load",
        "oapiRegisterMFDMode(\"Vantrel\",3)=1",
        "> hostscenario \"misspelt-name.scn\" 256 256",
        kMisspelt,
        "> unload",
        "oapiUnregisterMFDMode(1)",
    };
}

HostScenarioStep NoneOpens() {
    // Leaving `opens` empty selects the check's other branch, where the step may only note and no
    // line of the transcript may call the module.
    HostScenarioStep step;
    step.note = kMisspelt;
    return step;
}

void ReplaceLine(Lines& lines, const std::string& old, const std::string& by) {
    const auto at = std::find(lines.begin(), lines.end(), old);
    // Stops this helper before it writes through end(). ASSERT_NE needs a function that returns
    // void, which is why the lines are changed in place.
    ASSERT_NE(at, lines.end()) << old;
    *at = by;
}

void MoveLine(Lines& lines, const std::string& line, size_t to) {
    const auto at = std::find(lines.begin(), lines.end(), line);
    ASSERT_NE(at, lines.end()) << line;
    lines.erase(at);
    // `to` counts after the line has been taken out: moving index 9 to 12 in Opened() puts the
    // line behind the one that was at 12, not before it.
    lines.insert(lines.begin() + to, line);
}

// Problems can run over several lines, so a rule after each shows where it ends.
std::string Joined(const Lines& problems) {
    std::string all;
    for (const std::string& problem : problems) all += problem + "\n---\n";
    return all;
}

TEST(HostScenarioStepCheck, TheStepsAsWrittenPass) {
    EXPECT_EQ(HostScenarioStepProblems(Opened(), OpensLeft()), Lines{});
    EXPECT_EQ(HostScenarioStepProblems(StaysOff(), NoneOpens()), Lines{});
    // The same step with its first line as the note instead of its last: the note may stand
    // anywhere in the step.
    HostScenarioStep opens_note = OpensLeft();
    opens_note.note = kOpensLeft;
    EXPECT_EQ(HostScenarioStepProblems(Opened(), opens_note), Lines{});
}

// Each row spoils one thing in a passing pair of transcript and step, then expects the exact list
// of problems. A fault that goes unnoticed, is reported twice or sets off an unrelated check fails
// the row alike.
TEST(HostScenarioStepCheck, EachFaultIsNamed) {
    struct Row {
        const char* fault;
        // Gets both sides, since some faults are planted in the transcript and others by expecting
        // something else of an unchanged one.
        std::function<void(Lines&, HostScenarioStep&)> plant;
        // The problems, whole and in their order.
        Lines problems;
    };
    const std::string lacks_note = std::string("The step lacks the line: ") + kSurface;
    // In the order rows the line is still in the step, only too early. With ReadStatus moved to 5
    // it stands between MsgProc(4) and MsgProc(1); the search goes on from MsgProc(1) and misses
    // it. As each call still occurs once, no call beyond the opening is reported. Moved to 12,
    // past the next command, a line has left the step altogether. A changed size or display fails
    // twice over: the expected call is missing, and the one made is surplus.
    const Row rows[] = {
        {"the note missing",
         [](Lines& t, HostScenarioStep&) { ReplaceLine(t, kSurface, "+ Right (line 29): off"); },
         {lacks_note}},
        {"the note only after the step",
         [](Lines& t, HostScenarioStep&) { MoveLine(t, kSurface, 12); },
         {lacks_note}},
        {"the note as part of a longer line",
         [](Lines& t, HostScenarioStep&) {
             // The wanted note is still there as the start of a line, which must not count.
             ReplaceLine(t, kSurface, std::string(kSurface) + " (twice)");
         },
         {lacks_note}},
        {"no step at all",
         [](Lines& t, HostScenarioStep&) {
             // The step's lines all remain, but with no "> hostscenario " line ahead of them none
             // belongs to a step. So the note and all three calls are missing, while the drawn
             // lines are still found.
             ReplaceLine(t, "> hostscenario \"Lift-off from pad 39B.scn\" 256 256",
                         "> open left 256 256");
         },
         {"The transcript has no \"> hostscenario\" step", lacks_note,
          "The step lacks, after the lines before it: < MsgProc(4,hostdata,0)=0",
          "The step lacks, after the lines before it: < MsgProc(1,256x256,focusvessel)=left",
          "The step lacks, after the lines before it: < left.ReadStatus(scenariofile)"}},
        {"MsgProc(1) before MsgProc(4)",
         [](Lines& t, HostScenarioStep&) {
             // Index 4 is just ahead of MsgProc(4), which moves to 5. The search for MsgProc(1)
             // starts after that and fails; ReadStatus is then sought from the same place and
             // found, so only one line is named.
             MoveLine(t, "< MsgProc(1,256x256,focusvessel)=left", 4);
         },
         {"The step lacks, after the lines before it: < MsgProc(1,256x256,focusvessel)=left"}},
        {"ReadStatus before MsgProc(1)",
         [](Lines& t, HostScenarioStep&) { MoveLine(t, "< left.ReadStatus(scenariofile)", 5); },
         {"The step lacks, after the lines before it: < left.ReadStatus(scenariofile)"}},
        {"ReadStatus before MsgProc(4)",
         [](Lines& t, HostScenarioStep&) { MoveLine(t, "< left.ReadStatus(scenariofile)", 3); },
         {"The step lacks, after the lines before it: < left.ReadStatus(scenariofile)"}},
        {"ReadStatus only after the step",
         [](Lines& t, HostScenarioStep&) { MoveLine(t, "< left.ReadStatus(scenariofile)", 12); },
         {"The step lacks, after the lines before it: < left.ReadStatus(scenariofile)"}},
        {"the display opened at another size",
         [](Lines&, HostScenarioStep& s) { s.size = "300x200"; },
         {"The step lacks, after the lines before it: < MsgProc(1,300x200,focusvessel)=left",
          "The step calls the module beyond opening left: < MsgProc(1,256x256,focusvessel)=left"}},
        {"another display opened",
         [](Lines&, HostScenarioStep& s) { s.opens = "right"; },
         {"The step lacks, after the lines before it: < MsgProc(1,256x256,focusvessel)=right",
          "The step lacks, after the lines before it: < right.ReadStatus(scenariofile)",
          "The step calls the module beyond opening right: < MsgProc(1,256x256,focusvessel)=left",
          "The step calls the module beyond opening right: < left.ReadStatus(scenariofile)"}},
        {"the display's ReadStatus twice",
         [](Lines& t, HostScenarioStep&) {
             // Index 10 is right after the first ReadStatus and still in the step. The order check
             // is content with the first; the second is caught because each call may be made only
             // once.
             t.insert(t.begin() + 10, "< left.ReadStatus(scenariofile)");
         },
         {"The step calls the module beyond opening left: < left.ReadStatus(scenariofile)"}},
        {"a drawn line missing",
         [](Lines& t, HostScenarioStep&) {
             ReplaceLine(t, "TextOutA(5,16,\"Mode: North Up\",14)",
                         "TextOutA(5,16,\"Mode: Head Up\",13)");
         },
         {"The transcript lacks the line: TextOutA(5,16,\"Mode: North Up\",14)"}},
        {"a drawn line with its end cut",
         [](Lines& t, HostScenarioStep&) {
             // What is left is a beginning of the wanted line, so a check that accepted a partial
             // match would miss this.
             ReplaceLine(t, "+ the generic cockpit frames left: Rectangle(0,0,256,256)",
                         "+ the generic cockpit frames left: Rectangle(0,0");
         },
         {"The transcript lacks the line: + the generic cockpit frames left: "
          "Rectangle(0,0,256,256)"}},
    };
    for (const Row& row : rows) {
        // Fresh copies for each row, so that no planted fault carries over to the next.
        Lines transcript = Opened();
        HostScenarioStep step = OpensLeft();
        row.plant(transcript, step);
        EXPECT_EQ(HostScenarioStepProblems(transcript, step), row.problems) << row.fault;
    }
}

// A file like the shipped one: the right display names the Shuttle's own
// ascent autopilot, which the host draws; the module is called for the
// left display alone.
const char kAutopilot[] =
    "+ Right (line 35): mode \"AscentAP\" is the Atlantis's own (its ascent autopilot), no "
    "module's: the host draws it, and the module is not called";

// The left display opens as usual in every row, and the planted lines come on top of it. They must
// be reported even where they repeat a call that was due once for the left display.
TEST(HostScenarioStepCheck, AVesselModesDisplayCallsNoModule) {
    struct Row {
        const char* fault;
        Lines planted;  // after the vessel mode's note
        Lines problems;
    };
    const std::string beyond = "The step calls the module beyond opening left: ";
    // Only "< " lines are calls into the module, so the planted "MFD::MFD" and "+ " lines bring no
    // problem of their own. The planted MsgProc(4) is word for word the left display's, and is
    // surplus because that one was already counted.
    const Row rows[] = {
        {"as written", {}, {}},
        {"the right display opened through the module",
         {"< MsgProc(4,hostdata,0)=0", "MFD::MFD(256,256,focusvessel)",
          "< MsgProc(1,256x256,focusvessel)=right", "+ right is a live block of the module's heap",
          "< right.ReadStatus(scenariofile)"},
         {beyond + "< MsgProc(4,hostdata,0)=0", beyond + "< MsgProc(1,256x256,focusvessel)=right",
          beyond + "< right.ReadStatus(scenariofile)"}},
        {"the module asked, and declining",
         {"< MsgProc(4,hostdata,0)=0", "< MsgProc(1,256x256,focusvessel)=0"},
         {beyond + "< MsgProc(4,hostdata,0)=0", beyond + "< MsgProc(1,256x256,focusvessel)=0"}},
        {"a ReadStatus for it",
         {"< right.ReadStatus(scenariofile)"},
         {beyond + "< right.ReadStatus(scenariofile)"}},
    };
    for (const Row& row : rows) {
        Lines transcript = Opened();
        ReplaceLine(transcript, kSurface, kAutopilot);
        const auto note = std::find(transcript.begin(), transcript.end(), kAutopilot);
        // Right after the note is still inside the step, ahead of "> redraw left". The empty row
        // inserts nothing.
        transcript.insert(note + 1, row.planted.begin(), row.planted.end());
        HostScenarioStep step = OpensLeft();
        step.note = kAutopilot;
        EXPECT_EQ(HostScenarioStepProblems(transcript, step), row.problems) << row.fault;
    }
}

TEST(HostScenarioStepCheck, EachCallWhereNoneWasDueIsNamed) {
    struct Row {
        const char* fault;
        std::function<void(Lines&)> plant;
        Lines problems;
    };
    // Two checks overlap here: one on the step's lines, which must start with "+ ", and one on the
    // whole transcript, which must hold no MsgProc or ReadStatus. A call inside the step breaks
    // both and is named twice; the log line breaks only the first, and a call before or after the
    // step only the second.
    const Row rows[] = {
        {"the note missing",
         [](Lines& t) { ReplaceLine(t, kMisspelt, "+ Left (line 5): opens as left"); },
         {std::string("The step lacks the line: ") + kMisspelt}},
        {"a call in the step",
         [](Lines& t) { t.insert(t.begin() + 4, "< MsgProc(4,hostdata,0)=0"); },
         {"The step should only note, and wrote: < MsgProc(4,hostdata,0)=0",
          "No call into the module was due, and there was: < MsgProc(4,hostdata,0)=0"}},
        {"a line of the host's log in the step",
         [](Lines& t) { t.insert(t.begin() + 4, "log: left opened"); },
         {"The step should only note, and wrote: log: left opened"}},
        {"a MsgProc after the step",
         [](Lines& t) { t.push_back("< MsgProc(1,256x256,focusvessel)=left"); },
         {"No call into the module was due, and there was: < MsgProc(1,256x256,focusvessel)=left"}},
        {"a ReadStatus before the step",
         [](Lines& t) { t.insert(t.begin() + 2, "< left.ReadStatus(scenariofile)"); },
         {"No call into the module was due, and there was: < left.ReadStatus(scenariofile)"}},
    };
    for (const Row& row : rows) {
        Lines transcript = StaysOff();
        row.plant(transcript);
        EXPECT_EQ(HostScenarioStepProblems(transcript, NoneOpens()), row.problems) << row.fault;
    }
}

// A NaN with its sign set, then minus infinity, as glibc writes them (the
// native transcript) and as msvcrt does (-1.#J for both).
const char kNative[] =
    "> focus pitch=-nan altitude=-nan\n"
    "> redraw a\n"
    "TextOutA(5,176,\"Pitch:    -nan\",14)\n"
    "TextOutA(5,224,\"Altitude: -nan m\",16)\n"
    "> focus pitch=-inf altitude=1\n"
    "> redraw a\n"
    "TextOutA(5,176,\"Pitch:    -inf\",14)\n"
    "TextOutA(5,224,\"Altitude: 1.00 m\",16)\n";
// The "> " lines match native's, "-nan" and "-inf" included; only the drawn texts differ, and with
// them their lengths: "Pitch:    -nan" has 14 characters, "Pitch:    -1.#J" has 15.
const char kMsvcrt[] =
    "> focus pitch=-nan altitude=-nan\n"
    "> redraw a\n"
    "TextOutA(5,176,\"Pitch:    -1.#J\",15)\n"
    "TextOutA(5,224,\"Altitude: -1.#J m\",17)\n"
    "> focus pitch=-inf altitude=1\n"
    "> redraw a\n"
    "TextOutA(5,176,\"Pitch:    -1.#J\",15)\n"
    "TextOutA(5,224,\"Altitude: 1.00 m\",16)\n";
// Whole calls, not just the values, because the length at the end changes with the value. This
// also keeps the "-nan" of the "> focus" line from being taken for a drawn one.
const Lines kNativeTexts = {"TextOutA(5,176,\"Pitch:    -nan\",14)",
                            "TextOutA(5,224,\"Altitude: -nan m\",16)",
                            "TextOutA(5,176,\"Pitch:    -inf\",14)"};
const Lines kMsvcrtTexts = {"TextOutA(5,176,\"Pitch:    -1.#J\",15)",
                            "TextOutA(5,224,\"Altitude: -1.#J m\",17)",
                            "TextOutA(5,176,\"Pitch:    -1.#J\",15)"};

// Changes the first match only; to reach a later one, `old` must take in enough of what follows
// it, as the row does that runs on into "Altitude: 1.00".
std::string Replaced(std::string text, const std::string& old, const std::string& by) {
    const size_t at = text.find(old);
    EXPECT_NE(at, std::string::npos) << old;
    // EXPECT_NE does not stop the function, which returns a value and so cannot use ASSERT_NE; a
    // text not found is left as it was.
    if (at != std::string::npos) text.replace(at, old.size(), by);
    return text;
}

// In the tie both lines have 17 characters, so the value alone can be swapped and the length stays
// right.
TEST(SameButForCheck, TheBuildsAsWrittenPass) {
    // The page writes as glibc does: its texts are native's.
    EXPECT_EQ(SameButForProblems(kNative, kNativeTexts,
                                 {{"win32", kMsvcrt, kMsvcrtTexts},
                                  {"win64", kMsvcrt, kMsvcrtTexts},
                                  {"web", kNative, kNativeTexts}}),
              Lines{});
    // Texts that are part of a line: a tie at two decimals.
    EXPECT_EQ(
        SameButForProblems("TextOutA(5,224,\"Altitude: 94.12km\",17)\n", {"94.12km"},
                           {{"win32", "TextOutA(5,224,\"Altitude: 94.13km\",17)\n", {"94.13km"}}}),
        Lines{});
}

// A build whose own texts cannot all be put back is not compared line by line, so those rows
// expect no difference as well. A missing native text does not stop the comparison, hence the two
// problems in the first row.
TEST(SameButForCheck, EachFaultIsNamed) {
    struct Row {
        const char* fault;
        std::string native;
        Lines native_texts;
        std::string transcript;
        Lines own_texts;
        Lines problems;
    };
    const std::string beyond =
        "win32 differs from native beyond its runtime's texts:\n"
        "win32 with its runtime's texts as native differs from native (recording host) first at ";
    const Row rows[] = {
        {"a native text missing",
         Replaced(kNative, "Altitude: -nan m", "Altitude: nan m"),
         kNativeTexts,
         kMsvcrt,
         kMsvcrtTexts,
         {"the native transcript lacks TextOutA(5,224,\"Altitude: -nan m\",16)",
          beyond + "line 4:\n"
                   "  native (recording host): \"TextOutA(5,224,\"Altitude: nan m\",16)\"\n"
                   "  win32 with its runtime's texts as native: "
                   "\"TextOutA(5,224,\"Altitude: -nan m\",16)\""}},
        {"a runtime text missing",
         kNative,
         kNativeTexts,
         Replaced(kMsvcrt, "Altitude: -1.#J m\",17", "Altitude: -nan m\",16"),
         kMsvcrtTexts,
         {"the win32 transcript lacks TextOutA(5,224,\"Altitude: -1.#J m\",17) (after the texts "
          "before it)"}},
        {"the runtime texts out of order",
         kNative,
         kNativeTexts,
         kMsvcrt,
         {kMsvcrtTexts[1], kMsvcrtTexts[0], kMsvcrtTexts[2]},
         {"the win32 transcript lacks TextOutA(5,176,\"Pitch:    -1.#J\",15) (after the texts "
          "before it)"}},
        {"the text for two values written for one alone",
         kNative,
         kNativeTexts,
         Replaced(kMsvcrt, "Pitch:    -1.#J\",15)\nTextOutA(5,224,\"Altitude: 1.00",
                  "Pitch:    -inf\",14)\nTextOutA(5,224,\"Altitude: 1.00"),
         kMsvcrtTexts,
         {"the win32 transcript lacks TextOutA(5,176,\"Pitch:    -1.#J\",15) (after the texts "
          "before it)"}},
        {"the text for two values paired the other way round",
         kNative,
         {kNativeTexts[2], kNativeTexts[1], kNativeTexts[0]},
         kMsvcrt,
         kMsvcrtTexts,
         {beyond + "line 3:\n"
                   "  native (recording host): \"TextOutA(5,176,\"Pitch:    -nan\",14)\"\n"
                   "  win32 with its runtime's texts as native: "
                   "\"TextOutA(5,176,\"Pitch:    -inf\",14)\""}},
        {"fewer texts of its own than native ones",
         kNative,
         kNativeTexts,
         kMsvcrt,
         {kMsvcrtTexts[0], kMsvcrtTexts[1]},
         {"win32: 2 texts of its own for 3 native ones"}},
        {"a difference beyond the runtime's texts",
         kNative,
         kNativeTexts,
         Replaced(kMsvcrt, "Altitude: 1.00 m", "Altitude: 1.01 m"),
         kMsvcrtTexts,
         {beyond + "line 8:\n"
                   "  native (recording host): \"TextOutA(5,224,\"Altitude: 1.00 m\",16)\"\n"
                   "  win32 with its runtime's texts as native: "
                   "\"TextOutA(5,224,\"Altitude: 1.01 m\",16)\""}},
        {"a line more",
         kNative,
         kNativeTexts,
         std::string(kMsvcrt) + "> unload\n",
         kMsvcrtTexts,
         {beyond + "line 9:\n"
                   "  native (recording host): (the transcript ends before this line)\n"
                   "  win32 with its runtime's texts as native: \"> unload\""}},
        {"an empty text",
         kNative,
         {"", kNativeTexts[1], kNativeTexts[2]},
         kMsvcrt,
         {"", kMsvcrtTexts[1], kMsvcrtTexts[2]},
         {"an empty native text, which every transcript holds", "win32: an empty text of its own"}},
    };
    for (const Row& row : rows) {
        // The label is fixed, as the expected problems spell out "win32".
        const Lines problems = SameButForProblems(row.native, row.native_texts,
                                                  {{"win32", row.transcript, row.own_texts}});
        EXPECT_EQ(problems, row.problems) << row.fault << ":\n" << Joined(problems);
    }
}

}  // namespace

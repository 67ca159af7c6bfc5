// The case of a row of the host scenario table:
//
//   host-scenario NAME
//
// plays the row on every build given and compares; then holds the first
// build's transcript to the row (vantrel_check_transcript's
// host-scenario-step, TranscriptChecks.h) and each stand-in's frame of the
// display that opens to the row's pixels (vantrel_frames png).
#include "tests/e2e/HostScenarios.h"

#include <filesystem>
#include <fstream>

#include "tests/e2e/Case.h"
#include "tests/e2e/TranscriptChecks.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {

const char kShippedScenario[] = VANTREL_SHIPPED_SCENARIO_IN_SOURCE;

namespace {

const char kHostScenarios[] = "tests/e2e/host-scenarios/";

const std::string kOpensLeft =
    "+ Left (line 32): mode \"Vantrel\" opens as left, in the generic cockpit";
// The right display names the Shuttle's own ascent autopilot: the host
// draws it, and the module is not called.
const std::string kAtlantisOwn =
    "is the Atlantis's own (its ascent autopilot), no module's: the host draws it, and the "
    "module is not called";
const std::string kAutopilotRight = "+ Right (line 37): mode \"AscentAP\" " + kAtlantisOwn;
const std::string kTitle = "Title(\"Vantrel\")";
const std::string kNorthUp = "TextOutA(5,16,\"Mode: North Up\",14)";
const std::string kFramed = "+ the generic cockpit frames left: Rectangle(0,0";
// A vessel's own mode, which no module draws: found in any case and
// trimmed; off where the harness does not know the focus vessel's own
// modes, which it marks as assumed.
const std::string kAutopilotOff = "no module registered the mode \"AscentAP\", and";
const std::string kStaysOff = "the display stays off (assumed: the host's source does not say)";
// Scripts that go with a host scenario file: one after it, driving its
// display by name, and one that opens the file without loading the module.
const char kDriveLeft[] = "key left 0x20\nredraw left\nclose left\nunload\n";
const char kNotLoaded[] = "hostscenario \"{file}\"\n";

std::string Folder(const char* file) { return std::string(kHostScenarios) + file; }

std::string WithFile(const std::string& text, const std::string& file) {
    std::string with = text;
    for (size_t at; (at = with.find("{file}")) != std::string::npos;) with.replace(at, 6, file);
    return with;
}

// A row of the file of host-scenarios/ named after it, given with
// --host-scenario: one that opens nothing, and one that opens the left
// display at 256x256.
HostScenarioRow OpensNothing(const char* name, const std::string& note) {
    return {name, true, "", nullptr, nullptr, nullptr, note, {}, {}};
}
HostScenarioRow OpensLeft(const char* name, const std::string& note) {
    return {name, true, "", nullptr, nullptr, "left", note, {kTitle, kNorthUp}, {}};
}

}  // namespace

const std::vector<HostScenarioRow>& HostScenarioRows() {
    static const std::vector<HostScenarioRow> rows = {
        {"shipped",
         true,
         kShippedScenario,
         nullptr,
         nullptr,
         "left",
         kAutopilotRight,
         {kOpensLeft, kFramed + ",256,256)", kTitle, kNorthUp},
         {"0,0=00ff00", "255,0=00ff00", "0,255=00ff00", "255,255=00ff00", "1,1=000000"}},
        {"shipped_300x200",
         true,
         kShippedScenario,
         nullptr,
         "300x200",
         "left",
         kOpensLeft,
         {kFramed + ",300,200)"},
         {"0,0=00ff00", "299,0=00ff00", "0,199=00ff00", "299,199=00ff00", "1,1=000000"}},
        {"shipped_driven_by_name",
         true,
         kShippedScenario,
         kDriveLeft,
         nullptr,
         "left",
         kOpensLeft,
         {"TextOutA(5,16,\"Mode: Head Up\",13)"},
         {}},
        OpensLeft("lower_case_name",
                  "+ Left (line 5): mode \"vantrel\" opens as left, in the generic cockpit"),
        OpensLeft("blanks_around_name",
                  "+ Left (line 5): mode \"Vantrel\" opens as left, in the generic cockpit"),
        OpensNothing(
            "misspelt_name",
            "+ Left (line 5): no module registered the mode \"Vantrell\": the display stays off"),
        {"module_not_loaded",
         false,
         kShippedScenario,
         kNotLoaded,
         nullptr,
         nullptr,
         "+ Left (line 32): no module registered the mode \"Vantrel\": the display stays off",
         {kAutopilotRight},
         {}},
        OpensNothing(
            "mode_not_next",
            "+ Left (line 5): TYPE User with no MODE line right after it: the display stays off"),
        OpensNothing("vessel_mode_lower_case",
                     "+ Right (line 10): mode \"ascentap\" " + kAtlantisOwn),
        OpensNothing("vessel_mode_blanks", "+ Right (line 9): mode \"AscentAP\" " + kAtlantisOwn),
        OpensNothing("vessel_mode_other_class",
                     "+ Right (line 10): " + kAutopilotOff +
                         " the focus vessel \"GL-01\" is of class \"DeltaGlider\", whose own "
                         "modes are not known here: " +
                         kStaysOff),
        OpensNothing("vessel_mode_no_focus",
                     "+ Right (line 6): " + kAutopilotOff +
                         " the file names no focus vessel (no BEGIN_FOCUS): " + kStaysOff),
        OpensNothing(
            "vessel_mode_focus_not_in_ships",
            "+ Right (line 10): " + kAutopilotOff +
                " the focus vessel \"Endeavour\" has no block in BEGIN_SHIPS: " + kStaysOff),
    };
    return rows;
}

std::string HostScenarioFile(const HostScenarioRow& row) {
    if (*row.file != '\0') return row.file;
    std::string name = row.name;
    for (char& c : name)
        if (c == '_') c = '-';
    return Folder((name + ".scn").c_str());
}

Verdict HostScenarioCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const HostScenarioRow* row = nullptr;
    for (const HostScenarioRow& each : HostScenarioRows())
        if (args.size() == 1 && args[0] == each.name) row = &each;
    if (row == nullptr) {
        verdict.problems.push_back(
            "no row of the host scenario table (tests/e2e/HostScenarios.cpp) is named " +
            (args.empty() ? std::string("(nothing)") : args[0]) +
            ": a file of host-scenarios/ needs one, saying what it must show");
        return verdict;
    }
    const std::string file = context.Source(HostScenarioFile(*row));
    std::string text;
    if (!transcripts::ReadFile(file, text)) {
        verdict.unusable = "cannot read " + file;
        return verdict;
    }
    PlayOn play;
    if (row->size != nullptr) play.args = {"--size", row->size};
    if (row->option) play.args.insert(play.args.end(), {"--host-scenario", file});
    if (row->script != nullptr) {
        const std::string script = context.work + "/script.scn";
        std::ofstream(script, std::ios::binary) << WithFile(row->script, file);
        play.args.push_back(script);
    }
    play.folder = context.work;
    play.stem = row->name;
    std::vector<const Build*> builds;
    for (const Build& build : context.builds.builds) builds.push_back(&build);
    // The stand-ins save the frame of each display that opens, each into
    // the case's frames-BUILD.
    const std::string frames = context.work + "/frames";
    std::vector<Played> played;
    for (const Build* build : builds) {
        PlayOn on = play;
        on.framesDir = build->Standin() ? frames + "-" + build->name : "";
        if (!on.framesDir.empty()) std::filesystem::create_directories(on.framesDir);
        const std::vector<Played> one = PlayEverywhere(context, verdict, {build}, on);
        played.insert(played.end(), one.begin(), one.end());
    }
    Compare(played, verdict);

    transcriptchecks::HostScenarioStep step;
    step.note = row->note;
    step.opens = row->opens != nullptr ? row->opens : "";
    step.size = row->opens == nullptr ? "" : row->size != nullptr ? row->size : "256x256";
    step.drawn = row->drawn;
    const std::vector<std::string> problems =
        transcriptchecks::HostScenarioStepProblems(transcripts::Lines(played[0].transcript), step);
    verdict.Add(problems);
    if (problems.empty())
        verdict.said.push_back(
            "the step notes \"" + step.note + "\", " +
            (step.opens.empty() ? "nothing opens" : step.opens + " opens at " + step.size) +
            ", and the transcript holds " + std::to_string(step.drawn.size()) + " lines drawn");
    for (const Played& each : played) {
        if (row->pixels.empty() || !each.build->Standin()) continue;
        const std::string frame = frames + "-" + each.build->name + "/" + row->opens;
        std::vector<std::string> command = {context.Tool("frames"), "png", frame + ".bmp",
                                            frame + ".png"};
        command.insert(command.end(), row->pixels.begin(), row->pixels.end());
        const Helper checked = RunHelper(context, "pixels-" + each.build->name, command);
        if (!checked.ended.Exited(0))
            verdict.problems.push_back("the " + each.build->label + " frame " + frame +
                                       ".bmp (vantrel_frames " + checked.ended.text +
                                       "): " + checked.said);
    }
    return verdict;
}

}  // namespace e2e

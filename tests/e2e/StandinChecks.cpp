// The case of the stand-in's own checks:
//
//   standin-checks
//
// plays the scenario of two displays (scenarios/two-displays.scn) and every
// scenario of standin-only/ (which only a real loader plays: reload.scn
// loads the DLL a second time) on each stand-in given, holds their checks
// to the lists below, and compares the two editions' transcripts of each
// scenario that only the stand-in plays.
#include "tests/e2e/StandinChecks.h"

#include <algorithm>
#include <filesystem>

#include "tests/e2e/Case.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

const char* const kEveryEdition[] = {
    "check the module's entry point hands its handle to InitLib: ok",
    "check every gdi32 import of the module is recorded: ok",
    "check InitModule registers a mode while the module loads: ok",
    "check MsgProc answers 0 to message 4: ok",
    "check the instance MsgProc answered for display 0 is a live block of the module's heap: ok",
    "check the instance MsgProc answered for display 1 is a live block of the module's heap: ok",
    "check display 0 keeps the base's W, H, cw, ch, pV and host pointer: ok",
    "check display 1 keeps the base's W, H, cw, ch, pV and host pointer: ok",
    "check dynamic_cast of display 0 to the newer base is null: ok",
    "check dynamic_cast of display 1 to the newer base is null: ok",
    "check the module gave back every block it took (0 live): ok",
    "check the module freed only blocks it had taken (0 stray frees): ok",
    "check unloading unregisters the mode with the id registration gave (1): ok",
    "check unloading unregisters the mode with the id registration gave (2): ok",
    "check no GDI faults (0 seen, 0 of them the scenario's own): ok",
};
// The notes are wanted like the checks; the two editions differ in the offsets they name: 24, 12
// and 16 on x86, 32, 16 and 20 on x64.
const char* const kX86[] = {
    "check the module's runtime allocator is served through the host's ledger: ok",
    "note the host wrote offsets 24, 12 and 16 of the new display again",
};
const char* const kX64[] = {
    "check a heap above 4 GiB for the module's allocations: ok",
    "check the module's runtime allocator is served from above 4 GiB: ok",
    "check no write past the end of a block of the high heap: ok",
    "note the host wrote offsets 32, 16 and 20 of the new display again",
};

}  // namespace

std::vector<std::string> StandinChecksWanted(const std::string& edition) {
    std::vector<std::string> wanted(std::begin(kEveryEdition), std::end(kEveryEdition));
    if (edition == "x86") wanted.insert(wanted.end(), std::begin(kX86), std::end(kX86));
    if (edition == "x64") wanted.insert(wanted.end(), std::begin(kX64), std::end(kX64));
    return wanted;
}

// Once in any of the scenarios is enough, and lines beyond the wanted ones are not reported here.
std::vector<std::string> StandinChecksProblems(const std::string& edition,
                                               const std::vector<std::string>& checks) {
    std::vector<std::string> problems;
    for (const std::string& check : StandinChecksWanted(edition))
        if (std::find(checks.begin(), checks.end(), check) == checks.end())
            problems.push_back(edition + ": missing: " + check);
    return problems;
}

// Gathers each edition's checks over all the scenarios first and judges them only at the end; on
// the way it also compares the editions on the scenarios of standin-only/. A wrong call or an
// unreadable folder ends it with unusable set and nothing played.
Verdict StandinChecksCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const std::vector<const Build*> editions = context.builds.Editions();
    if (!args.empty() || editions.empty()) {
        verdict.unusable = "standin-checks takes no words, and a stand-in to play on";
        return verdict;
    }
    std::vector<std::string> scenarios;
    const std::string only = context.Source("tests/e2e/standin-only");
    // With an error code a folder that cannot be opened gives no entries instead of an exception,
    // and the test after the loop reports it.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(only, error))
        if (entry.path().extension() == ".scn") scenarios.push_back(entry.path().string());
    if (error || scenarios.empty()) {
        verdict.unusable = "cannot read " + only + ": no scenario there";
        return verdict;
    }
    // A directory comes in no fixed order; sorting makes every run play and report alike. The two
    // displays' scenario is put in front afterwards, or sorting could move it.
    std::sort(scenarios.begin(), scenarios.end());
    // The two displays' scenario first, then those of standin-only/.
    const std::string twoDisplays = context.Source("tests/e2e/scenarios/two-displays.scn");
    scenarios.insert(scenarios.begin(), twoDisplays);
    // Each stand-in's checks of every scenario, in the order of the editions.
    std::vector<std::vector<std::string>> checks(editions.size());
    for (const std::string& scenario : scenarios) {
        PlayOn play;
        play.args = {scenario};
        play.folder = context.work;
        // The file name without folder and extension, reload for reload.scn; it also marks the
        // scenario's lines in the verdict below.
        play.stem = std::filesystem::path(scenario).stem().string();
        const std::vector<Played> played = PlayEverywhere(context, verdict, editions, play);
        // Entry e of played is taken for edition e, the order in which the editions were passed.
        for (size_t e = 0; e < played.size(); ++e) {
            const std::vector<std::string> lines = transcripts::Lines(played[e].checks);
            checks[e].insert(checks[e].end(), lines.begin(), lines.end());
        }
        // The native runner has no loader: the editions are held to each other.
        if (scenario != twoDisplays) {
            // A verdict of its own, so that the scenario's name can be put before each line before
            // it joins the whole.
            Verdict compared;
            Compare(played, compared);
            for (const std::string& problem : compared.problems)
                verdict.problems.push_back(play.stem + ": " + problem);
            for (const std::string& said : compared.said)
                verdict.said.push_back(play.stem + ": " + said);
        }
    }
    // Only after the last scenario: no single one need show every line, such as the id 2 that
    // takes a second load.
    for (size_t e = 0; e < editions.size(); ++e)
        verdict.Add(StandinChecksProblems(editions[e]->name, checks[e]));
    // Problems from playing and comparing count here too, not just missing checks.
    if (verdict.problems.empty())
        verdict.said.push_back("every check named passed on the " +
                               std::to_string(editions.size()) + " edition(s), and none failed");
    return verdict;
}

}  // namespace e2e

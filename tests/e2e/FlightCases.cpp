// The cases of the built-in flights (10,501 frames and more each), flown
// on the native build against the recording host and on a shipped DLL,
// every call of every frame compared:
//
//   flight coverage|showcase [--box released|current]
//
// and each must show what it is flown for: the coverage flight every mode
// in the D key's order, the marker on and off, both folds of the bearings
// and every prefix in at least 10,000 frames (FlightCoverageChecks.h); the
// showcase ascent the host's Shuttle flown by its own autopilot
// (ShowcaseChecks.h).  The checks read the native transcript, which the
// others must then be.
#include <sstream>

#include "tests/e2e/Case.h"
#include "tests/e2e/FlightCoverageChecks.h"
#include "tests/e2e/ShowcaseChecks.h"

namespace e2e {
namespace {

constexpr long kCoverageFrames = 10000;

// What the flight shows, or where it falls short, from its native transcript.
void CheckFlight(const std::string& flight, const std::string& transcript, Verdict& verdict) {
    std::istringstream in(transcript);
    std::vector<std::string> short_of;
    if (flight == "coverage") {
        const coverage::Report report = coverage::CheckCoverage(in, kCoverageFrames);
        verdict.said.push_back(coverage::Summary(report));
        short_of = report.wrong;
        if (!report.missing.empty()) short_of.push_back(coverage::MissingLine(report));
    } else {
        const showcase::Report report = showcase::CheckShowcase(in, showcase::ShowcaseTruth());
        if (!report.read) short_of.push_back("the transcript holds fewer than two frames");
        const std::vector<std::string> shown = showcase::FaultsShown(report);
        short_of.insert(short_of.end(), shown.begin(), shown.end());
        if (short_of.empty()) verdict.said.push_back(report.summary);
    }
    for (const std::string& problem : short_of)
        verdict.problems.push_back("the " + flight + " flight falls short: " + problem);
}

}  // namespace

Verdict FlightCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const Build* native = context.builds.Find("native");
    const std::vector<const Build*> editions = context.builds.Editions();
    const bool boxed = args.size() == 3 && args[1] == "--box";
    if ((args.size() != 1 && !boxed) || (args[0] != "coverage" && args[0] != "showcase") ||
        native == nullptr || editions.size() != 1) {
        verdict.unusable =
            "flight coverage|showcase [--box B], with the native build and one stand-in";
        return verdict;
    }
    PlayOn play;
    play.args = {"--flight", args[0]};
    if (boxed) play.args.insert(play.args.end(), {"--box", args[2]});
    play.folder = context.work;
    play.stem = args[0];
    play.seconds = 280;
    const std::vector<Played> played =
        PlayEverywhere(context, verdict, {native, editions[0]}, play);
    CheckFlight(args[0], played[0].transcript, verdict);
    Compare(played, verdict);
    return verdict;
}

}  // namespace e2e

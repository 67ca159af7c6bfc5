// The case of a scenario whose readouts the C runtimes write differently:
//
//   runtime-difference SCENARIO
//
// plays it on the native build, every stand-in and the page given, and
// holds each to the native transcript but for its runtime's texts
// (vantrel_check_transcript's same-but-for, TranscriptChecks.h).
#include "tests/e2e/RuntimeDifferences.h"

#include <filesystem>

#include "tests/e2e/Case.h"
#include "tests/e2e/TranscriptChecks.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

// NaN and infinity with %.2lf: the host's runtime writes 1.#R for a NaN,
// -1.#J for a NaN with its sign set, 1.#J and -1.#J for the infinities;
// glibc and musl write nan, -nan, inf and -inf.  The texts are whole
// TextOutA calls, as the texts' lengths differ too.  An infinite altitude
// or vertical speed is held at the largest prefix and reads the same on all.
const std::vector<std::string> kNanNative = {
    R"(TextOutA(5,176,"Pitch:    nan",13))",     R"(TextOutA(5,224,"Altitude: nan m",15))",
    R"(TextOutA(5,240,"V. Speed: nan m/s",17))", R"(TextOutA(5,176,"Pitch:    -nan",14))",
    R"(TextOutA(5,224,"Altitude: -nan m",16))",  R"(TextOutA(5,240,"V. Speed: -nan m/s",18))",
    R"(TextOutA(5,176,"Pitch:    inf",13))",     R"(TextOutA(5,176,"Pitch:    -inf",14))",
};

const RuntimeTexts kRows[] = {
    // A tie at two decimals: the host's runtime rounds it away from zero,
    // glibc and musl to even.
    {"two-decimal-tie.scn",
     {"Altitude: 94.12km", "V. Speed: -2.62 m/s"},
     {"Altitude: 94.13km", "V. Speed: -2.63 m/s"},
     {"Altitude: 94.12km", "V. Speed: -2.62 m/s"}},
    {"nan-and-infinity.scn",
     kNanNative,
     {
         R"(TextOutA(5,176,"Pitch:    1.#R",14))",
         R"(TextOutA(5,224,"Altitude: 1.#R m",16))",
         R"(TextOutA(5,240,"V. Speed: 1.#R m/s",18))",
         R"(TextOutA(5,176,"Pitch:    -1.#J",15))",
         R"(TextOutA(5,224,"Altitude: -1.#J m",17))",
         R"(TextOutA(5,240,"V. Speed: -1.#J m/s",19))",
         R"(TextOutA(5,176,"Pitch:    1.#J",14))",
         R"(TextOutA(5,176,"Pitch:    -1.#J",15))",
     },
     kNanNative},
};

}  // namespace

const RuntimeTexts* RuntimeTextsOf(const std::string& scenario) {
    for (const RuntimeTexts& row : kRows)
        if (scenario == row.scenario) return &row;
    return nullptr;
}

Verdict RuntimeDifferenceCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const Build* native = context.builds.Find("native");
    std::string text;
    if (args.size() != 1 || native == nullptr) {
        verdict.unusable = "runtime-difference SCENARIO, with the native build";
        return verdict;
    }
    const std::string name = std::filesystem::path(args[0]).filename().string();
    const RuntimeTexts* row = RuntimeTextsOf(name);
    if (!transcripts::ReadFile(args[0], text)) {
        verdict.unusable = "cannot read " + args[0];
        return verdict;
    }
    if (row == nullptr) {
        verdict.problems.push_back(name +
                                   " has no row of the texts its builds write their own "
                                   "way (kRows, tests/e2e/RuntimeDifferences.cpp)");
        return verdict;
    }
    std::vector<const Build*> builds;
    for (const Build& build : context.builds.builds) builds.push_back(&build);
    PlayOn play;
    play.args = {args[0]};
    play.folder = context.work;
    play.stem = std::filesystem::path(name).stem().string();
    const std::vector<Played> played = PlayEverywhere(context, verdict, builds, play);
    std::vector<transcriptchecks::Build> others;
    const Played* first = nullptr;
    for (const Played& each : played) {
        if (each.build == native) {
            first = &each;
            continue;
        }
        others.push_back({each.build->label, each.transcript,
                          each.build->Standin()                   ? row->runtime
                          : each.build->kind == Build::Kind::Page ? row->web
                                                                  : row->native});
    }
    const std::vector<std::string> problems =
        transcriptchecks::SameButForProblems(first->transcript, row->native, others);
    verdict.Add(problems);
    if (problems.empty())
        for (const transcriptchecks::Build& other : others)
            verdict.said.push_back(
                other.label + ": " + std::to_string(transcripts::Lines(first->transcript).size()) +
                " lines the same as native once its " + std::to_string(other.own_texts.size()) +
                " texts of its own are put back as native writes them");
    return verdict;
}

}  // namespace e2e

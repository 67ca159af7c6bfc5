// The cases the driver finds, not a list by hand: a case for each file of
// the scenario folders, and the table rows that go with a folder.
//
//   e2e:      scenarios/ and soak/, each file e2e_NAME on the native build and
//             every stand-in, and e2e_NAME_released_box for one that opens
//             the host's box and chooses no generation (the box pick,
//             PlayCase.h); e2e_native_NAME (and its twin) where no stand-in
//             is given;
//             runtime-differs/, each file e2e_NAME (dashes made underscores)
//             with its row of texts; the host scenario table's rows,
//             e2e_host_scenario_ROW, and a failing case for a file of
//             host-scenarios/ that no row names; the frames of
//             scenarios/modes.scn on each stand-in (e2e_frames,
//             e2e_frames_win64) and each frame the two agree on
//             (e2e_frames_agree_WORD, from the scenario's "frame" lines).
//   browser:  scenarios/ and soak/ on the recording host's runner and the
//             browser host's (browser_native_NAME), and every file of
//             host-scenarios/ and the add-on's scenario opened by both
//             (browser_native_host_scenario_NAME).
//
// A standin-only/ scenario is played by the stand-in's checks' case
// (StandinChecks.cpp), which finds the folder itself.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/Case.h"

namespace e2e {

struct FoundCase {
    std::string name;
    std::vector<std::string> builds;  // the names of the builds it plays on
    std::vector<std::string> args;    // its kind and the kind's words
    int timeout = 120;                // ctest's, seconds
    int runSeconds = 90;              // a run's, after which it hangs
    std::vector<std::string> fixturesRequired, fixturesSetup;
};

// The family's cases, for the builds of the context; a folder that cannot
// be read is a problem.
std::vector<FoundCase> FoundCases(const Context& context, const std::string& family,
                                  std::vector<std::string>& problems);

// The ctest script that adds the cases: each runs `driver` with its builds'
// options, --work BASE/NAME (its own folder), the context's source tree and
// tools, and its kind's words.
std::string CtestScript(const Context& context, const std::string& driver,
                        const std::vector<FoundCase>& cases);

}  // namespace e2e

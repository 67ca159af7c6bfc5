// The host scenario table: host scenario files (the simulator's own .scn
// format, in host-scenarios/, and the add-on's, read where it ships)
// opened as the host opens them, natively and on every DLL.  A row says
// how the front ends get the file, which display opens, the line the
// opening step must write, lines the transcript must hold, and pixels of
// the stand-ins' frame of the display that opens.
#pragma once

#include <string>
#include <vector>

namespace e2e {

struct HostScenarioRow {
    const char* name;  // the case is e2e_host_scenario_NAME
    // true: the front ends get --host-scenario FILE (and SCRIPT after it);
    // false: SCRIPT alone, which names the file itself.
    bool option;
    const char* file;                 // below the source tree
    const char* script;               // its text, {file} standing for the file's path; null: none
    const char* size;                 // --size for the displays that open; null: 256x256
    const char* opens;                // the display that opens; null: none
    std::string note;                 // a line the opening step writes
    std::vector<std::string> drawn;   // lines the transcript holds
    std::vector<std::string> pixels;  // X,Y=RRGGBB of the stand-ins' frame of `opens`
};

const std::vector<HostScenarioRow>& HostScenarioRows();

// The row's file below the source tree: its own, or the one of
// host-scenarios/ it is named after (lower_case_name: lower-case-name.scn).
std::string HostScenarioFile(const HostScenarioRow& row);

// The add-on's scenario, below the source tree (tests/CMakeLists.txt names it).
extern const char kShippedScenario[];

}  // namespace e2e

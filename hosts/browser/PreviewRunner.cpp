// Plays a scenario against the browser host, natively, and prints the
// transcript: the same transcript the native recording host's runner
// (vantrel_scenario_runner) prints, drawn by the rasteriser on the way.
//
//   vantrel_preview_runner [--box released|current] [--size WxH]
//                          [SCENARIO | KEY=VALUE ...]
//
// The arguments are the scenario runner's.  Exit code 0: played; 1: a
// measure's check failed (written to stderr); 2: the scenario is wrong or
// cannot be read.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/browser/Preview.h"

int main(int argc, char** argv) {
    std::vector<const char*> args(argv + 1, argv + argc);
    PreviewPlay play;
    if (!PreviewParseArguments(static_cast<int>(args.size()), args.data(), play)) {
        std::cerr << "vantrel_preview_runner: " << play.problem
                  << "\nusage: vantrel_preview_runner [--box released|current] [--size WxH] "
                     "[SCENARIO | KEY=VALUE ...]\n";
        return 2;
    }
    if (!play.file.empty()) {
        std::ifstream file(play.file, std::ios::binary);
        if (!file) {
            std::cerr << "cannot read " << play.file << '\n';
            return 2;
        }
        std::ostringstream content;
        content << file.rdbuf();
        play.text = content.str();
        play.name = play.file;
    }
    const PreviewPlayed played = PreviewPlayText(play, true);
    std::cout << Transcript().Text();
    std::cout.flush();
    std::cerr << played.notes;
    if (!played.problem.empty()) std::cerr << played.problem << '\n';
    return played.exitCode;
}

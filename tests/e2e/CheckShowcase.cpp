// Holds the showcase ascent's transcript to what the host's Shuttle,
// flown by its own autopilot, shows on the display (ShowcaseChecks.h).
//
//   vantrel_showcase_checks TRANSCRIPT
//
// Exit code 0: every frame holds (prints a summary); 1: the first faults,
// naming their frames; 2: no transcript to check (unreadable, or fewer than
// two frames).
#include <fstream>
#include <iostream>

#include "tests/e2e/ShowcaseChecks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: vantrel_showcase_checks TRANSCRIPT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "vantrel_showcase_checks: cannot read " << argv[1] << '\n';
        return 2;
    }
    const showcase::Report report = showcase::CheckShowcase(in, showcase::ShowcaseTruth());
    if (in.bad() || !report.read) {
        std::cerr << "vantrel_showcase_checks: " << argv[1]
                  << " holds fewer than two frames to check\n";
        return 2;
    }
    if (report.faults.empty()) {
        std::cout << report.summary << '\n';
        return 0;
    }
    for (const std::string& fault : showcase::FaultsShown(report)) std::cout << fault << '\n';
    return 1;
}

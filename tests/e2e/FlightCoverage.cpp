// Reads a flight's transcript and says whether the flight showed what the
// long equality test promises (FlightCoverageChecks.h).
//
//   vantrel_flight_coverage TRANSCRIPT MIN_FRAMES
//
// Exit code 0: all there (prints a summary); 1: something is missing or a
// mode line is wrong (each named); 2: the command line is wrong or the
// transcript cannot be read.
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "tests/e2e/FlightCoverageChecks.h"

int main(int argc, char** argv) {
    char* end = nullptr;
    const long minFrames = argc == 3 ? std::strtol(argv[2], &end, 10) : 0;
    if (argc != 3 || *argv[2] == '\0' || *end != '\0' || minFrames < 0) {
        std::cerr << "usage: vantrel_flight_coverage TRANSCRIPT MIN_FRAMES\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "vantrel_flight_coverage: cannot read " << argv[1] << '\n';
        return 2;
    }
    const coverage::Report report = coverage::CheckCoverage(in, minFrames);
    if (in.bad()) {
        std::cerr << "vantrel_flight_coverage: cannot read " << argv[1] << " to its end\n";
        return 2;
    }
    std::cout << coverage::Summary(report) << '\n';
    for (const std::string& wrong : report.wrong) std::cout << wrong << '\n';
    if (!report.missing.empty()) std::cout << coverage::MissingLine(report) << '\n';
    return report.missing.empty() && report.wrong.empty() ? 0 : 1;
}

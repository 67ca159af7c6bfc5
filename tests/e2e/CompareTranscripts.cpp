// Compares transcripts of one scenario, played on several builds, line for
// line against the first, and says where each other one first differs:
// which build, the line number and both texts; in a flight's transcript
// also the frame ("@ frame N" lines) and the line within it.
//
//   vantrel_compare_transcripts LABEL FILE LABEL FILE [LABEL FILE ...]
//
// Exit code 0: all the same; 1: one differs; 2: the command line is wrong
// or a transcript cannot be read (each named, the others still compared).
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/Transcripts.h"

namespace {

struct Transcript {
    std::string label;
    std::string file;
    std::vector<std::string> lines;
};

bool Read(Transcript& transcript) {
    std::string text;
    if (!transcripts::ReadFile(transcript.file, text)) return false;
    transcript.lines = transcripts::Lines(text);
    return true;
}

void CannotRead(const Transcript& transcript) {
    std::cerr << "vantrel_compare_transcripts: cannot read " << transcript.file << " ("
              << transcript.label << ")\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc % 2 != 1) {
        std::cerr << "usage: vantrel_compare_transcripts LABEL FILE LABEL FILE [LABEL FILE ...]\n";
        return 2;
    }
    std::vector<Transcript> transcripts;
    for (int i = 1; i < argc; i += 2) {
        Transcript transcript;
        transcript.label = argv[i];
        transcript.file = argv[i + 1];
        transcripts.push_back(transcript);
    }
    const Transcript& first = transcripts[0];
    if (!Read(transcripts[0])) {
        CannotRead(first);
        return 2;
    }

    bool same = true, unreadable = false;
    for (size_t t = 1; t < transcripts.size(); ++t) {
        Transcript& other = transcripts[t];
        if (!Read(other)) {
            CannotRead(other);
            unreadable = true;
            continue;
        }
        const std::string difference =
            transcripts::FirstDifference(first.label, first.lines, other.label, other.lines);
        if (difference.empty()) continue;
        std::cout << difference << "\n";
        same = false;
    }
    if (unreadable) return 2;
    if (!same) return 1;
    std::cout << first.lines.size() << " transcript lines the same on";
    for (const Transcript& transcript : transcripts) std::cout << " [" << transcript.label << "]";
    std::cout << "\n";
    return 0;
}

// Compares transcripts of one scenario, played on several builds, line for
// line against the first, and says where each other one first differs:
// which build, the line number and both texts; in a flight's transcript
// also the frame ("@ frame N" lines) and the line within it.
//
//   vantrel_compare_transcripts LABEL FILE LABEL FILE [LABEL FILE ...]
//
// Exit code 0: all the same; 1: one differs (or is missing); 2: the
// command line is wrong or the first transcript cannot be read.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Transcript {
    std::string label;
    std::string file;
    bool read = false;
    std::vector<std::string> lines;
};

// Every line, the last one too when it has no newline; a carriage return
// stays part of its line, so that it shows as a difference.
bool Read(Transcript& transcript) {
    std::ifstream in(transcript.file, std::ios::binary);
    if (!in) return false;
    std::ostringstream content;
    content << in.rdbuf();
    const std::string text = content.str();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        transcript.lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    transcript.read = true;
    return true;
}

// ", frame N, line K of the frame" for a line after an "@ frame N" line;
// nothing before the first or in a transcript without frames.
std::string FrameOf(const Transcript& transcript, size_t index) {
    const std::string mark = "@ frame ";
    for (size_t i = std::min(index, transcript.lines.size()); i-- > 0;) {
        if (transcript.lines[i].compare(0, mark.size(), mark) == 0)
            return ", frame " + transcript.lines[i].substr(mark.size()) + ", line " +
                   std::to_string(index - i) + " of the frame";
    }
    return "";
}

std::string LineOrEnd(const Transcript& transcript, size_t index) {
    if (index < transcript.lines.size()) return "\"" + transcript.lines[index] + "\"";
    return "(the transcript ends before this line)";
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
        std::cerr << "cannot read " << first.file << " (" << first.label << ")\n";
        return 2;
    }

    bool same = true;
    for (size_t t = 1; t < transcripts.size(); ++t) {
        Transcript& other = transcripts[t];
        if (!Read(other)) {
            std::cout << other.label << ": no transcript (" << other.file << ")\n";
            same = false;
            continue;
        }
        const size_t longer = std::max(first.lines.size(), other.lines.size());
        for (size_t i = 0; i < longer; ++i) {
            if (i < first.lines.size() && i < other.lines.size() &&
                first.lines[i] == other.lines[i])
                continue;
            std::cout << other.label << " differs from " << first.label << " first at line "
                      << i + 1 << FrameOf(first, i) << ":\n"
                      << "  " << first.label << ": " << LineOrEnd(first, i) << "\n"
                      << "  " << other.label << ": " << LineOrEnd(other, i) << "\n";
            same = false;
            break;
        }
    }
    if (!same) return 1;
    std::cout << first.lines.size() << " transcript lines the same on";
    for (const Transcript& transcript : transcripts) std::cout << " [" << transcript.label << "]";
    std::cout << "\n";
    return 0;
}

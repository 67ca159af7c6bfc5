// Compares two transcripts of one flight line by line and, at the first
// line that differs, names the frame ("@ frame N" lines) and the call within
// it, with both hosts' versions.
//
//   vantrel_transcript_diff NAME_A FILE_A NAME_B FILE_B
//
// Exit code 0: the same (prints how many frames and lines); 1: they differ;
// 2: a file cannot be read.
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: vantrel_transcript_diff NAME_A FILE_A NAME_B FILE_B\n";
        return 2;
    }
    std::ifstream a(argv[2], std::ios::binary), b(argv[4], std::ios::binary);
    if (!a || !b) {
        std::cerr << "cannot read " << (a ? argv[4] : argv[2]) << '\n';
        return 2;
    }
    std::string frame = "before the first frame";
    long frames = 0, line = 0, callInFrame = 0;
    std::string lineA, lineB;
    while (true) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) break;
        ++line;
        if (moreA && moreB && lineA == lineB) {
            if (lineA.compare(0, 8, "@ frame ") == 0) {
                frame = "frame " + lineA.substr(8);
                ++frames;
                callInFrame = 0;
            } else {
                ++callInFrame;
            }
            continue;
        }
        std::cout << "first difference at line " << line << ", " << frame << ", line "
                  << callInFrame + 1 << " of the frame:\n"
                  << "  " << argv[1] << ": " << (moreA ? lineA : "(its transcript ends)") << '\n'
                  << "  " << argv[3] << ": " << (moreB ? lineB : "(its transcript ends)") << '\n';
        return 1;
    }
    std::cout << "the same: " << frames << " frames, " << line << " lines\n";
    return 0;
}

/*
 * Loads files into memory, cuts them into lines and words the first place where two lists of lines
 * disagree. Text filled in by ReadFile can go to Lines, and two such lists to FirstDifference,
 * which gets the position from FrameOf and the two versions from LineOrEnd. DrawnTextAfter stands
 * apart and works on a single line. No state is kept between calls.
 */
#include "tests/e2e/Transcripts.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace transcripts {
namespace {

// ", frame N, line K of the frame" for a line after an "@ frame N" line;
// nothing before the first or in a transcript without frames.
std::string FrameOf(const std::vector<std::string>& lines, size_t index) {
    const std::string mark = "@ frame ";
    for (size_t i = std::min(index, lines.size()); i-- > 0;) {
        if (lines[i].compare(0, mark.size(), mark) == 0)
            return ", frame " + lines[i].substr(mark.size()) + ", line " +
                   std::to_string(index - i) + " of the frame";
    }
    return "";
}

std::string LineOrEnd(const std::vector<std::string>& lines, size_t index) {
    if (index < lines.size()) return "\"" + lines[index] + "\"";
    return "(the transcript ends before this line)";
}

}  // namespace

bool DrawnTextAfter(const std::string& line, const std::string& label, std::string& text) {
    const std::string quoted = "\"" + label;
    const size_t at = line.find(quoted);
    if (line.compare(0, 9, "TextOutA(") != 0 || at == std::string::npos) return false;
    const size_t start = at + quoted.size();
    // Without a closing quote find returns npos, and the count stays large enough for substr to
    // take the rest of the line.
    text = line.substr(start, line.find('"', start) - start);
    return true;
}

bool ReadFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // A read that fails, as a folder's does, is no empty file.
    std::ostringstream content;
    // The last block is usually short, which makes read fail; gcount still lets its bytes through.
    char buffer[1 << 16];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) content.write(buffer, in.gcount());
    // Reaching the end sets eofbit and failbit, so only badbit tells a broken read. On failure
    // text keeps its old value.
    if (in.bad()) return false;
    text = content.str();
    return true;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // An empty line in the middle is kept, but a final newline adds none: "a\n\nb\n" gives "a", ""
    // and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

std::string FirstDifference(const std::string& first_label, const std::vector<std::string>& first,
                            const std::string& other_label, const std::vector<std::string>& other) {
    // Running to the longer length makes a missing tail count as a difference.
    const size_t longer = std::max(first.size(), other.size());
    for (size_t i = 0; i < longer; ++i) {
        if (i < first.size() && i < other.size() && first[i] == other[i]) continue;
        return other_label + " differs from " + first_label + " first at line " +
               std::to_string(i + 1) + FrameOf(first, i) + ":\n  " + first_label + ": " +
               LineOrEnd(first, i) + "\n  " + other_label + ": " + LineOrEnd(other, i);
    }
    return "";
}

}  // namespace transcripts

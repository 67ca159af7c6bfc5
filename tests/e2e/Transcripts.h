// Transcripts and the files beside them read as the builds wrote them, and
// transcripts of one scenario compared line for line: where one first
// differs from another, with the line number and both texts, and in a
// flight's transcript also the frame ("@ frame N" lines) and the line
// within it.
#pragma once

#include <string>
#include <vector>

namespace transcripts {

// The whole of the file at path, byte for byte; false when it cannot be
// read to its end (a folder cannot).
bool ReadFile(const std::string& path, std::string& text);

// Every line of text, the last one too when it has no newline; a carriage
// return stays part of its line, so that it shows as a difference.
std::vector<std::string> Lines(const std::string& text);

// The text a TextOutA line draws after label, up to its closing quote: the
// number of a readout, or the name on the mode line; false when the line
// is no TextOutA call or draws no text that begins with label.
bool DrawnTextAfter(const std::string& line, const std::string& label, std::string& text);

// Where `other` first differs from `first`, on lines of their own:
//   OTHER differs from FIRST first at line N[, frame F, line K of the frame]:
//     FIRST: "its line"
//     OTHER: "its line"      (or: (the transcript ends before this line))
// with the labels given; empty when the two are the same.
std::string FirstDifference(const std::string& first_label, const std::vector<std::string>& first,
                            const std::string& other_label, const std::vector<std::string>& other);

}  // namespace transcripts

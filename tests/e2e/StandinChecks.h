// The stand-in's own checks that the shipped DLLs must pass where two
// displays open and the module loads twice: each must be there and pass,
// and none may fail (RunEnds.h fails a play with a failed check).  Each edition has its own too, as
// the display base's layout differs and the 64-bit stand-in serves the module's heap from above 4
// GiB.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// The checks (and notes) the edition ("x86" or "x64") must write, passed.
std::vector<std::string> StandinChecksWanted(const std::string& edition);

// Every one of them that is not among `checks`, the checks of all the
// edition's plays; none when all passed.
std::vector<std::string> StandinChecksProblems(const std::string& edition,
                                               const std::vector<std::string>& checks);

}  // namespace e2e

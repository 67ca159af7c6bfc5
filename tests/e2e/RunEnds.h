// Whether a play ended as a play must end, judged by what it wrote and not
// by its exit code alone: a run that crashed, hung, printed nothing or
// stopped early fails whatever it exited with (64-bit Wine reports a
// stack overflow as exit 0).  What it wrote says it stopped: a line of its
// transcript that the player starts with "!" (a wrong command, a failed
// expectation, a refusal), a failed check, or, on the stand-in, checks that
// do not end with the play's own last check.
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/Builds.h"

namespace e2e {

// The stand-in's last check of a play that reached its end.
extern const char kPlayedToItsEnd[];

// Every way the play fell short of a play that ends with exit 0, each a
// line naming the build; none when it played to its end.
std::vector<std::string> RunProblems(const Played& played);

}  // namespace e2e

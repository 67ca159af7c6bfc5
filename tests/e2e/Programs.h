// Runs a program of the harness as the tests run it: stdin from /dev/null,
// stdout and stderr into files, in a process group of its own that a hang
// takes down whole, and says how it ended.  Its output goes to files, never
// to a pipe: a wineserver that the run starts keeps every descriptor it was
// given open for as long as another run in the prefix keeps it alive, and a
// reader of a pipe would wait for all of them.
#pragma once

#include <string>
#include <vector>

namespace programs {

struct Ended {
    enum class How { Exited, Crashed, Hung, NotStarted };
    How how = How::NotStarted;
    int exitCode = -1;  // when it exited
    // "exit 2", "crashed: Segmentation fault", "hung: killed after 90 s",
    // "could not start /x: No such file or directory".
    std::string text;
    bool Exited(int code) const { return how == How::Exited && exitCode == code; }
};

struct Command {
    std::vector<std::string> args;         // the program's path first
    std::string out, err;                  // the files stdout and stderr go into (one may be both)
    std::vector<std::string> environment;  // NAME=VALUE set for it, over the caller's own
    std::string folder;                    // where it runs; empty: here
    int seconds = 90;                      // longer than this, and it hangs
};

Ended Run(const Command& command);

}  // namespace programs

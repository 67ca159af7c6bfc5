#include "tools/frames/Progress.h"

#include <unistd.h>

#include <cstdio>
#include <utility>

namespace frames {

Progress::Progress(std::string what, size_t total)
    : what(std::move(what)), total(total), terminal(isatty(STDERR_FILENO) != 0) {}

Progress::~Progress() {
    if (terminal && shownAt > 0) std::fputc('\n', stderr);
}

void Progress::Step() {
    if (done == total) return;
    ++done;
    // Shown at the steps of a hundredth (terminal) or a tenth (log) of the
    // run, and at its end.
    const size_t parts = terminal ? 100 : 10;
    if (done == total || done * parts / total != shownAt * parts / total) Show();
}

void Progress::Show() {
    shownAt = done;
    std::fprintf(stderr, terminal ? "\r%s: %zu/%zu frames" : "%s: %zu/%zu frames\n", what.c_str(),
                 done, total);
    std::fflush(stderr);
}

}  // namespace frames

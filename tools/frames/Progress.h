// "frames done of total" on stderr for the long runs: on a terminal one
// line that updates itself, elsewhere (a log, ctest) a line every tenth.
#pragma once

#include <cstddef>
#include <string>

namespace frames {

class Progress {
  public:
    Progress(std::string what, size_t total);
    ~Progress();
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    // One more frame done.
    void Step();

  private:
    void Show();

    std::string what;
    size_t total;
    size_t done = 0;
    size_t shownAt = 0;
    bool terminal;
};

}  // namespace frames

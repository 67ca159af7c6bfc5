// Where the host's C runtime (msvcrt, the DLLs') and the C libraries of the
// native build (glibc) and the preview page (emscripten's, musl's printf)
// write a readout each their own way, every scenario of runtime-differs/
// plays on all of them, and the builds must differ in exactly the texts its
// row names, each as every build writes it, and nowhere else.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// The texts in the order the transcript has them; the i-th of each list
// stands for the same value.
struct RuntimeTexts {
    const char* scenario;  // its file in runtime-differs/
    std::vector<std::string> native, runtime, web;
};

// The row of the scenario (its file name), or null.
const RuntimeTexts* RuntimeTextsOf(const std::string& scenario);

}  // namespace e2e

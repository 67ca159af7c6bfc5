// The stand-in's import table walk held to llvm-readobj's reading of the
// same DLL: the parts test (StandinPartsTest.exe) prints, for the mapped
// image, "dll NAME" for each DLL it imports from and "import DLL NAME" (or
// "import DLL #ORDINAL") for each import; llvm-readobj --coff-imports lists
// the file's.  Both must name the same DLLs and imports in the same order.
#pragma once

#include <string>
#include <vector>

namespace e2e {

// Every way the walk (the parts test's stdout) differs from llvm-readobj's
// listing (its stdout); none when they agree.  `count` is set to the
// imports llvm-readobj read.
std::vector<std::string> ImportsProblems(const std::string& walk, const std::string& readobj,
                                         size_t* count);

}  // namespace e2e

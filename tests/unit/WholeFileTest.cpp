// The one reader of scenario, flight and host scenario files: what it
// reads whole, and what it refuses, naming the file, without reading on
// without end or holding more than the most a scenario file may.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "standins/common/WholeFile.h"

namespace {

struct ReadRow {
    const char* name;
    // Makes what the row reads and gives its path.
    std::string (*make)();
    bool read;
    size_t size;          // the bytes read, when read
    const char* problem;  // after the quoted path, when refused
};
void PrintTo(const ReadRow& row, std::ostream* os) { *os << row.name; }

std::string Written(const char* name, const std::string& bytes) {
    const std::string path = testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The first block the reader takes is 64 KiB: these cross several.
constexpr size_t kMost = 1u << 20;

class WholeFileRead : public ::testing::TestWithParam<ReadRow> {};

TEST_P(WholeFileRead, ReadsOrRefusesNamingTheFile) {
    const ReadRow& row = GetParam();
    const std::string path = row.make();
    WholeFile file = {nullptr, 0};
    char problem[256] = "";
    const bool read = ReadWholeFile(path.c_str(), &file, problem, sizeof problem);
    ASSERT_EQ(read, row.read) << problem;
    if (read) {
        EXPECT_EQ(file.size, row.size);
        ASSERT_NE(file.text, nullptr);
        EXPECT_EQ(file.text[file.size], '\0');
        std::free(file.text);
    } else {
        EXPECT_EQ(file.text, nullptr);
        EXPECT_EQ(std::string(problem), "cannot read \"" + path + "\": " + row.problem);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, WholeFileRead,
    ::testing::Values(
        ReadRow{"empty", [] { return Written("whole-empty.scn", ""); }, true, 0, nullptr},
        // A NUL is read as a byte like any other: the size says where the
        // bytes end, and the caller judges it.
        ReadRow{"a_nul_among_the_bytes",
                [] { return Written("whole-nul.scn", std::string("load\n\0unload\n", 13)); }, true,
                13, nullptr},
        ReadRow{"the_most_a_scenario_file_may_hold",
                [] { return Written("whole-most.scn", std::string(kMost, '#')); }, true, kMost,
                nullptr},
        ReadRow{"one_byte_more",
                [] { return Written("whole-more.scn", std::string(kMost + 1, '#')); }, false, 0,
                "it holds more than 1048576 bytes, the most a scenario file may"},
        ReadRow{"a_directory",
                [] {
                    const std::string path = testing::TempDir() + "whole-directory.scn";
                    mkdir(path.c_str(), 0755);
                    return path;
                },
                false, 0, "it is a directory, not a file"},
        // A device that never ends is refused before a byte of it is read.
        ReadRow{"dev_zero", [] { return std::string("/dev/zero"); }, false, 0,
                "it is a device, not a file"},
        ReadRow{"dev_null", [] { return std::string("/dev/null"); }, false, 0,
                "it is a device, not a file"},
        // A file that opens and then fails to read: /proc/self/mem at
        // offset 0, which no process maps.
        ReadRow{"a_read_that_fails", [] { return std::string("/proc/self/mem"); }, false, 0,
                "the read failed"},
        ReadRow{"missing", [] { return testing::TempDir() + "whole-missing.scn"; }, false, 0,
                "no such file, or it cannot be opened"}),
    [](const ::testing::TestParamInfo<ReadRow>& info) { return info.param.name; });

}  // namespace

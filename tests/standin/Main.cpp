// The test program of the stand-in's parts, one per edition:
//
//   StandinPartsTest.exe --dll PATH
//
// runs every group, prints "ok NAME" or "FAILED NAME" for each and the
// module's imports as "import DLL NAME" lines, and exits with 0 only if
// every check passed.
#include "tests/standin/Check.h"
#include "tests/standin/PartsTests.h"
#include "tests/standin/Runtime.h"

extern "C" void __cdecl PartsTestEntry() {
    int argc = 0;
    char** argv = nullptr;
    char** env = nullptr;
    StartupInfo startup = {0};
    __getmainargs(&argc, &argv, &env, 0, &startup);

    const char* dllPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--dll") == 0 && i + 1 < argc) {
            dllPath = argv[++i];
        } else {
            Say("usage: StandinPartsTest.exe --dll PATH");
            ExitProcess(2);
        }
    }
    if (dllPath == nullptr) {
        Say("usage: StandinPartsTest.exe --dll PATH");
        ExitProcess(2);
    }

    RunImportTableTests();
    RunModuleImportTests(dllPath);
    RunHighHeapTests();
    RunModuleHeapTests();
    ExitProcess(CheckSummary() == 0 ? 0 : 1);
}

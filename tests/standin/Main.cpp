// The test program of the stand-in's parts, one per edition:
//
//   StandinPartsTest.exe --dll PATH
//
// runs every group, writes "ok NAME" or "FAILED NAME" for each among the
// checks (stderr) and the module's imports as "import DLL NAME" lines on
// stdout, and exits with 0 only if every check passed.
#include "standins/standin/Checks.h"
#include "tests/standin/PartsTests.h"
#include "tests/standin/Runtime.h"

void Say(const char* format, ...) {
    char line[1024];
    va_list arguments;
    va_start(arguments, format);
    const int length = _vsnprintf(line, sizeof line - 2, format, arguments);
    va_end(arguments);
    // msvcrt's _vsnprintf gives -1, unterminated, when the text is cut.
    size_t used = length < 0 ? sizeof line - 2 : static_cast<size_t>(length);
    line[used++] = '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(kStdOutputHandle), line, static_cast<DWORD>(used), &written, nullptr);
}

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

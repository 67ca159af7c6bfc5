// The load-time entry point of the win32 build: hands the module handle to
// the host and calls the module's exit function when the process lets go.
#include "host/Kernel32.h"
#include "host/Orbiter.h"

namespace {

typedef void(__cdecl* ExitFunction)(HINSTANCE);
ExitFunction exitFunction = nullptr;

constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

}  // namespace

extern "C" BOOL __stdcall DllEntryPoint(HINSTANCE module, DWORD reason, void* /*reserved*/) {
    if (reason == kProcessAttach) {
        InitLib(module);
        FARPROC found = GetProcAddress(module, "ExitModule");
        if (found == nullptr) found = GetProcAddress(module, "opcDLLExit");
        exitFunction = reinterpret_cast<ExitFunction>(found);
    } else if (reason == kProcessDetach) {
        if (exitFunction != nullptr) exitFunction(module);
    }
    return 1;
}

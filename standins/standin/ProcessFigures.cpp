/*
 * Asks the system for this process's memory counters and reduces them to one byte count, falling
 * back to a second field when the preferred one is zero.
 */
#include "standins/standin/ProcessFigures.h"

#include "standins/common/HostRuntime.h"

namespace {

// K32GetProcessMemoryInfo's answer (PROCESS_MEMORY_COUNTERS_EX), with the
// private bytes at its end.
struct ProcessMemoryCounters {
    DWORD cb;
    DWORD pageFaultCount;
    size_t peakWorkingSetSize;
    size_t workingSetSize;
    size_t quotaPeakPagedPoolUsage;
    size_t quotaPagedPoolUsage;
    size_t quotaPeakNonPagedPoolUsage;
    size_t quotaNonPagedPoolUsage;
    size_t pagefileUsage;
    size_t peakPagefileUsage;
    size_t privateUsage;
};
// The system writes by offset, so the size must match: 8 + 9 * 8 = 80 bytes on 64-bit, 8 + 9 * 4 =
// 44 on 32-bit.
static_assert(sizeof(ProcessMemoryCounters) == 8 + 9 * sizeof(void*),
              "PROCESS_MEMORY_COUNTERS_EX: two DWORDs, nine sizes");

}  // namespace

extern "C" {
HOST_IMPORT void* HOST_STDCALL GetCurrentProcess();
HOST_IMPORT BOOL HOST_STDCALL K32GetProcessMemoryInfo(void* process,
                                                      ProcessMemoryCounters* counters, DWORD size);
}

bool ProcessPrivateBytes(uint64_t* bytes) {
    ProcessMemoryCounters counters;
    // Zeroing first lets a field the system leaves unfilled read as 0, which selects the fallback
    // below.
    memset(&counters, 0, sizeof counters);
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return false;
    // Wine 8.0 fills the shorter PROCESS_MEMORY_COUNTERS only (cb 40).
    const size_t used = counters.privateUsage != 0 ? counters.privateUsage : counters.pagefileUsage;
    *bytes = used;
    return used != 0;
}

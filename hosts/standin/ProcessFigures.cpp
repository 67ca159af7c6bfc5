/*
 * Reads the process's private memory in bytes, falling back on PagefileUsage when PrivateUsage is
 * zero, and answers false if both are zero.
 */
#include "hosts/standin/ProcessFigures.h"

#include "hosts/standin/Win32Api.h"

bool ProcessPrivateBytes(uint64_t* bytes) {
    ProcessMemoryCountersEx counters;
    memset(&counters, 0, sizeof counters);
    counters.cb = sizeof counters;
    if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return false;
    const size_t used = counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
    *bytes = used;
    return used != 0;
}

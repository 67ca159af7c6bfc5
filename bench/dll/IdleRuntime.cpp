/*
 * Supplies do-nothing versions of the eight C runtime functions and pairs each with the real one
 * for ImportTableRepoint. They keep the originals' parameters and calling convention, since
 * callers reach them through the same import slots.
 */
#include "bench/dll/IdleRuntime.h"

#include "host/CRuntime.h"

namespace {

double __cdecl IdleSin(double) { return 0.0; }
double __cdecl IdleCos(double) { return 0.0; }
double __cdecl IdleSqrt(double) { return 0.0; }
double __cdecl IdleAtan2(double, double) { return 0.0; }
size_t __cdecl IdleStrlen(const char*) { return 0; }
// Returns the destination, as strncpy does, but leaves its bytes as they were.
char* __cdecl IdleStrncpy(char* destination, const char*, size_t) { return destination; }
char* __cdecl IdleStrncat(char* destination, const char*, size_t) { return destination; }

int __cdecl IdleSnprintf(char* buffer, size_t size, const char*, ...) {
    // A size of zero leaves no byte to write. Otherwise the buffer becomes an empty text, whatever
    // it held before.
    if (size != 0) buffer[0] = '\0';
    return 0;
}

}  // namespace

void IdleRuntimePairs(ImportRepoint* pairs) {
    // The first of each pair is the address a slot must hold now to be matched, the second the one
    // it gets.
    const ImportRepoint all[kIdleRuntimeFunctions] = {
        {FunctionAddress(&sin), FunctionAddress(&IdleSin)},
        {FunctionAddress(&cos), FunctionAddress(&IdleCos)},
        {FunctionAddress(&sqrt), FunctionAddress(&IdleSqrt)},
        {FunctionAddress(&atan2), FunctionAddress(&IdleAtan2)},
        {FunctionAddress(&strlen), FunctionAddress(&IdleStrlen)},
        {FunctionAddress(&strncpy), FunctionAddress(&IdleStrncpy)},
        {FunctionAddress(&strncat), FunctionAddress(&IdleStrncat)},
        {FunctionAddress(&_snprintf), FunctionAddress(&IdleSnprintf)},
    };
    for (int i = 0; i < kIdleRuntimeFunctions; ++i) pairs[i] = all[i];
}

#include "bench/dll/IdleRuntime.h"

#include "host/CRuntime.h"

namespace {

double __cdecl IdleSin(double) { return 0.0; }
double __cdecl IdleCos(double) { return 0.0; }
double __cdecl IdleSqrt(double) { return 0.0; }
double __cdecl IdleAtan2(double, double) { return 0.0; }
size_t __cdecl IdleStrlen(const char*) { return 0; }
char* __cdecl IdleStrncpy(char* destination, const char*, size_t) { return destination; }
char* __cdecl IdleStrncat(char* destination, const char*, size_t) { return destination; }

int __cdecl IdleSnprintf(char* buffer, size_t size, const char*, ...) {
    if (size != 0) buffer[0] = '\0';
    return 0;
}

template <typename Function>
const void* Address(Function function) {
    return reinterpret_cast<const void*>(function);
}

}  // namespace

void IdleRuntimePairs(ImportRepoint* pairs) {
    const ImportRepoint all[kIdleRuntimeFunctions] = {
        {Address(&sin), Address(&IdleSin)},         {Address(&cos), Address(&IdleCos)},
        {Address(&sqrt), Address(&IdleSqrt)},       {Address(&atan2), Address(&IdleAtan2)},
        {Address(&strlen), Address(&IdleStrlen)},   {Address(&strncpy), Address(&IdleStrncpy)},
        {Address(&strncat), Address(&IdleStrncat)}, {Address(&_snprintf), Address(&IdleSnprintf)},
    };
    for (int i = 0; i < kIdleRuntimeFunctions; ++i) pairs[i] = all[i];
}

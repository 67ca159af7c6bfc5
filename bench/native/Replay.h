// The replays of recorded library calls (bench/native/RecordReplays.cpp
// writes them, one function for each benchmark case, into the build
// tree): each makes the C runtime and GDI calls that one run of its case
// made on the null host, in the same order and with the same arguments,
// and nothing else.  Their source is compiled with -fno-builtin, so that
// the compiler neither folds nor adds a library call.
#pragma once

#include <benchmark/benchmark.h>

#include "host/CRuntime.h"
#include "host/Gdi.h"

// Where the recorded run passed the scene's handles, the replay passes
// these: the device context, and the objects in this order, the display's
// three pens and the pen the host had selected (Scene::Handles).
constexpr int kReplayObjects = 4;
struct ReplayHandles {
    HDC dc;
    HGDIOBJ objects[kReplayObjects];
};

struct RecordedReplay {
    const char* name;  // the benchmark case's name
    void (*replay)(const ReplayHandles& handles);
    int calls;  // how many library calls one replay makes
};

extern const RecordedReplay kRecordedReplays[];
extern const int kRecordedReplayCount;

// What the replay passes on is kept as the module's code keeps it, so that
// no call is dropped for an unused result.
template <typename T>
void Keep(T value) {
    benchmark::DoNotOptimize(value);
}

// A buffer of the module's holds these bytes before the next call reads
// it: the module wrote them itself, not through a library call (the
// compiler spelled out its copy of a short constant, say).  A plain loop,
// internal to each file, so that no library call stands in for it.
static inline void Preset(char* buffer, const char* bytes, size_t count) {
    for (size_t i = 0; i < count; ++i) buffer[i] = bytes[i];
    buffer[count] = '\0';
}

// The doubles and floats a literal cannot spell: infinities, NaNs.
static inline double DoubleFromBits(unsigned long long bits) {
    double value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

static inline float FloatFromBits(unsigned bits) {
    float value;
    __builtin_memcpy(&value, &bits, sizeof value);
    return value;
}

// The transcript of a repeated block, folded: 10,000 soak cycles make
// millions of lines, so while a block repeats its lines are not written
// one by one but counted and hashed (64-bit FNV-1a over each line and its
// newline).  Two hosts that made the same calls in the same order show the
// same count and digest.  Every host passes every transcript line through
// FoldLine (by the tap, TranscriptTap.h) before it writes it.  Plain C runtime, like the player.
#pragma once

#include "standins/common/HostRuntime.h"

constexpr uint64_t kFoldDigestStart = 0xcbf29ce484222325ull;
constexpr uint64_t kFoldDigestPrime = 0x100000001b3ull;

struct TranscriptFold {
    bool folding;
    unsigned long lines;
    uint64_t digest;
};

inline TranscriptFold& Fold() {
    static TranscriptFold fold = {false, 0, kFoldDigestStart};
    return fold;
}

inline bool FoldStartsWith(const char* line, const char* start) {
    for (; *start != '\0'; ++line, ++start)
        if (*line != *start) return false;
    return true;
}

// True when the line was folded; false when the host is to write it.  What
// is wrong with the scenario ("! ") and broken GDI rules ("fault: ") are
// always written.
inline bool FoldLine(const char* line) {
    TranscriptFold& fold = Fold();
    if (!fold.folding || FoldStartsWith(line, "! ") || FoldStartsWith(line, "fault: "))
        return false;
    uint64_t digest = fold.digest;
    for (const char* p = line;; ++p) {
        const unsigned char byte = *p == '\0' ? '\n' : static_cast<unsigned char>(*p);
        digest = (digest ^ byte) * kFoldDigestPrime;
        if (*p == '\0') break;
    }
    fold.digest = digest;
    ++fold.lines;
    return true;
}

// Starts a new count and digest.
inline void FoldRestart() {
    Fold().lines = 0;
    Fold().digest = kFoldDigestStart;
}

// Where a host here models something the host's source, as we have read
// it, does not settle, the transcript line that shows it ends in
// one mark, as Wine's conformance tests mark a known divergence todo_wine
// beside the case: a reader tells the host's facts from the harness's
// guesses line by line, and a change of what the host is known to do
// shows which lines it touches.  Every such line is written through
// CallTextAppendAssumed.  Plain C runtime: the stand-in writes it too.
#pragma once

#include "standins/common/CallText.h"

constexpr char kHostAssumedMark[] = " (assumed: the host's source does not say)";

// Appends the mark to a bounded, always terminated line.
inline void CallTextAppendAssumed(char* line, size_t size) {
    CallTextAppend(line, size, kHostAssumedMark);
}

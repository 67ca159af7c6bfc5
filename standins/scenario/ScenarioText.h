// The bytes a scenario or a flight is written in: ASCII text, the
// printable characters, the blank and the tab, in lines that end in LF or
// CR LF.  Nothing else is part of the language: a NUL, a byte-order mark,
// UTF-16, a carriage return alone, another control character or a byte
// above 0x7f.  A front end checks the whole text before anything plays and
// refuses one that holds such a byte, naming its line: cut at a NUL, a
// script would play a shorter scenario and pass.  A quoted TEXT takes any
// byte but the NUL as \xhh.  Plain C runtime only: the stand-in checks with
// it too.
#pragma once

#include "standins/common/HostRuntime.h"

// True when all size bytes of text are the language's; else false with
// "NAME:LINE: what" in problem, for the first byte that is not.
bool ScenarioTextCheck(const char* text, size_t size, const char* name, char* problem,
                       size_t problemSize);

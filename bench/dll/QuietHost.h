// The host's answers to the queries of a redraw without the transcript's
// lines: the answers the recording host gives (HostAnswers.h), bare, from
// the core's focus state, as a real host answers them, at once.  The
// redraw benchmark points the module's imports of those queries here, so
// that the time of an Update is the module's, GDI's and the title's, not
// that of writing the host core's lines.
#pragma once

#include "bench/dll/ImportRepoint.h"

// The module's title and the queries it makes while it draws.
constexpr int kQuietHostQueries = 13;

// The pairs that point the host core's operations at the quiet ones.
void QuietHostPairs(ImportRepoint* pairs);

// The redraw benchmark of the shipped DLL on a real GDI:
//
//   Orbiter.exe --bench N [--dll PATH] [--out FILE] [--checks FILE]
//               [--size WxH] [KEY=VALUE ...]
//
// Plays a flight of one state, as Orbiter.exe KEY=VALUE does, and at its
// redraw times N Updates of the display on a DIB of its own of the
// display's size (256x256 by default) against N replays of the GDI calls
// that one Update made, title included, on the same DIB: alternating, each
// from a cleared DIB, each timed alone with QueryPerformanceCounter.  The
// difference, the median of each Update less the replay beside it, is what
// the module's own code costs, its C runtime calls included; it prints
// both medians, that difference and its share of a redraw.  Then it
// times the Update alone, with GDI answering at once (GdiIdleFunctions in
// GdiCapture.h), and with the C runtime answering at once as well
// (IdleRuntime.h), which leaves the module's own instructions.
//
// While it times, the module's queries of the host are answered without
// the transcript's lines (QuietHost.h) and its GDI calls go straight to
// GDI.  Before it times it checks that the quiet answers draw the same
// calls as the host core's, that they write nothing, and that the replay
// leaves the same pixels as the redraw.  The transcript goes to FILE
// (bench-transcript.txt by default), the checks to stderr or --checks.
//
// Exit code 0: timed, every check passed; 1: a check failed; 2: the
// command line is wrong or the module would not load.
#pragma once

// StandinBench, as the stand-in calls it.
#include "standins/standin/BenchEntry.h"

// Orbiter.exe --bench: the shipped DLL's redraw benchmark on a real GDI.
// bench/dll compiles it into the stand-in and defines it there
// (bench/dll/RedrawBench.h says what it measures); the stand-in only hands
// it the command line, so the stand-in's own sources include nothing of
// the benchmark's.
#pragma once

int StandinBench(int argc, char** argv);

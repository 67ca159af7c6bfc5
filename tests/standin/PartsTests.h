// The test groups of the stand-in's parts.  Their checks and notes are the
// stand-in's (standins/standin/Checks.h), on stderr; stdout carries the
// module's imports.
#pragma once

// Writes a formatted line to standard output.
void Say(const char* format, ...);

// The import table on PE32 and PE32+ images made in memory.
void RunImportTableTests();
// The import table of a built VantrelMFD.dll, mapped without binding; also
// prints every entry as "import DLL NAME" for a comparison with the file.
void RunModuleImportTests(const char* dllPath);
// The high heap; on a 32-bit build only that it refuses to start.
void RunHighHeapTests();
// The module's heap: its allocator imports patched in an image made in
// memory, the blocks it takes, what the instance check refuses.
void RunModuleHeapTests();

// The C runtime's missing pieces, for every Windows image we build (the
// module's DLL and the stand-in Orbiter.exe): symbols the compiler's output
// refers to that a vendor runtime would normally supply; none is linked on
// the Windows builds.

// The run-time type records of the display class (and of the stand-in's
// classes) point at type_info's virtual table.  msvcrt.dll does not export
// it.  Nothing calls through it: the host's dynamic_cast compares type
// names only.
extern "C" const void* const typeInfoVtable[1] __asm__("??_7type_info@@6B@") = {nullptr};

// Marks an image that uses floating point; its value is never read.
extern "C" int _fltused = 0;

// Symbols the compiler's output refers to that a vendor runtime would
// normally supply; none is linked on the win32 build.

// The run-time type records of the display class point at type_info's
// virtual table.  msvcrt.dll does not export it.  Nothing calls through
// it: the host's dynamic_cast compares type names only.
extern "C" const void* const typeInfoVtable[1] __asm__("??_7type_info@@6B@") = {nullptr};

// Marks a module that uses floating point; its value is never read.
extern "C" int _fltused = 0;

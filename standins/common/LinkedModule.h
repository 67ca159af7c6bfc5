// A module linked into its host instead of loaded from its DLL (the
// recording host, the browser host).  There is no loader: the host does
// what the module's load-time entry point does on Windows, which hands the
// module to the host's InitLib, and finds the module's exports by name as a
// loader would find them in the DLL.
#pragma once

#include <stddef.h>

class LinkedModule {
  public:
    // InitLib, as the entry point calls it at attach; false when loaded.
    bool Load();
    // ExitModule, as the entry point calls it at detach.
    void Unload();
    int Version();

  private:
    bool loaded_ = false;
};

// What the host's hooks HostFindExport and HostModuleFileName (HostHooks.h)
// answer for a linked-in module: its exports by name (null for any other)
// and its file name.
void* LinkedModuleExport(const char* name);
void LinkedModuleFileName(char* out, size_t size);

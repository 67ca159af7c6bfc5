/*
 * Plays the loader's part for a module linked into the host: Load enters InitLib, which looks up
 * the module's functions by name and lets it register, and Unload calls ExitModule once for each
 * successful Load.
 */
#include "standins/common/LinkedModule.h"

#include "module/MsgProc.h"
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostRuntime.h"

bool LinkedModule::Load() {
    if (loaded_) return false;
    InitLib(nullptr);
    loaded_ = true;
    return true;
}

void LinkedModule::Unload() {
    if (!loaded_) return;
    ExitModule(nullptr);
    loaded_ = false;
}

int LinkedModule::Version() { return GetModuleVersion(); }

void* LinkedModuleExport(const char* name) {
    struct Export {
        const char* name;
        void* function;
    };
    // A name left out of this table counts as absent: ModuleDate is not listed, so InitLib gets
    // null for it and logs the build as ******.
    static const Export exports[] = {
        {"InitModule", reinterpret_cast<void*>(&InitModule)},
        {"ExitModule", reinterpret_cast<void*>(&ExitModule)},
        {"opcPostStep", reinterpret_cast<void*>(&opcPostStep)},
        {"GetModuleVersion", reinterpret_cast<void*>(&GetModuleVersion)},
    };
    for (const Export& candidate : exports)
        if (strcmp(candidate.name, name) == 0) return candidate.function;
    return nullptr;
}

void LinkedModuleFileName(char* out, size_t size) { CallTextCopy(out, size, "VantrelMFD.dll"); }

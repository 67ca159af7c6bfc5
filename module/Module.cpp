#include "display/VantrelMFD.h"
#include "module/MsgProc.h"

namespace {

constexpr DWORD kSelectionKey = 3;  // the 2 key of the main row

// The identifier the host handed out at registration.
int modeId = 0;

// The module's version is the host's Date2Int of this fixed date: the
// host's API level the module is written for (the host logs it as
// "API 060425").  It is not the day the DLL was built.
char kBuildDate[] = "Apr 25 2006";
bool versionKnown = false;
int moduleVersion = 0;

}  // namespace

MsgProcResult MsgProc(UINT msg, UINT /*mfd*/, WPARAM wparam, LPARAM lparam) {
    if (msg != kMessageDisplayOpened) return 0;
    const DWORD width = static_cast<DWORD>(wparam & 0xffff);
    const DWORD height = static_cast<DWORD>((wparam >> 16) & 0xffff);
    VESSEL* vessel = reinterpret_cast<VESSEL*>(lparam);
    VantrelMFD* instance = new VantrelMFD(width, height, vessel);
    return reinterpret_cast<MsgProcResult>(instance);
}

void InitModule(HINSTANCE /*module*/) {
    MFDMODESPEC registration;
    registration.name = kModeName;
    registration.key = kSelectionKey;
    registration.msgproc = MsgProc;
    modeId = oapiRegisterMFDMode(registration);
}

void ExitModule(HINSTANCE /*module*/) { oapiUnregisterMFDMode(modeId); }

void opcPostStep(double /*simt*/, double /*simdt*/, double /*mjd*/) {}

int GetModuleVersion() {
    if (!versionKnown) {
        moduleVersion = Date2Int(kBuildDate);
        versionKnown = true;
    }
    return moduleVersion;
}

#include "standins/recording/RecordingHost.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "standins/common/BlockLedger.h"
#include "standins/common/HandlePool.h"
#include "standins/common/HostColours.h"
#include "standins/common/HostHooks.h"
#include "standins/common/LinkedModule.h"
#include "standins/common/PenLedger.h"

// The recording host's GDI objects: only their addresses matter.
struct HGDIOBJ__ {
    int unused;
};

struct HDC__ {
    COLORREF textColour;
};

namespace recording {
namespace {

struct Host {
    std::vector<std::string> calls;
    HGDIOBJ__ defaultPen = {0};
    HGDIOBJ__ nullPen = {0};
    bool failNextAllocation = false;
    // A copy of the pen ledger's faults in the tests' type, made on request.
    std::vector<std::string> faults;
};

// Built at the first call, so it is ready even for code that runs before main.
Host& host() {
    static Host instance;
    return instance;
}

// The pens and device contexts handed out, which GDI gives out again once
// deleted (HandlePool.h): without that every pen of a session took a new
// address, and the pen ledger an entry for each, for good.
HandlePool<HGDIOBJ__>& pens() {
    static HandlePool<HGDIOBJ__> pool;
    return pool;
}

HandlePool<HDC__>& dcs() {
    static HandlePool<HDC__> pool;
    return pool;
}

}  // namespace

void Reset() {
    BlockLedgerReset();
    host() = Host();
    pens().Clear();
    dcs().Clear();
    ResetCore();
    HostPenLedger().SetDefaultPen(&host().defaultPen);
}
FocusState& Focus() { return HostFocus(); }
OBJHANDLE FocusObject() { return ::FocusObject(); }
OBJHANDLE Planet() { return ::Planet(); }
VESSEL* FocusVessel() { return ::FocusVessel(); }
VESSEL* OtherVessel() { return ::OtherVessel(); }

// This is the live record, not a copy: the next recorded line or ClearCalls changes what the
// caller sees and can invalidate its iterators.
const std::vector<std::string>& Calls() { return host().calls; }
std::string CallsText() {
    std::string text;
    for (const std::string& line : host().calls) text += line + "\n";
    return text;
}
void ClearCalls() { host().calls.clear(); }

// The list is rebuilt at each call in the same vector, so a reference from an earlier call shows
// the new contents.
const std::vector<std::string>& Faults() {
    std::vector<std::string>& faults = host().faults;
    faults.clear();
    for (int i = 0; i < HostPenLedger().FaultCount(); ++i)
        faults.push_back(HostPenLedger().Fault(i));
    return faults;
}

HDC NewDeviceContext() {
    HDC dc = dcs().Take(HDC__{kHostDisplayGreen});
    HostPenLedger().TrackDc(dc, &host().defaultPen);
    return dc;
}
void PrepareForUpdate(HDC dc) {
    dc->textColour = kHostDisplayGreen;
    HostPenLedger().HostSelected(dc, &host().defaultPen);
}
void FinishUpdate(HDC dc) { HostPenLedger().HostSelected(dc, &host().nullPen); }
void ReleaseDeviceContext(HDC dc) {
    HostPenLedger().ForgetDc(dc);
    dcs().Give(dc);
}
HGDIOBJ DefaultPen() { return &host().defaultPen; }
HGDIOBJ SelectedPen(HDC dc) { return HostPenLedger().SelectedPen(dc); }
COLORREF TextColour(HDC dc) { return dc->textColour; }

std::string PenName(HGDIOBJ pen) {
    char name[32];
    HostPenLedger().Name(pen, name, sizeof name);
    return name;
}

int LivePenCount() { return HostPenLedger().LivePens(); }

const ::InputBox& LastInputBox() { return HostBox(); }

bool TypeEntry(const char* text) { return TypeIntoBox(text); }
bool CancelEntry() { return CancelBox(); }

std::vector<::Registration> Registrations() {
    std::vector<::Registration> all;
    for (int i = 0; i < RegistrationCount(); ++i) all.push_back(RegistrationAt(i));
    return all;
}
void FailNextAllocation() { host().failNextAllocation = true; }
void ReuseNextFreedBlock() { BlockLedgerKeepNextFreed(); }
bool KeptBlockReused() { return BlockLedgerKeptOneReused(); }
int LiveAllocations() { return static_cast<int>(BlockLedgerCount().liveBlocks); }

}  // namespace recording

using recording::host;
using recording::pens;

// ---- the sink -------------------------------------------------------------

void HostWriteLine(const char* line) { host().calls.push_back(line); }

// The module is linked in (LinkedModule.h).
void* HostFindExport(HINSTANCE, const char* name) { return LinkedModuleExport(name); }
void HostModuleFileName(HINSTANCE, char* out, size_t size) { LinkedModuleFileName(out, size); }

// The host writes the title in light grey, and the module's first texts
// inherit that colour.
void HostDrawTitle(HDC dc, const char*, DWORD) { dc->textColour = kHostTitleGrey; }

// ---- memory -------------------------------------------------------------

void* ModuleAllocate(size_t size) {
    // The flag serves once: it is cleared before the null goes back, and the next allocation
    // reaches the ledger again. The failure leaves a line in the transcript but no block in the
    // ledger's count.
    if (host().failNextAllocation) {
        host().failNextAllocation = false;
        HostWriteLine("ModuleAllocate() failed");
        return nullptr;
    }
    return BlockLedgerMalloc(size);
}

void ModuleFree(void* memory) { BlockLedgerFree(memory); }

// The module's GDI calls go to the core's recorded calls (ModuleGdi.cpp)
// and end in the backend below.

// ---- GDI: what it does here ----------------------------------------------

namespace gdi_backend {

HPEN CreatePen(int, int, COLORREF) { return pens().Take(HGDIOBJ__{0}); }
// Only what the pen ledger lets GDI delete comes here: a pen of the module's.
BOOL DeleteObject(HGDIOBJ pen) {
    pens().Give(pen);
    return 1;
}
// The ledger still holds the previous selection when this runs.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ) { return HostPenLedger().SelectedPen(dc); }
HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    return type == OBJ_PEN ? HostPenLedger().SelectedPen(dc) : nullptr;
}
BOOL MoveToEx(HDC, int, int, void*) { return 1; }
BOOL LineTo(HDC, int, int) { return 1; }
BOOL AngleArc(HDC, int, int, DWORD, float, float) { return 1; }
BOOL TextOutA(HDC, int, int, const char*, int) { return 1; }
COLORREF SetTextColor(HDC dc, COLORREF color) {
    const COLORREF previous = dc->textColour;
    dc->textColour = color;
    return previous;
}

}  // namespace gdi_backend

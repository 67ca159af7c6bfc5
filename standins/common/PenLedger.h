// The GDI rules a real host's GDI enforces on the module's pens, kept once
// for every host: pens are named by creation order ("pen1"), the ledger
// knows which pen each device context holds, and a rule broken becomes a
// fault text instead of a silent leak:
//   - deleting a pen still selected into a device context (GDI refuses, the
//     pen leaks),
//   - deleting something that is not a pen of the module, or a pen twice,
//   - selecting a pen that does not exist (never made, or deleted).
// It has no fixed table: a session of hours makes tens of thousands of pens.
#pragma once

#include "host/Gdi.h"
#include "standins/common/GrowArray.h"
#include "standins/common/HandleIndex.h"

class PenLedger {
  public:
    // Forgets every pen, device context and fault.
    void Reset();

    // The host's own pen, named "defaultpen"; selecting it is always allowed,
    // deleting it never.
    void SetDefaultPen(HGDIOBJ pen) { defaultPen_ = pen; }
    HGDIOBJ DefaultPen() const { return defaultPen_; }

    // A pen GDI just made for the module.
    void Created(HGDIOBJ pen);

    // Whether GDI may delete the object; a broken rule is a fault.  When
    // allowed the pen counts as deleted from now on.
    bool MayDelete(HGDIOBJ object);
    // Whether the object may be selected; a pen that does not exist is a fault.
    bool MaySelect(HGDIOBJ object) const;
    // The module selected a pen (after MaySelect allowed it).
    void Selected(HDC dc, HGDIOBJ pen);

    // The host's own device contexts and selections, which the module's
    // calls do not show.
    void TrackDc(HDC dc, HGDIOBJ selected);
    void HostSelected(HDC dc, HGDIOBJ pen) { Selected(dc, pen); }
    void ForgetDc(HDC dc);
    // The pen a tracked device context holds; null for an untracked one.
    HGDIOBJ SelectedPen(HDC dc) const;

    // "defaultpen", "pen3", "null", or "unknown" (never an address, which
    // differs from host to host).
    void Name(HGDIOBJ pen, char* out, size_t size) const;

    int LivePens() const;
    int FaultCount() const { return faults_.Count(); }
    const char* Fault(int i) const { return faults_[i].text; }

  private:
    struct Pen {
        HGDIOBJ handle;
        int id;
        bool deleted;
    };
    struct Dc {
        HDC dc;
        HGDIOBJ pen;
    };
    struct FaultText {
        char text[128];
    };

    int FindPen(HGDIOBJ handle) const;
    int FindDc(HDC dc) const;
    void AddFault(const char* text);

    GrowArray<Pen> pens_;
    HandleIndex penIndex_;
    GrowArray<Dc> dcs_;
    GrowArray<FaultText> faults_;
    HGDIOBJ defaultPen_ = nullptr;
    int nextId_ = 1;
};

// The ledger of the host this process runs.
PenLedger& HostPenLedger();

/*
 * Follows the module's pens from creation to deletion and judges each select or delete against
 * that record. TrackDc and Selected keep the table of which context holds which pen, and MayDelete
 * searches it. The handle index holds positions in the pen array, so entries are overwritten or
 * appended but not removed one by one.
 */
#include "standins/common/PenLedger.h"

#include "standins/common/CallText.h"

void PenLedger::Reset() {
    pens_.Clear();
    penIndex_.Clear();
    dcs_.Clear();
    faults_.Clear();
    defaultPen_ = nullptr;
    nextId_ = 1;
}

void PenLedger::Created(HGDIOBJ pen) {
    // GDI hands a deleted pen's handle out again; the new pen takes over
    // the old one's entry, which nothing can name any more, so that a
    // session of hours keeps as many entries as GDI has handed out
    // distinct handles, not one for every pen it ever made.
    const int reused = FindPen(pen);
    // The position stays the same, so the index needs no update. If pen1 is deleted and its handle
    // comes back, its entry becomes pen2; the number 1 is not given out again until Reset.
    if (reused >= 0 && pens_[reused].deleted)
        pens_[reused] = Pen{pen, nextId_, false};
    else if (!pens_.Append(Pen{pen, nextId_, false}) || !penIndex_.Put(pen, pens_.Count() - 1))
        AddFault("the pen ledger is out of memory");
    ++nextId_;
}

// The newest pen with this handle: GDI hands out the handles of deleted
// objects again.
int PenLedger::FindPen(HGDIOBJ handle) const { return penIndex_.Find(handle); }

int PenLedger::FindDc(HDC dc) const {
    for (int i = 0; i < dcs_.Count(); ++i)
        if (dcs_[i].dc == dc && dc != nullptr) return i;
    return -1;
}

void PenLedger::AddFault(const char* text) {
    FaultText fault;
    fault.text[0] = '\0';
    CallTextAppend(fault.text, sizeof fault.text, text);
    faults_.Append(fault);
}

bool PenLedger::MayDelete(HGDIOBJ object) {
    const int pen = FindPen(object);
    if (pen < 0 || object == defaultPen_) {
        AddFault("DeleteObject of an object that is not a pen of the module");
        return false;
    }
    char name[32];
    Name(object, name, sizeof name);
    char fault[128];
    if (pens_[pen].deleted) {
        CallTextFormat(fault, sizeof fault, "DeleteObject(%s) twice", name);
        AddFault(fault);
        return false;
    }
    // Looks through every tracked context, not just one, and before the deleted mark is set: a
    // refused pen stays live and can be deleted once it is deselected.
    for (int i = 0; i < dcs_.Count(); ++i) {
        if (dcs_[i].pen == object) {
            CallTextFormat(fault, sizeof fault, "DeleteObject(%s) while selected", name);
            AddFault(fault);
            return false;
        }
    }
    pens_[pen].deleted = true;
    return true;
}

bool PenLedger::MaySelect(HGDIOBJ object) const {
    const int pen = FindPen(object);
    const bool exists = (pen >= 0 && !pens_[pen].deleted) || (pen < 0 && object == defaultPen_);
    // Noting the fault changes the ledger inside a const query, so the ledger object itself must
    // not be declared const.
    if (!exists)
        const_cast<PenLedger*>(this)->AddFault("SelectObject of a pen that does not exist");
    return exists;
}

void PenLedger::Selected(HDC dc, HGDIOBJ pen) {
    const int tracked = FindDc(dc);
    // A context that TrackDc has not seen is ignored, so MayDelete does not know of pens selected
    // into it.
    if (tracked >= 0) dcs_[tracked].pen = pen;
}

void PenLedger::TrackDc(HDC dc, HGDIOBJ selected) {
    const int tracked = FindDc(dc);
    if (tracked >= 0)
        dcs_[tracked].pen = selected;
    else if (!dcs_.Append(Dc{dc, selected}))
        AddFault("the pen ledger is out of memory");
}

void PenLedger::ForgetDc(HDC dc) {
    const int tracked = FindDc(dc);
    if (tracked >= 0) dcs_.RemoveAt(tracked);
}

HGDIOBJ PenLedger::SelectedPen(HDC dc) const {
    const int tracked = FindDc(dc);
    return tracked >= 0 ? dcs_[tracked].pen : nullptr;
}

void PenLedger::Name(HGDIOBJ pen, char* out, size_t size) const {
    const int known = FindPen(pen);
    // Until SetDefaultPen is called the default pen is null, and without the second test a null
    // handle would be named defaultpen.
    if (pen == defaultPen_ && pen != nullptr)
        CallTextCopy(out, size, "defaultpen");
    else if (known >= 0)
        CallTextFormat(out, size, "pen%d", pens_[known].id);
    else if (pen == nullptr)
        CallTextCopy(out, size, "null");
    else
        CallTextCopy(out, size, "unknown");
}

int PenLedger::LivePens() const {
    int live = 0;
    // A pen whose deletion was refused still counts as live.
    for (int i = 0; i < pens_.Count(); ++i) live += pens_[i].deleted ? 0 : 1;
    return live;
}

PenLedger& HostPenLedger() {
    static PenLedger ledger;
    return ledger;
}

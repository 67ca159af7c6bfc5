/*
 * Plays a scenario one line at a time against the module. PlayNumberedLine passes the line to
 * PlayLine, which finds its command in one table, checks the number of words and the display
 * named, and calls the command's method; WriteFaults then adds the pen faults found since the last
 * line. The methods share the display slots, where an empty name marks a free slot, a name without
 * an instance a display that is off, and a name with one a display that is on. Opening displays
 * needs a loaded module with a registered mode, and unloading needs all displays closed. A command
 * returns false only after Fail has written why.
 */
#include "standins/scenario/ScenarioPlayer.h"

#include "standins/common/CallText.h"
#include "standins/common/GdiCalls.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostRuntime.h"
#include "standins/common/PenLedger.h"

// Returns false so that a caller can write the problem and give up the line in one statement.
bool ScenarioFail(ScenarioHost& host, int number, const char* what) {
    ScenarioWrite(host, "! line %d: %s", number, what);
    return false;
}

namespace {

constexpr CommandWords kPlain = CommandWords::Plain;
constexpr CommandWords kOnDisplay = CommandWords::OnDisplay;
constexpr CommandWords kVerbatim = CommandWords::Verbatim;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The focus keys that take one number, three, nine or a flag; null when
// the key is not of that kind.
double* FocusNumber(FocusState& focus, const char* key) {
    struct Scalar {
        const char* key;
        double* field;
    };
    // Built at each call, because the rows point into the focus passed in. The key vspeed is the y
    // of the airspeed, so of vspeed and airspeed on one line the later one decides that component.
    const Scalar scalars[] = {
        {"pitch", &focus.pitch},
        {"heading", &focus.heading},
        {"focusheading", &focus.focusHeading},
        {"altitude", &focus.altitude},
        {"vspeed", &focus.airspeed.y},
        {"lon", &focus.longitude},
        {"lat", &focus.latitude},
        {"radius", &focus.radius},
        {"planetrot", &focus.planetRotation},
    };
    for (const Scalar& scalar : scalars)
        if (ScenarioSame(key, scalar.key)) return scalar.field;
    return nullptr;
}

double* FocusMatrix(FocusState& focus, const char* key) {
    if (ScenarioSame(key, "rotation")) return focus.rotation.data;
    if (ScenarioSame(key, "obliquity")) return focus.obliquity.data;
    return nullptr;
}

bool* FocusFlag(FocusState& focus, const char* key) {
    if (ScenarioSame(key, "fail")) return &focus.writeNothing;
    if (ScenarioSame(key, "nofocusvessel")) return &focus.noFocusInterface;
    if (ScenarioSame(key, "nosurface")) return &focus.noSurfaceRef;
    return nullptr;
}

// A display's width and height from the line's words at first and the one
// after it: each 0 to 0xffff, the most message 1's size carries.
bool DisplaySize(const ScenarioLine& line, int first, long* w, long* h) {
    // The caller must have made sure that both words are there; this only judges their values. A
    // size of 0 is accepted.
    return ScenarioInteger(line.words[first], w) && ScenarioInteger(line.words[first + 1], h) &&
           *w >= 0 && *w <= 0xffff && *h >= 0 && *h <= 0xffff;
}

void Quote(char* out, size_t size, const char* text) {
    // The quoting call appends, so the buffer has to start as an empty string.
    out[0] = '\0';
    CallTextAppendQuoted(out, size, text, static_cast<int>(strlen(text)));
}

}  // namespace

ScenarioPlayer::ScenarioPlayer(ScenarioHost& host)
    : host_(host), lineNumber_(0), loaded_(false), faultsWritten_(0) {
    // The empty name is what makes a slot free; FreeSlot and FindDisplay go by it and not by the
    // instance, which is also null for a display switched off.
    for (int i = 0; i < kScenarioDisplays; ++i) {
        displays_[i].mfd = nullptr;
        displays_[i].name[0] = '\0';
        displays_[i].w = 0;
        displays_[i].h = 0;
        displays_[i].vessel = OnVessel::Focus;
        displays_[i].framed = false;
    }
    for (int i = 0; i < kScenarioPens; ++i) {
        pens_[i].handle = nullptr;
        pens_[i].name[0] = '\0';
    }
}

void ScenarioPlayer::SetFocus(const FocusState& focus) { HostFocus() = focus; }

// The number is kept for the failure messages of this line. Faults are written even when the line
// fails, so that they stand right below the line that caused them.
bool ScenarioPlayer::PlayNumberedLine(char* line, int number) {
    lineNumber_ = number;
    const bool played = PlayLine(line);
    WriteFaults();
    return played;
}

const char* ScenarioPlayer::OpenDisplayName(int slot) const {
    return slot >= 0 && slot < kScenarioDisplays && displays_[slot].mfd != nullptr
               ? displays_[slot].name
               : nullptr;
}

int ScenarioPlayer::DeliberateFaults() const { return deliberateFaults_; }

void ScenarioPlayer::WriteFaults() {
    const PenLedger& ledger = HostPenLedger();
    // The counter lives on between lines, so each fault of the ledger is written once, however
    // often this is called.
    for (; faultsWritten_ < ledger.FaultCount(); ++faultsWritten_) {
        char line[kScenarioLineSize] = "fault: ";
        CallTextAppend(line, sizeof line, ledger.Fault(faultsWritten_));
        host_.Write(line);
    }
    // Runs after each line, also when there was no fault to write.
    host_.Flush();
}

MsgProcFunction ScenarioPlayer::RegisteredMsgProc() const {
    const Registration* registration = CurrentRegistration();
    // Null while the module is not loaded, whatever the registration says: the callers take null
    // as "nothing to call".
    return loaded_ && registration != nullptr ? registration->msgproc : nullptr;
}

bool ScenarioPlayer::Fail(const char* what) { return ScenarioFail(host_, lineNumber_, what); }

int ScenarioPlayer::FindDisplay(const char* name) {
    // Finds displays that are off too, since they keep their names; callers that need an instance
    // check for it themselves. Free slots are passed over.
    for (int i = 0; i < kScenarioDisplays; ++i)
        if (displays_[i].name[0] != '\0' && ScenarioSame(displays_[i].name, name)) return i;
    return -1;
}

void ScenarioPlayer::EchoNumber(const char* key, double value) {
    // Writes the number's exact bits as 16 hexadecimal digits, so that two transcripts agree only
    // when the values are identical, with no rounding in between: 1.0 gives 3ff0000000000000. The
    // two halves of 32 bits are put together from the bytes in little-endian order, the lower half
    // first.
    unsigned long halves[2] = {0, 0};
    unsigned char bytes[8];
    memcpy(bytes, &value, 8);
    for (int i = 0; i < 4; ++i) {
        halves[0] |= static_cast<unsigned long>(bytes[i]) << (8 * i);
        halves[1] |= static_cast<unsigned long>(bytes[4 + i]) << (8 * i);
    }
    Line("= %s %08lx%08lx", key, halves[1], halves[0]);
}

bool ScenarioPlayer::SetNumbers(const char* key, char* value, double* out, int count) {
    // All the numbers are read here before the first is stored, so a bad one among nine leaves the
    // focus as it was. Nine is the most a caller asks for.
    double read[9];
    const bool ok = count == 1 ? ScenarioNumber(value, read) : ScenarioNumbers(value, read, count);
    if (!ok)
        return Fail(count == 1   ? "bad number"
                    : count == 3 ? "want three numbers"
                                 : "want nine numbers");
    for (int i = 0; i < count; ++i) {
        out[i] = read[i];
        EchoNumber(key, out[i]);
    }
    return true;
}

bool ScenarioPlayer::SetFlag(const char* key, const char* value, bool* flag) {
    long set = 0;
    // Checks the number before it touches the flag: 2 or a word fails and leaves the flag
    // unchanged.
    if (!ScenarioInteger(value, &set) || (set != 0 && set != 1)) return Fail("a flag wants 0 or 1");
    *flag = set != 0;
    Line("= %s %ld", key, set);
    return true;
}

bool ScenarioPlayer::SetFocusValue(char* word) {
    // Called first because it parts the word: from here on, word is compared as the bare key and
    // value holds what followed the "=".
    char* value = ScenarioKeyValue(word);
    if (value == nullptr) return Fail("focus wants KEY=VALUE");
    FocusState& focus = HostFocus();
    if (double* field = FocusNumber(focus, word)) return SetNumbers(word, value, field, 1);
    if (ScenarioSame(word, "airspeed")) return SetNumbers(word, value, focus.airspeed.data, 3);
    if (ScenarioSame(word, "head")) {
        // The rotation becomes the identity with this middle column.
        double v[3];
        if (!SetNumbers(word, value, v, 3)) return false;
        // The matrix is filled row by row, so the three numbers land at places 1, 4 and 7 of its
        // data. With 0, 1 and 0 the result is the plain identity.
        focus.rotation = MATRIX3{{1, v[0], 0, 0, v[1], 0, 0, v[2], 1}};
        return true;
    }
    if (double* matrix = FocusMatrix(focus, word)) return SetNumbers(word, value, matrix, 9);
    if (bool* flag = FocusFlag(focus, word)) return SetFlag(word, value, flag);
    return Fail("unknown focus key");
}

bool ScenarioPlayer::Open(const ScenarioLine& line, int) {
    long w = 0, h = 0;
    if (!DisplaySize(line, 2, &w, &h)) return Fail("open wants NAME W H [other|null]");
    // The fourth argument is optional: without it the display opens on the focus vessel, and a
    // word other than these two is refused, not ignored.
    const bool other = line.count == 5 && ScenarioSame(line.words[4], "other");
    const bool none = line.count == 5 && ScenarioSame(line.words[4], "null");
    if (line.count == 5 && !other && !none) return Fail("open: unknown vessel");
    const int slot = FreeSlot(line.words[1]);
    // FreeSlot has written the problem already; a second Fail here would report it twice.
    if (slot < 0) return false;
    if (RegisteredMsgProc() == nullptr) return Fail("no mode registered");
    const OnVessel vessel = none ? OnVessel::None : other ? OnVessel::Other : OnVessel::Focus;
    // Whether the display is framed is settled now, from the cockpit view of the moment. A later
    // cockpit command changes the displays opened after it and leaves this one alone.
    Display wanted = {"", nullptr, w, h, vessel, CurrentCockpitView() == CockpitView::Generic};
    CallTextCopy(wanted.name, sizeof wanted.name, line.words[1]);
    return OpenInSlot(slot, wanted);
}

int ScenarioPlayer::FreeSlot(const char* name) {
    const char* problem = nullptr;
    // Stops at kScenarioDisplays when no slot is free, which is an index past the array: it is
    // tested below before it can be returned.
    int slot = 0;
    while (slot < kScenarioDisplays && displays_[slot].name[0] != '\0') ++slot;
    if (strlen(name) >= kScenarioNameSize)
        problem = "display name too long";
    else if (FindDisplay(name) >= 0)
        problem = "display already open";
    else if (slot == kScenarioDisplays)
        problem = "too many displays";
    // The slot is only chosen, not taken: it stays free until OpenInSlot fills it.
    if (problem == nullptr) return slot;
    Fail(problem);
    return -1;
}

// Opens a display in a slot that is free or switched off: message 4 first, then message 1, which
// makes the instance. True does not promise an instance: when message 1 answers 0 the slot is left
// as it was and the line still counts as played, so a caller that goes on to use the instance must
// look at mfd first.
bool ScenarioPlayer::OpenInSlot(int slot, const ScenarioPlayer::Display& wanted) {
    const long w = wanted.w, h = wanted.h;
    const OnVessel on = wanted.vessel;
    MsgProcFunction msgproc = RegisteredMsgProc();
    VESSEL* vessel = on == OnVessel::None    ? nullptr
                     : on == OnVessel::Other ? OtherVessel()
                                             : FocusVessel();
    const char* vesselName = on == OnVessel::None    ? "null"
                             : on == OnVessel::Other ? "othervessel"
                                                     : "focusvessel";
    const MsgProcResult probe =
        msgproc(4, static_cast<UINT>(slot),
                static_cast<WPARAM>(reinterpret_cast<uintptr_t>(host_.OpeningDisplay(slot))), 0);
    host_.ProbeAnswered(probe);
    Line("< MsgProc(4,hostdata,0)=%s", probe == 0 ? "0" : "nonzero");
    // Width in the low 16 bits and height in the high 16: 256 x 256 becomes 0x01000100. The masks
    // keep one from spilling into the other.
    const WPARAM size = static_cast<WPARAM>((static_cast<unsigned long>(w) & 0xffff) |
                                            ((static_cast<unsigned long>(h) & 0xffff) << 16));
    const MsgProcResult made = msgproc(1, static_cast<UINT>(slot), size,
                                       static_cast<LPARAM>(reinterpret_cast<intptr_t>(vessel)));
    if (made == 0) {
        Line("< MsgProc(1,%ldx%ld,%s)=0", w, h, vesselName);
        return true;
    }
    // Kept to undo the change below. Putting it back frees the slot for a first opening, and for a
    // display being switched on again leaves it off under its name.
    const Display before = displays_[slot];
    Display& display = displays_[slot];
    display = wanted;
    display.mfd = reinterpret_cast<MFD*>(made);
    Line("< MsgProc(1,%ldx%ld,%s)=%s", w, h, vesselName, display.name);
    // The host keeps the address and reads the display base through it
    // at once: one cut short or made up would crash it.
    if (!host_.InstanceInModuleHeap(slot, display.mfd)) {
        Line("fault: %s: MsgProc answered an address that is no live block of the module's heap",
             display.name);
        display = before;
        return Fail("the host cannot use that display");
    }
    Line("+ %s is a live block of the module's heap", display.name);
    // Comes only after the address has passed the check, so a refused display is not attached and
    // needs no detaching.
    host_.AttachDisplay(slot, display.mfd, static_cast<DWORD>(w), static_cast<DWORD>(h), vessel);
    return true;
}

void ScenarioPlayer::NoteNoModule(const char* header, const HostDisplaySection& section,
                                  const HostScenarioFocus& focus, const char* written) {
    // Sorts out what becomes of a mode that is not the module's. With the vessel's class known,
    // the answer is certain: either the class has the mode itself or the display stays off. In the
    // other cases the line is written as assumed, together with what was missing.
    if (focus.kind == HostFocusKind::Found) {
        // The host compares the name with the focus vessel's own modes next.
        if (const HostVesselMode* own = HostVesselOwnMode(focus.vesselClass, focus.classLength,
                                                          section.mode, section.modeLength)) {
            Line(
                "+ %s (line %d): mode %s is the %s's own (%s), no module's: the host draws it, "
                "and the module is not called",
                header, section.line, written, own->vesselClass, own->what);
            return;
        }
        if (HostVesselClassKnown(focus.vesselClass, focus.classLength)) {
            Line("+ %s (line %d): no module registered the mode %s: the display stays off", header,
                 section.line, written);
            return;
        }
    }
    // Without the focus vessel's own modes, off is the harness's guess.
    char why[kScenarioLineSize] = "";
    char ship[kScenarioLineSize] = "";
    CallTextAppendQuoted(ship, sizeof ship, focus.ship, focus.shipLength);
    switch (focus.kind) {
    case HostFocusKind::NoFocusSection:
        CallTextCopy(why, sizeof why, "the file names no focus vessel (no BEGIN_FOCUS)");
        break;
    case HostFocusKind::NoShip:
        CallTextCopy(why, sizeof why, "BEGIN_FOCUS names no ship");
        break;
    case HostFocusKind::NotInShips:
        CallTextFormat(why, sizeof why, "the focus vessel %s has no block in BEGIN_SHIPS", ship);
        break;
    // Reached only for a class the harness has no modes for; both outcomes for a known class have
    // returned above.
    case HostFocusKind::Found: {
        char vesselClass[kScenarioLineSize] = "";
        CallTextAppendQuoted(vesselClass, sizeof vesselClass, focus.vesselClass, focus.classLength);
        CallTextFormat(why, sizeof why,
                       "the focus vessel %s is of class %s, whose own modes are not known here",
                       ship, vesselClass);
        break;
    }
    }
    AssumedLine("+ %s (line %d): no module registered the mode %s, and %s: the display stays off",
                header, section.line, written, why);
}

// Plays one display of a host scenario file. True covers the displays that stay off as well, each
// but an absent one with a line that says why; false means an opening that failed and stops the
// rest.
bool ScenarioPlayer::OpenHostDisplay(int display, const HostDisplaySection& section,
                                     const HostScenarioFocus& focus, long w, long h) {
    const char* header = HostDisplayName(display);
    char name[kScenarioNameSize];
    // Only the first two get names of their own in lower case; displays 3 to 12 use the header's
    // number as their name.
    CallTextCopy(name, sizeof name, display == 0 ? "left" : display == 1 ? "right" : header);
    char written[kScenarioLineSize] = "";
    // Only a User section with a mode's name goes on past the switch.
    switch (section.kind) {
    case HostDisplayKind::Absent:
        return true;
    case HostDisplayKind::NoType:
        Line("+ %s (line %d): no TYPE line: the display stays off", header, section.line);
        return true;
    case HostDisplayKind::HostMode:
        CallTextAppendQuoted(written, sizeof written, section.type, section.typeLength);
        Line("+ %s (line %d): TYPE %s is one of the host's own modes, not the module's", header,
             section.line, written);
        return true;
    case HostDisplayKind::NoMode:
        Line(
            "+ %s (line %d): TYPE User with no MODE line right after it: the display "
            "stays off",
            header, section.line);
        return true;
    case HostDisplayKind::User:
        break;
    }
    CallTextAppendQuoted(written, sizeof written, section.mode, section.modeLength);
    MsgProcFunction msgproc = RegisteredMsgProc();
    // The host asks the modules first: a module that registered a vessel
    // mode's name gets the display.
    if (msgproc == nullptr ||
        !HostModeNameIs(section.mode, section.modeLength, CurrentRegistration()->name)) {
        NoteNoModule(header, section, focus, written);
        return true;
    }
    // Only the left and right displays are the generic cockpit's; the
    // others belong to a panel, which the stand-in does not draw.
    const bool generic = display <= 1;
    Line("+ %s (line %d): mode %s opens as %s%s", header, section.line, written, name,
         generic ? ", in the generic cockpit" : ", a panel's display: not framed");
    const int slot = FreeSlot(name);
    if (slot < 0) return false;
    // The framing follows from which display it is, not from the cockpit command, so a panel view
    // set earlier still gives framed left and right displays here.
    Display wanted = {"", nullptr, w, h, OnVessel::Focus, generic};
    CallTextCopy(wanted.name, sizeof wanted.name, name);
    if (!OpenInSlot(slot, wanted)) return false;
    // Message 1 made no instance; OpenInSlot has written that, and there is nothing to hand the
    // scenario file to.
    if (displays_[slot].mfd == nullptr) return true;
    // The host hands the new display its scenario file to read its
    // state from.
    static char scenarioFile;
    // Only an address is handed over, with no text of the file behind it. It is static so that the
    // address stays valid after this call returns.
    displays_[slot].mfd->ReadStatus(&scenarioFile);
    Line("< %s.ReadStatus(scenariofile)", name);
    return true;
}

bool ScenarioPlayer::HostScenario(const ScenarioLine& line, int) {
    // The size serves all the displays of the file. One number alone is refused below, as a width
    // without a height.
    long w = kHostScenarioDisplaySide, h = kHostScenarioDisplaySide;
    if ((line.count == 4 && !DisplaySize(line, 2, &w, &h)) || line.count == 3)
        return Fail("hostscenario wants \"FILE\" [W H]");
    char problem[kScenarioLineSize] = "hostscenario: ";
    const size_t prefix = strlen(problem);
    // The loader writes its problem behind the prefix, so the message reads "hostscenario: " and
    // then what is wrong with the file.
    char* text = HostScenarioLoad(line.words[1], problem + prefix, sizeof problem - prefix);
    if (text == nullptr) return Fail(problem);
    HostScenarioDisplays displays;
    HostScenarioReadDisplays(text, &displays);
    HostScenarioFocus focus;
    HostScenarioReadFocus(text, &focus);
    // Displays opened by earlier lines count too, so only a comparison of before and after shows
    // whether this file opened something.
    const int before = LiveInstances();
    bool played = true;
    // Stops at the first display that fails to open; those opened before it stay open.
    for (int display = 0; display < kHostDisplays && played; ++display)
        played = OpenHostDisplay(display, displays.displays[display], focus, w, h);
    // Not earlier: the sections and the focus point into this text, and the loop above still reads
    // their names.
    free(text);
    // A file that opens no display is no fault (the host opens none for a
    // mistyped mode either), but a run that draws nothing of it says so
    // beside the transcript.
    if (played && LiveInstances() == before) {
        char note[kScenarioLineSize] = "the host scenario file ";
        CallTextAppendQuoted(note, sizeof note, line.words[1],
                             static_cast<int>(strlen(line.words[1])));
        CallTextAppend(note, sizeof note, " opened no display");
        host_.Note(note);
    }
    return played;
}

int ScenarioPlayer::LiveInstances() const {
    int live = 0;
    for (const Display& display : displays_) live += display.mfd != nullptr ? 1 : 0;
    return live;
}

// The one way an instance ends, for close and for Shift+Esc. It must exist, which both callers
// check. The module stores its status and gets message 2 while the instance still lives, and the
// host detaches the display after the deletion. The name stays, so the display is off and not
// gone; Close clears the name itself.
void ScenarioPlayer::DeleteInstance(int slot) {
    Display& display = displays_[slot];
    display.mfd->StoreStatus();
    MsgProcFunction msgproc = RegisteredMsgProc();
    const MsgProcResult answer = msgproc != nullptr ? msgproc(2, static_cast<UINT>(slot), 0, 0) : 0;
    Line("< MsgProc(2,0,0)=%s", answer == 0 ? "0" : "nonzero");
    delete display.mfd;
    display.mfd = nullptr;
    host_.DetachDisplay(slot);
}

// Lets a command answer for a display that is off: it writes what did not happen and returns true,
// and the caller then ends as played. Being off is no failure of the scenario.
bool ScenarioPlayer::SaysOff(int slot, const char* what) {
    if (displays_[slot].mfd != nullptr) return false;
    Line("+ %s is off: %s", displays_[slot].name, what);
    return true;
}

void ScenarioPlayer::Menu(int slot, bool withRecord) {
    MFD* mfd = displays_[slot].mfd;
    if (!withRecord) {
        // The call without a record asks only for the count, so there are no rows to write.
        Line("< %s.ButtonMenu(null)=%d", displays_[slot].name, mfd->ButtonMenu(nullptr));
        return;
    }
    // Starts as null, so a module that leaves the pointer alone gives a count and no rows. The
    // loop below also stops at 16 rows, however large the count.
    const MFDBUTTONMENU* menu = nullptr;
    const int count = mfd->ButtonMenu(&menu);
    Line("< %s.ButtonMenu(&menu)=%d", displays_[slot].name, count);
    for (int i = 0; menu != nullptr && i < count && i < 16; ++i) {
        char line[kScenarioLineSize] = "<   ";
        char piece[32];
        CallTextFormat(piece, sizeof piece, "menu[%d]=", i);
        CallTextAppend(line, sizeof line, piece);
        const char* texts[2] = {menu[i].line1, menu[i].line2};
        for (const char* text : texts) {
            if (text == nullptr)
                CallTextAppend(line, sizeof line, "null");
            else
                CallTextAppendQuoted(line, sizeof line, text, static_cast<int>(strlen(text)));
            CallTextAppend(line, sizeof line, ",");
        }
        // The selection character is written as a text of length 1, which needs no NUL after it. A
        // row reads like menu[0]="Target",null,"T".
        CallTextAppendQuoted(line, sizeof line, &menu[i].selchar, 1);
        host_.Write(line);
    }
}

HGDIOBJ ScenarioPlayer::PenHandle(const char* name) {
    // Its address serves as a handle that belongs to no pen. The names default and bogus are tried
    // before the scenario's own pens.
    static char notAPen;
    if (ScenarioSame(name, "default")) return HostPenLedger().DefaultPen();
    if (ScenarioSame(name, "bogus")) return reinterpret_cast<HGDIOBJ>(&notAPen);
    for (const Pen& pen : pens_)
        if (pen.handle != nullptr && ScenarioSame(pen.name, name)) return pen.handle;
    return nullptr;
}

bool ScenarioPlayer::Gdi(const ScenarioLine& line) {
    if (line.count == 3 && ScenarioSame(line.words[1], "create")) {
        if (strlen(line.words[2]) >= kScenarioNameSize) return Fail("pen name too long");
        // A row counts as taken while it has a handle, and deleting a pen does not clear it. Rows
        // are therefore not used again, and the limit holds for all the pens a player creates, not
        // for those alive at one time.
        int free = 0;
        while (free < kScenarioPens && pens_[free].handle != nullptr) ++free;
        if (free == kScenarioPens || PenHandle(line.words[2]) != nullptr)
            return Fail("gdi create wants a new PEN name, at most 8");
        CallTextCopy(pens_[free].name, sizeof pens_[free].name, line.words[2]);
        pens_[free].handle = RecordedCreatePen(PS_SOLID, 0, 0x00ff00);
        return true;
    }
    if (line.count == 4 && ScenarioSame(line.words[1], "select")) {
        const int slot = FindDisplay(line.words[2]);
        HGDIOBJ pen = PenHandle(line.words[3]);
        if (slot < 0 || pen == nullptr) return Fail("gdi select wants NAME PEN");
        // Tells a display that is off from one that does not exist: it has a name but no device
        // context to select into.
        if (displays_[slot].mfd == nullptr)
            return Fail("gdi select: the display is off and has no device context");
        RecordedSelectObject(host_.DeviceContext(slot), pen);
        return true;
    }
    if (line.count == 3 && ScenarioSame(line.words[1], "delete")) {
        HGDIOBJ pen = PenHandle(line.words[2]);
        if (pen == nullptr) return Fail("gdi delete wants a PEN");
        // The handle stays under its name, so a scenario can delete the same pen twice or select
        // it after its deletion and have the ledger judge that.
        RecordedDeleteObject(pen);
        return true;
    }
    unsigned long count = 0;
    if (line.count == 3 && ScenarioSame(line.words[1], "churn") &&
        ScenarioUnsigned(line.words[2], &count) && count <= 100000) {
        // Each pen is deleted before the next is created, so the churn adds no pens that stay
        // alive and takes no rows of the table.
        for (unsigned long i = 0; i < count; ++i)
            RecordedDeleteObject(RecordedCreatePen(PS_SOLID, 0, 0x00ff00));
        return true;
    }
    return Fail("unknown gdi command or bad arguments");
}

// Types the text and presses Enter, noting on the way where the box took less than was typed.
// Without an open box nothing is entered and the line shows the text as the scenario gave it.
bool ScenarioPlayer::TypeAndEnter(const char* text) {
    const BoxTyping typing = TypeIntoField(text);
    char quoted[kScenarioLineSize];
    if (!typing.open) {
        Quote(quoted, sizeof quoted, text);
        Line("< TypeEntry(%s)=false", quoted);
        return true;
    }
    if (typing.taken < typing.typed)
        Line("+ the %s box took %d of the %d characters typed",
             BoxGenerationName(CurrentBoxGeneration()), typing.taken, typing.typed);
    if (typing.assumed > 0) {
        Quote(quoted, sizeof quoted, typing.assumedTaken);
        AssumedLine("+ the %s box took %s, outside printable ASCII",
                    BoxGenerationName(CurrentBoxGeneration()), quoted);
    }
    // Quoted before Enter is pressed, since Enter can change or close the box. It is what the
    // field holds, not the text typed, so characters the box did not take are missing here.
    Quote(quoted, sizeof quoted, HostBox().field);
    const BoxEnter enter = PressEnter();
    Line("< TypeEntry(%s)=%s", quoted, enter.accepted ? "true" : "false");
    Beeped(enter);
    return true;
}

bool ScenarioPlayer::Enter() {
    // Differs from typing an empty text in its transcript line only when a box is open; with none
    // open it says so without a quoted text.
    if (!HostBox().open) {
        Line("%s", "< Enter()=nothing open");
        return true;
    }
    char quoted[kScenarioLineSize];
    // As in TypeAndEnter, the field is copied before Enter can change it.
    Quote(quoted, sizeof quoted, HostBox().field);
    const BoxEnter enter = PressEnter();
    Line("< Enter(%s)=%s", quoted, enter.accepted ? "true" : "false");
    Beeped(enter);
    return true;
}

void ScenarioPlayer::Beeped(const BoxEnter& enter) {
    if (!enter.staysOpen) return;
    char quoted[kScenarioLineSize];
    // Read after Enter, so it shows what the box holds now, ready for the next line to type on.
    Quote(quoted, sizeof quoted, HostBox().field);
    Line("+ beep: the box stays open, holding %s", quoted);
}

const ScenarioPlayer::Command* ScenarioPlayer::Commands(int* count) {
    // One row a command: name, arguments for the usage text, the fewest and the most arguments
    // without the name itself, how its words are read, its method and its help. Lookup, counting
    // and usage all go by this table, so a new command needs its row here and its method. A row
    // marked kOnDisplay must ask for at least one argument, because PlayLine reads the first as
    // the display's name.
    static const Command kCommands[] = {
        {"load", "", 0, 0, kPlain, &ScenarioPlayer::Load,
         "attach the module: the host's InitLib logs it and calls InitModule"},
        {"unload", "", 0, 0, kPlain, &ScenarioPlayer::Unload, "detach the module (ExitModule)"},
        {"version", "", 0, 0, kPlain, &ScenarioPlayer::Version, "GetModuleVersion"},
        {"msg", "CODE", 1, 1, kPlain, &ScenarioPlayer::Message, "MsgProc with a code other than 1"},
        {"open", "NAME W H [other|null]", 3, 4, kPlain, &ScenarioPlayer::Open,
         "open display NAME of W x H pixels on the focus vessel (or on another vessel, or "
         "on none)"},
        {"close", "NAME", 1, 1, kOnDisplay, &ScenarioPlayer::Close,
         "StoreStatus, MsgProc(2), delete (nothing to call when NAME is off); NAME is gone"},
        {"cockpit", "generic|panel", 1, 1, kPlain, &ScenarioPlayer::Cockpit,
         "where the displays opened from here on are shown: the generic cockpit frames "
         "each redraw in green (panel, no frame, at the start)"},
        {"hostscenario", "\"FILE\" [W H]", 1, 3, kPlain, &ScenarioPlayer::HostScenario,
         "open the displays a host scenario file (the simulator's .scn) names, as the host "
         "does, each of W x H pixels (256 x 256 by default), as left, right, 3 ... 12"},
        {"focus", "KEY=VALUE ...", 1, kScenarioTokens - 1, kPlain, &ScenarioPlayer::Focus,
         "set what the host reports (the focus keys: ScenarioPlayer.h)"},
        {"key", "NAME CODE", 2, 2, kOnDisplay, &ScenarioPlayer::Key, "ConsumeKeyBuffered"},
        {"keyimm", "NAME", 1, 1, kOnDisplay, &ScenarioPlayer::KeyImmediate, "ConsumeKeyImmediate"},
        {"button", "NAME INDEX FLAGS", 3, 3, kOnDisplay, &ScenarioPlayer::Button, "ConsumeButton"},
        {"label", "NAME INDEX", 2, 2, kOnDisplay, &ScenarioPlayer::Label, "ButtonLabel"},
        {"menu", "NAME [null]", 1, 2, kOnDisplay, &ScenarioPlayer::ButtonMenu,
         "ButtonMenu with a record pointer (or null)"},
        {"box", "released|current", 1, 1, kPlain, &ScenarioPlayer::Box,
         "the host's generation of input box from here on (current at the start)"},
        {"enter", "[\"TEXT\"]", 0, 1, kPlain, &ScenarioPlayer::EnterText,
         "type TEXT into the input box, as much as it takes, and press Enter; without TEXT "
         "press Enter on what the box holds"},
        {"escape", "", 0, 0, kPlain, &ScenarioPlayer::Escape,
         "press Esc: the box closes, nothing called"},
        {"click", "", 0, 0, kPlain, &ScenarioPlayer::Click,
         "a mouse click in the simulation window: the released box closes and drops its "
         "text, nothing called; the current dialog is taken to stay open (assumed)"},
        {"shiftesc", "NAME", 1, 1, kOnDisplay, &ScenarioPlayer::ShiftEsc,
         "Shift+Esc on display NAME toggles its power: on, it is switched off (its instance "
         "closed as by close, the display kept); off, it is switched on in its last mode at "
         "its size on its vessel, a new instance that NAME names; an open box stays"},
        {"redraw", "NAME", 1, 1, kOnDisplay, &ScenarioPlayer::Redraw,
         "the host redraws the display"},
        {"frame", "NAME FILE", 2, 2, kOnDisplay, &ScenarioPlayer::Frame,
         "the stand-in saves the display's pixels"},
        {"expect", "[released:|current:] [no] TEXT", 1, 1, kVerbatim, &ScenarioPlayer::Expect,
         "since the expectations before, after the line they found, the transcript holds a "
         "line TEXT (\"...\" in it stands for any text); with no, none; with released: or "
         "current:, only under that box"},
        {"gdi", "create|select|delete|churn ...", 2, 3, kPlain, &ScenarioPlayer::GdiCommand,
         "GDI as a careless module would use it: create PEN, select NAME PEN, delete PEN, "
         "churn N"},
    };
    *count = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);
    return kCommands;
}

bool ScenarioPlayer::Usage(const ScenarioPlayer::Command& command) {
    char what[kScenarioLineSize];
    // A command without arguments gets words of its own: "load wants nothing more".
    CallTextFormat(what, sizeof what, "%s wants %s", command.name,
                   command.arguments[0] != '\0' ? command.arguments : "nothing more");
    return Fail(what);
}

const ScenarioPlayer::Command* ScenarioPlayer::FindCommand(const char* text) {
    // The text runs on after the command, so its first word is measured here and compared in
    // place, case and all.
    size_t length = 0;
    while (text[length] != '\0' && !IsBlank(text[length])) ++length;
    int count = 0;
    const Command* commands = Commands(&count);
    for (int i = 0; i < count; ++i) {
        const char* name = commands[i].name;
        size_t same = 0;
        while (same < length && name[same] == text[same]) ++same;
        // Both ends must agree: "key" shares its three letters with "keyimm" but finds no end of
        // the name there, so it does not match that row.
        if (same == length && name[length] == '\0') return &commands[i];
    }
    return nullptr;
}

bool ScenarioPlayer::PlayLine(char* raw) {
    size_t length = strlen(raw);
    // Lines of a file with CR LF endings arrive with the CR; left on, it would become part of the
    // last word.
    if (length > 0 && raw[length - 1] == '\r') raw[--length] = '\0';
    const char* first = raw;
    while (IsBlank(*first)) ++first;
    // Blank lines and comments count as played and leave no trace in the transcript.
    if (*first == '\0' || *first == '#') return true;
    // Leaves room for the NUL, so the copy into line.text below is whole. Blanks before the
    // command count towards the length.
    if (length >= kScenarioLineSize) return Fail("line too long");

    // Looked up before the line is split, because the row decides whether it is split at all: a
    // verbatim text may hold quotes and blanks that must stay as written.
    const Command* command = FindCommand(first);
    ScenarioLine line;
    if (command != nullptr && command->words == kVerbatim) {
        // The name, and the rest of the line as its one word.
        CallTextCopy(line.text, sizeof line.text, first);
        const size_t name = strlen(command->name);
        const char* rest = first + name;
        while (IsBlank(*rest)) ++rest;
        // Cuts the copy behind the name, so that one buffer holds both words. The second starts at
        // the same distance as in the original line.
        line.text[name] = '\0';
        line.words[0] = line.text;
        line.words[1] = line.text + (rest - first);
        line.quoted[0] = line.quoted[1] = false;
        // A bare "expect" has one word and so fails the count below with its usage.
        line.count = *rest != '\0' ? 2 : 1;
    } else {
        // Verbatim commands are not echoed: an echo would be a written line and would give each
        // expectation a group of its own. The others are echoed before they are split or refused,
        // so the problem stands below the line it is about.
        Line("> %s", first);
        if (const char* problem = ScenarioSplitText(line, first)) return Fail(problem);
        if (command == nullptr) return Fail("unknown command");
    }
    const int given = line.count - 1;
    if (given < command->fewest || given > command->most) return Usage(*command);
    // Commands that name no open display get -1, and their methods leave the slot unnamed.
    int slot = -1;
    if (command->words == kOnDisplay) {
        slot = FindDisplay(line.words[1]);
        if (slot < 0) return Fail("no such display");
    }
    return (this->*command->play)(line, slot);
}

bool ScenarioPlayer::Expect(const ScenarioLine& line, int) {
    Expectation expectation;
    if (const char* problem = ExpectationRead(line.words[1], &expectation)) return Fail(problem);
    // What the host still holds of the module's calls goes out first.
    host_.Flush();
    char what[kScenarioLineSize];
    // A failed expectation is written and fails the host's check, but the method still returns
    // true and the play goes on. Only words that cannot be read as an expectation return false.
    if (!expectations_.Check(expectation, lineNumber_, what, sizeof what)) {
        Fail(what);
        char check[kScenarioLineSize];
        CallTextFormat(check, sizeof check, "line %d: %s", lineNumber_, what);
        host_.Verdict(false, check);
    }
    // Last on purpose: the failure line just written must not count among the lines the next
    // expectation looks at.
    expectations_.Done();
    return true;
}

bool ScenarioPlayer::Load(const ScenarioLine&, int) {
    if (loaded_) return Fail("the module is loaded already");
    if (!host_.LoadModule()) return Fail("the module did not load");
    loaded_ = true;
    return true;
}

bool ScenarioPlayer::Unload(const ScenarioLine&, int) {
    if (!loaded_) return Fail("the module is not loaded");
    // The host closes its displays before it lets the module go.
    // An off display too: its last mode is the module's.
    for (const Display& display : displays_)
        if (display.name[0] != '\0') return Fail("close the displays before unloading");
    host_.UnloadModule();
    loaded_ = false;
    return true;
}

bool ScenarioPlayer::Version(const ScenarioLine&, int) {
    Line("< GetModuleVersion()=%d", host_.ModuleVersion());
    return true;
}

bool ScenarioPlayer::Message(const ScenarioLine& line, int) {
    unsigned long code = 0;
    // Message 1 makes an instance, and only open has a slot to keep it in, check it and delete it
    // later.
    if (!ScenarioUnsigned(line.words[1], &code) || code == 1)
        return Fail("msg wants a CODE other than 1");
    MsgProcFunction msgproc = RegisteredMsgProc();
    if (msgproc == nullptr) return Fail("no mode registered");
    const MsgProcResult answer = msgproc(static_cast<UINT>(code), 0, 0, 0);
    Line("< MsgProc(%lu,0,0)=%s", code, answer == 0 ? "0" : "nonzero");
    return true;
}

bool ScenarioPlayer::Focus(const ScenarioLine& line, int) {
    // The words take effect from left to right, and those before a bad one stay set.
    for (int i = 1; i < line.count; ++i)
        if (!SetFocusValue(line.words[i])) return false;
    return true;
}

bool ScenarioPlayer::GdiCommand(const ScenarioLine& line, int) {
    const int before = HostPenLedger().FaultCount();
    const bool played = Gdi(line);
    // Counts the faults the scenario caused itself with this command, so that they can be told
    // from the module's. A command that fails is counted as well.
    deliberateFaults_ += HostPenLedger().FaultCount() - before;
    return played;
}

bool ScenarioPlayer::Cockpit(const ScenarioLine& line, int) {
    CockpitView view;
    if (!CockpitViewFromName(line.words[1], &view)) return Fail("cockpit wants generic or panel");
    SetCockpitView(view);
    return true;
}

bool ScenarioPlayer::Box(const ScenarioLine& line, int) {
    BoxGeneration generation;
    if (!BoxGenerationFromName(line.words[1], &generation))
        return Fail("box wants released or current");
    SetBoxGeneration(generation);
    return true;
}

bool ScenarioPlayer::EnterText(const ScenarioLine& line, int) {
    if (line.count == 1) return Enter();
    // Unquoted words are refused, so a forgotten quote is reported instead of being typed.
    if (!line.quoted[1]) return Fail("enter wants one quoted text");
    return TypeAndEnter(line.words[1]);
}

bool ScenarioPlayer::Escape(const ScenarioLine&, int) {
    Line("< Escape()=%s", CancelBox() ? "closed" : "nothing open");
    return true;
}

bool ScenarioPlayer::Click(const ScenarioLine&, int) {
    const BoxClick click = ClickInSimulationWindow();
    // The two calls write the same words; only the line for an outcome the harness assumes is
    // marked as such.
    if (BoxClickAssumed(click))
        AssumedLine("< Click()=%s", BoxClickName(click));
    else
        Line("< Click()=%s", BoxClickName(click));
    return true;
}

bool ScenarioPlayer::Close(const ScenarioLine&, int slot) {
    if (!SaysOff(slot, "no instance to close; the display is gone")) DeleteInstance(slot);
    // Frees the slot and the name for a later open, whether or not there was an instance to
    // delete.
    displays_[slot].name[0] = '\0';
    return true;
}

bool ScenarioPlayer::ShiftEsc(const ScenarioLine&, int slot) {
    Display& display = displays_[slot];
    if (display.mfd != nullptr) {
        Line(
            "+ Shift+Esc switches %s off: its instance is closed and deleted, as when a display "
            "closes",
            display.name);
        // Size, vessel, framing and name stay in the slot, for the next Shift+Esc to open the
        // display with.
        DeleteInstance(slot);
        return true;
    }
    // The script unloads the module only with every display closed, so the
    // mode a display was switched off in is the one registered now.
    const Registration* registration = loaded_ ? CurrentRegistration() : nullptr;
    if (registration == nullptr) return Fail("no mode registered");
    char mode[kScenarioLineSize];
    Quote(mode, sizeof mode, registration->name);
    Line("+ Shift+Esc switches %s on again in its last mode, %s: a new instance", display.name,
         mode);
    // The slot still holds all that the new instance needs, so a copy of it serves as the request.
    // Its framing is the one from the first opening, whatever the cockpit is now.
    const Display wanted = display;
    if (!OpenInSlot(slot, wanted)) return false;
    // What the host does with a display whose new instance is none, its
    // source as read here does not say: taken that it stays off.
    if (display.mfd == nullptr) AssumedLine("+ %s stays off: no instance was made", display.name);
    return true;
}

bool ScenarioPlayer::Redraw(const ScenarioLine&, int slot) {
    const Display& display = displays_[slot];
    // Whether the generic cockpit still frames a display that is off, the
    // host's source as read here does not say: taken that it does not.
    if (display.mfd == nullptr && display.framed) {
        AssumedLine("+ %s is off: no instance to call, nothing drawn, no frame either",
                    display.name);
        return true;
    }
    if (SaysOff(slot, "no instance to call, nothing drawn")) return true;
    if (display.framed)
        Line("+ the generic cockpit frames %s: Rectangle(0,0,%ld,%ld)", display.name, display.w,
             display.h);
    // The frame's line is written before this call, in the order of the drawing: the host frames
    // the display first and then lets the module update it.
    host_.Redraw(slot, display.mfd, display.framed);
    return true;
}

bool ScenarioPlayer::Frame(const ScenarioLine& line, int slot) {
    if (SaysOff(slot, "nothing drawn, no frame saved")) return true;
    host_.SaveFrame(slot, line.words[2]);
    return true;
}

bool ScenarioPlayer::Key(const ScenarioLine& line, int slot) {
    unsigned long code = 0;
    // The code is checked before the display's state, so a mistyped line fails even when the
    // display is off.
    if (!ScenarioUnsigned(line.words[2], &code)) return Fail("key wants NAME CODE");
    char what[kScenarioLineSize];
    // Made before SaysOff, which uses it only for a display that is off. The code is shown in
    // hexadecimal: 30 becomes 0x1e.
    CallTextFormat(what, sizeof what, "key 0x%02lx reaches no module", code);
    if (SaysOff(slot, what)) return true;
    const bool taken = displays_[slot].mfd->ConsumeKeyBuffered(static_cast<DWORD>(code));
    Line("< %s.ConsumeKeyBuffered(0x%02lx)=%s", displays_[slot].name, code,
         taken ? "true" : "false");
    return true;
}

bool ScenarioPlayer::KeyImmediate(const ScenarioLine&, int slot) {
    if (SaysOff(slot, "the keys reach no module")) return true;
    char keyState[256];
    // All zero, so the module is shown a keyboard on which no key is held down.
    memset(keyState, 0, sizeof keyState);
    Line("< %s.ConsumeKeyImmediate(keys)=%s", displays_[slot].name,
         displays_[slot].mfd->ConsumeKeyImmediate(keyState) ? "true" : "false");
    return true;
}

bool ScenarioPlayer::Button(const ScenarioLine& line, int slot) {
    long index = 0, flags = 0;
    // Only the form of the numbers is checked. An index beyond the display's buttons is passed on,
    // so a scenario can try what the module does with it.
    if (!ScenarioInteger(line.words[2], &index) || !ScenarioInteger(line.words[3], &flags))
        return Fail("button wants NAME INDEX FLAGS");
    char what[kScenarioLineSize];
    CallTextFormat(what, sizeof what, "button %ld reaches no module", index);
    if (SaysOff(slot, what)) return true;
    const bool taken =
        displays_[slot].mfd->ConsumeButton(static_cast<int>(index), static_cast<int>(flags));
    Line("< %s.ConsumeButton(%ld,%ld)=%s", displays_[slot].name, index, flags,
         taken ? "true" : "false");
    return true;
}

bool ScenarioPlayer::Label(const ScenarioLine& line, int slot) {
    long index = 0;
    if (!ScenarioInteger(line.words[2], &index)) return Fail("label wants NAME INDEX");
    char what[kScenarioLineSize];
    CallTextFormat(what, sizeof what, "no instance to label button %ld", index);
    if (SaysOff(slot, what)) return true;
    const char* label = displays_[slot].mfd->ButtonLabel(static_cast<int>(index));
    // Stands without quotes for a null label, so it differs from an empty label, written as "",
    // and from a label whose text is null.
    char text[kScenarioLineSize] = "null";
    if (label != nullptr) Quote(text, sizeof text, label);
    Line("< %s.ButtonLabel(%ld)=%s", displays_[slot].name, index, text);
    return true;
}

bool ScenarioPlayer::ButtonMenu(const ScenarioLine& line, int slot) {
    if (line.count == 3 && !ScenarioSame(line.words[2], "null"))
        return Fail("menu wants NAME [null]");
    if (SaysOff(slot, "no instance to give the button menu")) return true;
    // Two words, menu and the name, ask for the rows; with null as the third, only the count is
    // asked for.
    Menu(slot, line.count == 2);
    return true;
}

// The script a display-life input stands for: a sequence of what a host
// does, one operation after another.  Each operation is an opcode byte
// (taken modulo the count of operations) and its arguments, as below;
// ScriptWriter writes the same bytes, for the seed inputs.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

enum class Op : uint8_t {
    Open,           // u16 width, u16 height, u8 vessel (0 focus, 1 other, 2 null,
                    // 3 the next u64 as an address never followed), u8 flags
                    // (1 the allocation fails, 2 the next freed block is
                    // handed out again), u32 the display's number
    Close,          // u8 display: status stored, message 2, deleted
    OtherMessage,   // u32 code (1 is taken as 4), u32, u64 wparam, u64 lparam
    SetValue,       // u8 field (see Field), then a double (see below)
    SetMatrix,      // u8 0 rotation, 1 obliquity; u8 shape (see MatrixShape)
    HostFlags,      // u8 (see HostFlag): 1 every query fails and writes
                    // nothing, 2 no focus vessel, 4 no surface reference,
                    // 8 the released box (clear: the current one)
    Key,            // u8 display, u8 kind (0 T, 1 D, 2 the next u32, 3 the next u8)
    Button,         // u8 display, u8 kind (0, 1, the next i32, the next u8 as
                    // signed), u8 kind (0 press, 1 release, 2 the next i32)
    LabelsAndMenu,  // u8 display, i32 button, u8 1 = menu without a place to write
    Type,           // u8 box (the boxes opened so far, oldest first), u8 flags
                    // (see TypeFlag: 1 null text, 2 null user data, 4 typed
                    // into the host's box and Enter, with 8 Esc instead,
                    // with 16 Enter on what the box holds, nothing typed;
                    // 32 the length is a u16), u8 length (u16 with 32),
                    // that many bytes
    Redraw,         // u8 display
    Register,       // no arguments: InitModule, then ExitModule
    Click,          // no arguments: a mouse click in the simulation window
    ShiftEsc,       // u8 display, u8 flags (see ShiftEscFlag): a display
                    // that is on is switched off (its instance deleted), one
                    // that is off on again as a new instance, its place in
                    // the list kept either way
    Count
};

// The bits of HostFlags' byte.  The generation of box takes effect at the
// next typing and the next Enter: a box that is open keeps what it holds.
enum HostFlag : uint8_t {
    kQueriesFail = 1,
    kNoFocusVessel = 2,
    kNoSurfaceRef = 4,
    kReleasedBox = 8,
};

// The bits of Type's flags.  Without 4, or with 1 or 2 beside it, the
// text goes straight to the chosen box's callback, as a host may hand over
// any text; with 4 alone it is typed into the host's open box, which keeps
// what its generation holds of it, and Enter answers that.
enum TypeFlag : uint8_t {
    kNullText = 1,
    kNullUserData = 2,
    kThroughTheHost = 4,
    kEsc = 8,          // with 4
    kEnterAgain = 16,  // with 4, without 8
    kLongText = 32,
};

// The bits of ShiftEsc's flags.
enum ShiftEscFlag : uint8_t {
    kOnFails = 1,  // switching on, the allocation fails: the display stays off
    // The next block the module frees goes to its next allocation of that
    // size: set on the press that switches off, the instance switched on
    // next is given the old one's block.
    kKeepFreedBlock = 2,
};

// The doubles a SetValue or a matrix of shape Given can hold: a byte below
// kSpecialDoubleCount picks one of the special values, any other byte is
// followed by the eight bytes of the double itself.
constexpr uint8_t kSpecialDoubleCount = 32;

// RepeatedRow is followed by six doubles: the first row, which is also the
// second, then the third.  Given is followed by all nine, row by row.
enum class MatrixShape : uint8_t { Identity, Zero, RepeatedRow, Given, Count };

// What SetValue may set: the scalars and air-speed components, then the
// nine elements of the rotation matrix and of the obliquity matrix, row by
// row.  The field byte is taken modulo kFieldCount.
enum Field : uint8_t {
    kPitch,
    kHeading,
    kFocusHeading,
    kAltitude,
    kAirspeedX,
    kAirspeedY,
    kAirspeedZ,
    kLongitude,
    kLatitude,
    kRadius,
    kPlanetRotation,
    kRotationFirst,
    kObliquityFirst = kRotationFirst + 9,
    kFieldCount = kObliquityFirst + 9
};

class ScriptWriter {
  public:
    ScriptWriter& Open(uint16_t w, uint16_t h, uint8_t vessel = 0, uint8_t flags = 0) {
        return Opcode(Op::Open).U16(w).U16(h).U8(vessel).U8(flags).U32(0);
    }
    ScriptWriter& Close(uint8_t display) { return Opcode(Op::Close).U8(display); }
    ScriptWriter& OtherMessage(uint32_t code, uint64_t wparam, uint64_t lparam) {
        return Opcode(Op::OtherMessage).U32(code).U32(0).U64(wparam).U64(lparam);
    }
    ScriptWriter& SetValue(uint8_t field, double value) {
        return Opcode(Op::SetValue).U8(field).Double(value);
    }
    ScriptWriter& SetMatrix(uint8_t which, MatrixShape shape) {
        return Opcode(Op::SetMatrix).U8(which).U8(static_cast<uint8_t>(shape));
    }
    // flags: HostFlag bits, kReleasedBox among them for the released box.
    ScriptWriter& HostFlags(uint8_t flags) { return Opcode(Op::HostFlags).U8(flags); }
    ScriptWriter& KeyT(uint8_t display) { return Opcode(Op::Key).U8(display).U8(0); }
    ScriptWriter& KeyD(uint8_t display) { return Opcode(Op::Key).U8(display).U8(1); }
    ScriptWriter& Key(uint8_t display, uint32_t key) {
        return Opcode(Op::Key).U8(display).U8(2).U32(key);
    }
    ScriptWriter& Button(uint8_t display, int32_t button, int32_t event) {
        return Opcode(Op::Button).U8(display).U8(2).I32(button).U8(2).I32(event);
    }
    ScriptWriter& LabelsAndMenu(uint8_t display, int32_t button) {
        return Opcode(Op::LabelsAndMenu).U8(display).I32(button).U8(0);
    }
    // flags: TypeFlag bits.  A text of more than 255 bytes is written
    // with kLongText and a u16 length.
    ScriptWriter& Type(uint8_t box, const std::string& text, uint8_t flags = 0) {
        if (text.size() > 0xff) flags |= kLongText;
        Opcode(Op::Type).U8(box).U8(flags);
        if ((flags & kLongText) != 0)
            U16(static_cast<uint16_t>(text.size()));
        else
            U8(static_cast<uint8_t>(text.size()));
        return Raw(text);
    }
    // Typed into the host's box and Enter; Esc; Enter on what it holds.
    ScriptWriter& TypeIntoBox(const std::string& text) { return Type(0, text, kThroughTheHost); }
    ScriptWriter& Esc() { return Type(0, "", kThroughTheHost | kEsc); }
    ScriptWriter& EnterAgain() { return Type(0, "", kThroughTheHost | kEnterAgain); }
    ScriptWriter& Redraw(uint8_t display) { return Opcode(Op::Redraw).U8(display); }
    ScriptWriter& Register() { return Opcode(Op::Register); }
    ScriptWriter& Click() { return Opcode(Op::Click); }
    // flags: ShiftEscFlag bits.
    ScriptWriter& ShiftEsc(uint8_t display, uint8_t flags = 0) {
        return Opcode(Op::ShiftEsc).U8(display).U8(flags);
    }

    const std::string& Bytes() const { return bytes_; }

  private:
    ScriptWriter& Opcode(Op op) { return U8(static_cast<uint8_t>(op)); }
    ScriptWriter& U8(uint8_t value) {
        bytes_ += static_cast<char>(value);
        return *this;
    }
    ScriptWriter& U16(uint16_t value) { return U8(value & 0xff).U8(value >> 8); }
    ScriptWriter& U32(uint32_t value) { return U16(value & 0xffff).U16(value >> 16); }
    ScriptWriter& U64(uint64_t value) { return U32(value & 0xffffffffu).U32(value >> 32); }
    ScriptWriter& I32(int32_t value) {
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return U32(bits);
    }
    ScriptWriter& Double(double value) {
        uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return U8(0xff).U64(bits);
    }
    ScriptWriter& Raw(const std::string& text) {
        bytes_ += text;
        return *this;
    }

    std::string bytes_;
};

}  // namespace fuzz

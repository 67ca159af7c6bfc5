// The page's handle on the preview session: C functions that the page's
// script calls in the WebAssembly build (natively the tests call them the
// same way).  Texts go in through one buffer that the script fills; texts
// come out as terminated bytes of code page 1252 that stay valid until the
// next call.
#include "standins/browser/PreviewExports.h"

#include <stdio.h>

#include <string>

#include "standins/browser/Preview.h"

namespace {

// Never destroyed: the host's records it would close its display in may
// be gone by then.
PreviewSession& Session() {
    static PreviewSession* session = new PreviewSession;
    return *session;
}

std::string& Input() {
    static std::string input;
    return input;
}

// The input as the script left it: up to its first zero byte.
const char* InputText() {
    std::string& input = Input();
    if (input.empty()) input.push_back('\0');
    input.back() = '\0';
    return input.c_str();
}

const char* Answer(const std::string& text) {
    static std::string answer;
    answer = text;
    return answer.c_str();
}

BoxGeneration Generation(int released) {
    return released != 0 ? BoxGeneration::Released : BoxGeneration::Current;
}

}  // namespace

extern "C" {

PREVIEW_EXPORT char* preview_input(int size) {
    if (size < 0) size = 0;
    Input().assign(static_cast<size_t>(size) + 1, '\0');
    return &Input()[0];
}

PREVIEW_EXPORT int preview_open(int width, int height) {
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) return 0;
    return Session().Open(static_cast<DWORD>(width), static_cast<DWORD>(height)) ? 1 : 0;
}

PREVIEW_EXPORT void preview_close() {
    Session().FlightStop();
    Session().Close();
}

// The pilot's commands of the script in the input, played on the open
// display (PreviewSession::Replay).
PREVIEW_EXPORT int preview_replay() { return Session().Replay(InputText()) ? 1 : 0; }

PREVIEW_EXPORT void preview_set_box(int released) { Session().SetBox(Generation(released)); }

PREVIEW_EXPORT const char* preview_set_field(int field) {
    const char* problem = Session().SetField(field, InputText());
    return problem != nullptr ? problem : "";
}

PREVIEW_EXPORT const char* preview_field_text(int field) {
    if (field < 0 || field >= kPreviewFields) return "";
    return Session().FieldText(field);
}

PREVIEW_EXPORT int preview_fields() { return kPreviewFields; }

PREVIEW_EXPORT const char* preview_field_key(int field) {
    return field >= 0 && field < kPreviewFields ? PreviewFieldAt(field).key : "";
}

PREVIEW_EXPORT int preview_button(int index) { return Session().PressButton(index) ? 1 : 0; }

PREVIEW_EXPORT int preview_key(int code) {
    if (code < 0 || code > 0xff) return 0;
    return Session().PressKey(static_cast<DWORD>(code)) ? 1 : 0;
}

PREVIEW_EXPORT const char* preview_button_label(int index) { return Session().ButtonLabel(index); }

PREVIEW_EXPORT int preview_menu_count() {
    const MFDBUTTONMENU* menu = nullptr;
    const int count = Session().ButtonMenu(&menu);
    return menu != nullptr && count > 0 ? count : 0;
}

// which: 1 the first line, 2 the second (null when there is none), 3 the
// selection character.
PREVIEW_EXPORT const char* preview_menu_text(int index, int which) {
    const MFDBUTTONMENU* menu = nullptr;
    const int count = Session().ButtonMenu(&menu);
    if (menu == nullptr || index < 0 || index >= count) return nullptr;
    if (which == 1) return menu[index].line1;
    if (which == 2) return menu[index].line2;
    return Answer(std::string(1, menu[index].selchar));
}

PREVIEW_EXPORT int preview_box_open() { return HostBox().open ? 1 : 0; }
PREVIEW_EXPORT int preview_box_released() {
    return CurrentBoxGeneration() == BoxGeneration::Released ? 1 : 0;
}
PREVIEW_EXPORT const char* preview_box_title() {
    return HostBox().title != nullptr ? HostBox().title : "";
}
PREVIEW_EXPORT const char* preview_box_field() { return HostBox().field; }
PREVIEW_EXPORT int preview_box_visible_length() { return HostBox().visibleLength; }
PREVIEW_EXPORT int preview_box_serial() { return static_cast<int>(HostBox().serial); }

// What the field took of the input.
PREVIEW_EXPORT int preview_box_type() { return Session().Type(InputText()).taken; }

// 0 no box, 1 closed, 2 refused and still open (the host beeps).
PREVIEW_EXPORT int preview_box_enter() {
    switch (Session().Enter()) {
    case PreviewEnter::Nothing:
        return 0;
    case PreviewEnter::Closed:
        return 1;
    case PreviewEnter::StaysOpen:
        return 2;
    }
    return 0;
}

PREVIEW_EXPORT int preview_box_escape() { return Session().Escape() ? 1 : 0; }

// A click in the simulation window: 1 when a box was open to meet it.
PREVIEW_EXPORT int preview_box_click() { return Session().Click() ? 1 : 0; }

PREVIEW_EXPORT const unsigned char* preview_pixels() {
    const RasterSurface* surface = Session().Surface();
    return surface != nullptr ? surface->Rgba() : nullptr;
}
PREVIEW_EXPORT int preview_width() {
    const RasterSurface* surface = Session().Surface();
    return surface != nullptr ? surface->Width() : 0;
}
PREVIEW_EXPORT int preview_height() {
    const RasterSurface* surface = Session().Surface();
    return surface != nullptr ? surface->Height() : 0;
}

// The texts the display's last redraw wrote, one a line.
PREVIEW_EXPORT const char* preview_texts() {
    const RasterSurface* surface = Session().Surface();
    return surface != nullptr ? surface->Texts().c_str() : "";
}

PREVIEW_EXPORT int preview_flight_start(int width, int height) {
    if (width <= 0 || height <= 0 || width > 0xffff || height > 0xffff) return 0;
    return Session().FlightStart(static_cast<DWORD>(width), static_cast<DWORD>(height)) ? 1 : 0;
}
PREVIEW_EXPORT int preview_flight_frames() { return static_cast<int>(Session().FlightFrames()); }
PREVIEW_EXPORT double preview_flight_rate() { return Session().FlightRate(); }
PREVIEW_EXPORT int preview_flight_show(int frame) { return Session().FlightShow(frame) ? 1 : 0; }
PREVIEW_EXPORT double preview_flight_value(int field, int frame) {
    return Session().FlightValue(field, frame);
}
PREVIEW_EXPORT const char* preview_flight_typing() { return Session().FlightTyping(); }
PREVIEW_EXPORT void preview_flight_stop() { Session().FlightStop(); }

// The transcript's digests, in hexadecimal, one a line: what came before
// the first frame, then each frame's.
PREVIEW_EXPORT const char* preview_digests() {
    std::string text;
    for (uint64_t digest : Transcript().Digests()) {
        char hex[24];
        snprintf(hex, sizeof hex, "%016llx\n", static_cast<unsigned long long>(digest));
        text += hex;
    }
    return Answer(text);
}

PREVIEW_EXPORT const char* preview_transcript() { return Transcript().Text().c_str(); }
PREVIEW_EXPORT const char* preview_script() { return Session().Script().c_str(); }

// Plays the input as a scenario or flight (empty: the built-in ascent) on
// a fresh host, its text kept: the exit code of the runners.
PREVIEW_EXPORT int preview_play(int released) {
    Session().FlightStop();
    Session().Close();
    PreviewPlay play;
    play.options.box = Generation(released);
    play.text = InputText();
    play.name = "the page's scenario";
    return PreviewPlayText(play, true).exitCode;
}

PREVIEW_EXPORT int preview_redraws() { return static_cast<int>(BrowserRedrawFigures().redraws); }
PREVIEW_EXPORT double preview_redraw_milliseconds() { return BrowserRedrawFigures().milliseconds; }
PREVIEW_EXPORT void preview_redraw_figures_reset() { BrowserRedrawFiguresReset(); }

}  // extern "C"

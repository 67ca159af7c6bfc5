// The C functions the page's script calls (PreviewExports.cpp).
#pragma once

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
// Keeps the linker from dropping functions that no C++ code calls, and exports them to the script.
#define PREVIEW_EXPORT EMSCRIPTEN_KEEPALIVE
#else
#define PREVIEW_EXPORT
#endif

extern "C" {
// May reallocate, so fetch the pointer anew for each text; size 5 gives 6 zero bytes, the last
// reserved for the terminator.
char* preview_input(int size);
int preview_open(int width, int height);
int preview_replay();
void preview_close();
void preview_set_box(int released);
// Takes its text from the preview_input buffer; an empty answer means the value was accepted.
const char* preview_set_field(int field);
const char* preview_field_text(int field);
int preview_fields();
const char* preview_field_key(int field);
int preview_button(int index);
int preview_key(int code);
const char* preview_button_label(int index);
int preview_menu_count();
const char* preview_menu_text(int index, int which);
int preview_box_open();
int preview_box_released();
const char* preview_box_title();
const char* preview_box_field();
int preview_box_visible_length();
int preview_box_serial();
int preview_box_type();
int preview_box_enter();
int preview_box_escape();
int preview_box_click();
const unsigned char* preview_pixels();
int preview_width();
int preview_height();
const char* preview_texts();
int preview_flight_start(int width, int height);
int preview_flight_frames();
double preview_flight_rate();
int preview_flight_show(int frame);
double preview_flight_value(int field, int frame);
const char* preview_flight_typing();
void preview_flight_stop();
// Shares one answer buffer with preview_menu_text's selection character, so either call overwrites
// the other's text.
const char* preview_digests();
const char* preview_transcript();
const char* preview_script();
// Ends the flight and closes the session's display before playing.
int preview_play(int released);
int preview_redraws();
double preview_redraw_milliseconds();
void preview_redraw_figures_reset();
}

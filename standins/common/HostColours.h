// The colours the host itself draws with around a display's Update: it
// sets the text colour to the display's main colour, bright green, before
// the module draws, and writes the title in light grey (224, 224, 224), so
// the module's first texts come out grey.  GDI COLORREF values 0x00BBGGRR.
#pragma once

constexpr unsigned long kHostDisplayGreen = 0x00ff00;
constexpr unsigned long kHostTitleGrey = 0xe0e0e0;

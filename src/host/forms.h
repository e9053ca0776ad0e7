// forms.h — effects on one of the program's own top-level windows (a window of another
// process is left alone). The form's place and size are worked in twips, as the toolkit
// holds them, and rounded to the nearest pixel only when they are applied to the window.
#pragma once
#include "base/handles.h"

namespace quenwick {

// The screen's width and height in twips, as the toolkit gives them.
int ScreenWidthTwips();
int ScreenHeightTwips();

struct FormTwips {
    double top = 0, left = 0, width = 0, height = 0;
};
// The form's Top, Left, Width and Height in twips: those last given by PlaceForm while
// the window is still where they put it, else its own place and size in pixels.
FormTwips FormPlacement(HWND form);
void PlaceForm(HWND form, const FormTwips& place);  // moves and sizes, keeping the twips
void SlideFormDown(HWND form);   // slides it down 300 twips a step until Top is past 7,200
void SlideFormUp(HWND form);     // up, 300 twips a step, until Top is above minus its Height
void SlideFormLeft(HWND form);   // left, 300 twips a step, until Left is left of minus its Width
void SlideFormRight(HWND form);  // right, 300 twips a step, until Left is past the screen's width
// Shrinks the form 10 twips a step to the middle of the screen, height then width, and
// unloads it (the window is destroyed).
void ImplodeForm(HWND form);

}  // namespace quenwick

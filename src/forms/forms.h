// forms.h — the program's own windows: its forms kept on top or dragged, the effects that
// slide and implode them, and the items of its own lists. The effects leave a window of
// another process alone; a form's place and size are worked in twips, as the toolkit
// holds them, and rounded to the nearest pixel only when they are applied to the window.
#pragma once
#include "base/handles.h"

#include <string>

namespace quenwick {

void StayOnTop(HWND form);  // topmost, neither moved nor resized
void NotOnTop(HWND form);   // no longer topmost, neither moved nor resized
void DragForm(HWND form);   // lets the form follow the mouse until release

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

// ---- The program's own lists: a list box, or the list of a combo box, of this thread ----
enum class OwnList { ListBox, ComboBox };
// How many items; 0 for none, no window or an error answer.
int OwnListCount(HWND list, OwnList kind);
// The item at a 0-based index, whole; "" for an empty item, none there or no window.
std::wstring OwnListItem(HWND list, OwnList kind, int index);
// Adds an item at the end, or at its sorted place when the list keeps its items sorted.
void AddOwnListItem(HWND list, OwnList kind, const std::wstring& text);
// The items as "(a), (b)"; "" when item 0 is empty or there is none.
std::wstring ListBoxText(HWND listBox);

}  // namespace quenwick

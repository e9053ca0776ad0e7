// presses.h — the client's box and pressing until the client answers: the two ways an
// operation presses the client and waits for what the press brings.
#pragma once
#include "base/handles.h"
#include "host/controls.h"
#include "host/outcome.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace quenwick {

// How long a box found without its button is given for the button to come: the client
// shows the box under its caption before it has made its buttons.
constexpr double kBoxButtonBoundSeconds = 1.0;

// The client's box (a top-level "#32770" captioned "America Online") and its button.
struct BoxButton {
    HWND box = nullptr;     // nullptr when no box is up
    HWND button = nullptr;  // nullptr while the box has no such button (yet)
};
// The client's boxes open now: what a step that may raise one takes first, so that a
// box open before it (the user's own, another's) is never taken for its answer.
std::vector<HWND> ClientBoxes();
// The first box that has a "Button" captioned `label` (its first "Button" for nullptr),
// the caption compared as the system compares it (case-blind); with no box that has
// one, the first box and no button. Boxes among `before` are passed over.
BoxButton FindBoxButton(const wchar_t* label, const std::vector<HWND>& before = {});
// FindBoxButton, and for a box without the button, again until the button comes, the
// box goes or kBoxButtonBoundSeconds pass. What was found last.
BoxButton WaitForBoxButton(const wchar_t* label, const std::vector<HWND>& before = {});
// The box's words: the texts of its "Static" children in child order, joined by a space
// (how the client says what it answers), once it has some (kBoxButtonBoundSeconds at
// most); empty when it has none or they were not read.
std::wstring BoxText(HWND box);
// Dismisses the box with its button: the space key down, then up, sent or posted as the
// operation's own form has it. Not done for no button, or a key not taken.
Outcome PressBoxButton(const BoxButton& found, Delivery delivery = Delivery::Sent);

// Pressing until something shows, for a client that may take a few presses before it
// answers. Each pass yields, presses (`press` gives its outcome: a press not taken ends
// the loop, nothing more pressed into the client), pauses `interval` whole seconds and
// asks `shown`, in the order the plan names. Done once `shown` held; not done with the
// press's outcome, ClientStop's (the caller stopped, the client gone or hung), or Bound
// once `most` presses went by and nothing showed.
enum class PressOrder {
    // Press, pause, then look: the first look follows the first press, so a window that
    // was up already is taken after one press.
    PressThenLook,
    // Look, press, pause: the pass that first sees `shown` hold still presses (`press`
    // skips what has gone) and pauses before it ends, as a send pressed until its window
    // goes is.
    LookThenPress,
};
// The most presses of something that should open a window: a client that takes them and
// opens nothing is left after about half a minute.
constexpr std::int32_t kMostPresses = 30;
struct PressPlan {
    std::int32_t interval = 1;  // seconds paused after each press
    std::int32_t most = kMostPresses;
    PressOrder order = PressOrder::PressThenLook;
    std::wstring what = L"the presses";  // what is pressed, for the bound's words and progress
};
Outcome PressUntil(const std::function<Outcome()>& press, const std::function<bool()>& shown,
                   const PressPlan& plan = {});

}  // namespace quenwick

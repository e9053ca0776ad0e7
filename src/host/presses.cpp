// presses.cpp — the client's box found, waited for and pressed, and the press loop.
#include "host/presses.h"

#include "host/client.h"
#include "host/controls.h"
#include "host/loop.h"
#include "host/operation.h"
#include "host/tree.h"

#include <algorithm>

namespace quenwick {

std::vector<HWND> ClientBoxes() { return TopWindows("#32770", L"America Online"); }

BoxButton FindBoxButton(const wchar_t* label, const std::vector<HWND>& before) {
    BoxButton first;
    for (HWND box = ClientBox(); box; box = FindTopWindow("#32770", L"America Online", box)) {
        if (std::find(before.begin(), before.end(), box) != before.end()) continue;
        if (HWND button = FindChild(box, "Button", nullptr, label)) return {box, button};
        if (!first.box) first.box = box;
    }
    return first;
}

BoxButton WaitForBoxButton(const wchar_t* label, const std::vector<HWND>& before) {
    BoxButton found = FindBoxButton(label, before);
    if (found.box && !found.button) {
        // A bound passing (or the wait stopping) leaves the box without its button.
        WaitUntilWithin([&] { return (found = FindBoxButton(label, before)).button || !found.box; },
                        kBoxButtonBoundSeconds, L"the box's button did not come within a second").Ignore();
    }
    return found;
}

namespace {

std::wstring BoxWordsNow(HWND box) {
    std::wstring words;
    for (HWND text = FindChild(box, "Static"); text; text = FindChild(box, "Static", text)) {
        const Result<std::wstring> read = ControlText(text);
        if (!read.Done() || read.value.empty()) continue;
        if (!words.empty()) words += L' ';
        words += read.value;
    }
    return words;
}

}  // namespace

std::wstring BoxText(HWND box) {
    // The client makes a box's texts as it makes the box, which can be found (by its
    // caption, its button even) before its last control is made: the words are given
    // the moment a button is given.
    std::wstring words;
    WaitUntilWithin([&] { return !(words = BoxWordsNow(box)).empty() || !WindowExists(box); },
                    kBoxButtonBoundSeconds, L"the box's words did not come within a second")
        .Ignore();
    return words;
}

Outcome PressBoxButton(const BoxButton& found, Delivery delivery) {
    if (!found.button) return Outcome::StoppedAt(L"the box's button", L"the box has none");
    return Key(found.button, VK_SPACE, delivery).At(L"the box's button");
}

Outcome PressUntil(const std::function<Outcome()>& press, const std::function<bool()>& shown,
                   const PressPlan& plan) {
    // The ends of every wait on the client: the caller stopping, the frame there was at
    // the start gone (or none), the system's hung test.
    const HWND frame = ClientFrame();
    for (std::int32_t presses = 0;; ++presses) {
        if (Outcome stop = ClientStop(frame); !stop) return stop;
        YieldToMessageLoop();
        const bool seen = plan.order == PressOrder::LookThenPress && shown();
        if (presses >= plan.most) {
            if (seen) return {};
            return Outcome::Not(NotDone::Bound, std::to_wstring(plan.most) + L" " + plan.what +
                                                    L" went by and nothing showed");
        }
        Progress(presses, plan.most, plan.what);
        if (Outcome pressed = press(); !pressed) return pressed;
        if (Outcome paused = Pause(plan.interval); !paused) return paused;
        if (seen || (plan.order == PressOrder::PressThenLook && shown())) return {};
    }
}

}  // namespace quenwick

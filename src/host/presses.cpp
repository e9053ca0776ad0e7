// presses.cpp — the client's box found, waited for and pressed, and the press loop.
#include "host/presses.h"

#include "host/client.h"
#include "host/controls.h"
#include "host/loop.h"
#include "host/tree.h"

namespace quenwick {

BoxButton FindBoxButton(const wchar_t* label) {
    BoxButton first;
    for (HWND box = ClientBox(); box; box = FindTopWindow("#32770", L"America Online", box)) {
        if (HWND button = FindChild(box, "Button", nullptr, label)) return {box, button};
        if (!first.box) first.box = box;
    }
    return first;
}

BoxButton WaitForBoxButton(const wchar_t* label) {
    BoxButton found = FindBoxButton(label);
    if (found.box && !found.button) {
        WaitUntilWithin([&] { return (found = FindBoxButton(label)).button || !found.box; },
                        kBoxButtonBoundSeconds);
    }
    return found;
}

bool PressBoxButton(const BoxButton& found) { return found.button && PressSpace(found.button); }

PressEnd PressUntil(const std::function<bool()>& press, const std::function<bool()>& shown,
                    const PressPlan& plan) {
    // The ends of every wait on the client: the program's end, the frame there was at the
    // start gone (or none), the system's hung test.
    const HWND frame = ClientFrame();
    for (std::int32_t presses = 0;; ++presses) {
        if (QuitRequested() || !WindowExists(frame) || ClientHung()) return PressEnd::Ended;
        YieldToMessageLoop();
        const bool seen = plan.order == PressOrder::LookThenPress && shown();
        if (presses >= plan.most) return seen ? PressEnd::Shown : PressEnd::Bound;
        if (!press()) return PressEnd::NotTaken;
        Pause(plan.interval);
        if (seen || (plan.order == PressOrder::PressThenLook && shown())) return PressEnd::Shown;
    }
}

}  // namespace quenwick

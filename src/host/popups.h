// popups.h — the client's toolbar popups, chosen from by keys.
#pragma once
#include "base/handles.h"
#include "host/outcome.h"

#include <vector>

namespace quenwick {

// How long a popup is waited for, and then waited on to close, in seconds.
constexpr double kPopupBoundSeconds = 3.0;
// Waits (within the bound) for the toolbar's n-th icon, presses it (posted), waits for
// the client's popup menu ("#32768", visible), posts it the keys (each a key-down and
// key-up), and waits for it to close. Meanwhile the cursor is held in the screen's
// bottom-right corner, away from the popup; it is put back on every path, once the popup
// has closed. Not done without the client, or when the icon or the popup did not show
// within the bound (Bound).
Outcome ChooseToolbarPopup(int icon, const std::vector<WORD>& keys,
                           double boundSeconds = kPopupBoundSeconds);
// The entries of the toolbar's third icon's popup that these keys reach; each returns
// within the popup bound when no popup shows, the cursor back where it was.
Outcome ToolbarPopupDown5();    // down five times, Return
Outcome ToolbarPopupDown4();    // down four times, Return
Outcome ToolbarPopupUpRight();  // up, right, Return
Outcome ToolbarPopupDown2();    // down twice, Return

}  // namespace quenwick

// menus.h — the client's menu bar: its commands sent to the frame.
#pragma once
#include "host/outcome.h"

#include <cstdint>
#include <string>

namespace quenwick {

// Sends the frame the command of the item at those positions of its menu bar (each from
// 0); a position that holds no command sends whatever identifier the system gives. Not
// done without the client, or when the frame did not take the command.
Outcome RunMenuItem(std::int32_t menuPosition, std::int32_t itemPosition);
// Runs the first item, menu by menu and item by item, whose text (with its "&" marks and
// shortcut text) holds the text, in any case; nothing when none does (done: no item had
// it). Not done when the frame's menu bar could not be read, as is so under Wine for
// another program's.
Outcome RunMenuItemByText(const std::wstring& text);

}  // namespace quenwick

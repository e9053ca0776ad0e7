// account.h — the signed-on screen name, member profiles, mail preferences and
// parental controls.
#pragma once
#include "host/host.h"

#include <string>

namespace quenwick {

// ---- The signed-on screen name and member profiles ------------------------------------
// The name signed on, from the caption of the client's Welcome window; "", not done,
// with none open.
Result<std::wstring> OwnScreenName();
// The member's profile as the client's Member Profile window shows it, fetched through
// Get a Member's Profile; "< No Profile >" when the client answers with its box. Only
// the windows and the box that came for this call are written into, read and closed.
// Not done ("") when the toolbar's popup did not show or the client did not take the
// name or the press (the window it opened is closed then too).
Result<std::wstring> MemberProfile(const std::wstring& screenName);

// ---- Preferences and parental controls ------------------------------------------------
// Opens Preferences from the toolbar's sixth icon's popup and its Mail Preferences, sets
// the first and sixth boxes unticked and the second ticked (the others as they were),
// confirms, and closes Preferences. Returns within the popup bound when no popup shows;
// a step the client does not take ends it there, never confirming a half-set dialog.
// With a Preferences window open already (the user's: the client keeps one), it does
// nothing and is not done.
Outcome SetMailPreferences();
// Opens Parental Controls by its link and presses its first icon until a modal window
// answers (at most 30 presses); true when the answer, without line breaks, is "Set
// Parental Controls". Not done, and its windows closed, when no answer could be read.
Result<bool> CanSetParentalControls();


}  // namespace quenwick

// account.h — the signed-on screen name, member profiles, mail preferences and
// parental controls.
#pragma once
#include "host/host.h"

#include <string>

namespace quenwick {

// ---- The signed-on screen name and member profiles ------------------------------------


// ---- Preferences and parental controls ------------------------------------------------
// Opens Preferences from the toolbar's sixth icon's popup and its Mail Preferences, sets
// the first and sixth boxes unticked and the second ticked (the others as they were),
// confirms, and closes Preferences. Returns within the popup bound when no popup shows.
void SetMailPreferences();
// Opens Parental Controls by its link and presses its first icon until a modal window
// answers; true when the answer, without line breaks, is "Set Parental Controls".
bool CanSetParentalControls();


}  // namespace quenwick

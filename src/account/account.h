// account.h — the signed-on screen name, member profiles, mail preferences and
// parental controls.
#pragma once
#include "host/host.h"

#include <string>

namespace quenwick {

// ---- The signed-on screen name and member profiles ------------------------------------


// ---- Preferences and parental controls ------------------------------------------------


}  // namespace quenwick

// preferences.cpp
#include "account/account.h"

namespace quenwick {}  // namespace quenwick

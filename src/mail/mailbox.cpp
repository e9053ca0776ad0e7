// mailbox.cpp
#include "mail/mail.h"

namespace quenwick {}  // namespace quenwick

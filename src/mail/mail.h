// mail.h — the client's mail: the mailbox windows and their lists, writing, sending and
// forwarding mail, the mail error window with the screen-name check, and clean-up of
// the mail lists.
#pragma once
#include "host/host.h"

#include <string>

namespace quenwick {

// ---- Mailbox windows and mail lists ------------------------------------------------


// ---- Writing, sending and forwarding mail --------------------------------------------


// ---- The mail error window and the screen-name check ----------------------------------


// ---- Clean-up of the mail lists -------------------------------------------------------


}  // namespace quenwick

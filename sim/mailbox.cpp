// mailbox.cpp — the client's mailbox windows: the tabbed mailbox and "Incoming/Saved
// Mail", with their mail lists.
#include "sim/mail.h"

namespace hostsim {

void RegisterMailboxFamily() {}

}  // namespace hostsim

// host.h — the client's windows as the program sees them, and the small operations out
// of which every client-driving operation is built: the one header its callers include.
// The program's own windows are forms/forms.h's.
// Each part has its header beside this one:
//   outcome.h   whether an operation was done, and why not; a result beside it
//   operation.h the operation under way: its turn, its caller's time limit and cancel
//   ansi.h      the ANSI code page (UTF-8 and lower-casing are base/unicode.h's)
//   tree.h      look-ups in the window tree, the client's fixed places
//   client.h    the sends to the client, the hung client, guarded list and text reads, its memory
//   controls.h  texts set, clicks and keys sent or posted, windows closed, hidden, shown
//   loop.h      the clock, yields, the one wait and its stop test, the message loop
//   popups.h    the toolbar's popups
//   presses.h   the client's box, and pressing until the client answers
//   opened.h    the windows an operation's own steps opened, closed when it ends not done
//   menus.h     the menu bar
//   names.h     screen names compared by the rule each operation names
//   wake.h      woken by the client's window events
//   lookups.h   a script's look-ups: any window by class and caption, children, a wait
//   trace.h     a trace of the operations, their sends and their waits, for a user to send
#pragma once
#include "host/ansi.h"
#include "host/client.h"
#include "host/controls.h"
#include "host/loop.h"
#include "host/lookups.h"
#include "host/menus.h"
#include "host/names.h"
#include "host/opened.h"
#include "host/operation.h"
#include "host/outcome.h"
#include "host/popups.h"
#include "host/presses.h"
#include "host/trace.h"
#include "host/tree.h"
#include "host/wake.h"

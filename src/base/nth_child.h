// nth_child.h — the one look-up in the window tree that the simulated client shares with the
// library: the n-th child of a class, counted without wrapping.
#pragma once
#include "base/handles.h"

namespace quenwick {

// The n-th direct child of a class, counted from 1: nullptr when there are fewer than n
// (or n is below 1, or `parent` is none), so a window still being built never passes
// for a full one.
HWND NthChildOrNone(HWND parent, const char* className, int n);

}  // namespace quenwick

// boundary_probe.cpp — must not build: another folder's private header is out of reach
// (boundary_test passes on the compiler's "No such file" for it).
#include "mail/detail.h"

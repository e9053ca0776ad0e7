/* abi_reference.h — the text operations called straight through the C++ API, for the C
 * test of quenwick.dll to compare against. Plain C. */
#ifndef QUENWICK_ABI_REFERENCE_H
#define QUENWICK_ABI_REFERENCE_H
#include <stdint.h>
#include <wchar.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Whether the operation takes one text by reference and gives the text it leaves there
 * (the stylers and the like). */
int ReferenceTakesOneText(const char* name);
/* Runs a text operation through the C++ API on text (and a, b, n where it takes them),
 * writes the result into out (cut to capacity) and gives its length; a number result
 * is given as the length with nothing written. -1 for an operation it does not know. */
int32_t Reference(const char* name, const wchar_t* text, const wchar_t* a, const wchar_t* b,
                  int32_t n, wchar_t* out, int32_t capacity);

#ifdef __cplusplus
}
#endif
#endif

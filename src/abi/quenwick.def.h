/* quenwick.def.h — read by the C preprocessor into quenwick.def: every name of
 * operations.inc, undecorated. */
#define QW_OP(name, ...) name
LIBRARY quenwick.dll
EXPORTS
#include "operations.inc"

/* quenwick.def.h — read by the C preprocessor into quenwick.def: every name of
 * operations.inc, undecorated, and the library's own calls beside them. */
#define QW_OP(name, ...) name
LIBRARY quenwick.dll
EXPORTS
#include "operations.inc"
QuenwickLastOutcome
QuenwickCancel
QuenwickSetTimeLimit
QuenwickWatch
QuenwickNextEvent
QuenwickUnwatch

/* table.h — the macros that read operations.inc: a parameter list is walked one
 * parameter at a time, and each parameter kind is spelled out per use (the C
 * signature, the C++ call, the runner's description). Plain preprocessor, so the C
 * tests and the .def generation read the table too. */
#ifndef QUENWICK_ABI_TABLE_H
#define QUENWICK_ABI_TABLE_H

#define QW_CAT(a, b) QW_CAT_(a, b)
#define QW_CAT_(a, b) a##b
/* Applies a mode to one parameter: QW_APPLY(QW_SIG_, QwText(s)) is QW_SIG_QwText(s). */
#define QW_APPLY(mode, p) QW_CAT_(mode, p)
#define QW_APPLYI(mode, i, p) QW_CAT_(mode, p)(i)

/* Up to ten parameters (a text result's QwOut counts as one). */
#define QW_COUNT(...) QW_COUNT_(__VA_ARGS__, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define QW_COUNT_(a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, n, ...) n

/* Every parameter in a mode, joined by commas (a C parameter list). */
#define QW_LIST(mode, ...) QW_CAT(QW_LIST_, QW_COUNT(__VA_ARGS__))(mode, __VA_ARGS__)
#define QW_LIST_1(m, a) QW_APPLY(m, a)
#define QW_LIST_2(m, a, ...) QW_APPLY(m, a), QW_LIST_1(m, __VA_ARGS__)
#define QW_LIST_3(m, a, ...) QW_APPLY(m, a), QW_LIST_2(m, __VA_ARGS__)
#define QW_LIST_4(m, a, ...) QW_APPLY(m, a), QW_LIST_3(m, __VA_ARGS__)
#define QW_LIST_5(m, a, ...) QW_APPLY(m, a), QW_LIST_4(m, __VA_ARGS__)
#define QW_LIST_6(m, a, ...) QW_APPLY(m, a), QW_LIST_5(m, __VA_ARGS__)
#define QW_LIST_7(m, a, ...) QW_APPLY(m, a), QW_LIST_6(m, __VA_ARGS__)
#define QW_LIST_8(m, a, ...) QW_APPLY(m, a), QW_LIST_7(m, __VA_ARGS__)
#define QW_LIST_9(m, a, ...) QW_APPLY(m, a), QW_LIST_8(m, __VA_ARGS__)
#define QW_LIST_10(m, a, ...) QW_APPLY(m, a), QW_LIST_9(m, __VA_ARGS__)

/* Every parameter in a mode with its position from 0, side by side: each expansion
 * brings its own commas. The position is an expression (0+1+1 for the third). */
#define QW_EACH(mode, ...) QW_CAT(QW_EACH_, QW_COUNT(__VA_ARGS__))(mode, 0, __VA_ARGS__)
#define QW_EACH_1(m, i, a) QW_APPLYI(m, i, a)
#define QW_EACH_2(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_1(m, i+1, __VA_ARGS__)
#define QW_EACH_3(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_2(m, i+1, __VA_ARGS__)
#define QW_EACH_4(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_3(m, i+1, __VA_ARGS__)
#define QW_EACH_5(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_4(m, i+1, __VA_ARGS__)
#define QW_EACH_6(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_5(m, i+1, __VA_ARGS__)
#define QW_EACH_7(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_6(m, i+1, __VA_ARGS__)
#define QW_EACH_8(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_7(m, i+1, __VA_ARGS__)
#define QW_EACH_9(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_8(m, i+1, __VA_ARGS__)
#define QW_EACH_10(m, i, a, ...) QW_APPLYI(m, i, a) QW_EACH_9(m, i+1, __VA_ARGS__)

/* ---- The C signature ------------------------------------------------------------ */
#define QW_CTYPE_QwVoid void
#define QW_CTYPE_QwNumber int32_t
#define QW_CTYPE_QwTruth int32_t
#define QW_CTYPE_QwWindow HWND
#define QW_CTYPE_QwText int32_t
#define QW_CTYPE_QwLeft int32_t
#define QW_CTYPE_QwLines int32_t
#define QW_CTYPE_QwChildren int32_t

#define QW_SIG_QwNone void
#define QW_SIG_QwNumber(n) int32_t n
#define QW_SIG_QwTruth(b) int32_t b
#define QW_SIG_QwWindow(w) HWND w
#define QW_SIG_QwText(s) const wchar_t* s
#define QW_SIG_QwSent(s) const wchar_t* s
#define QW_SIG_QwName(s) const wchar_t* s
#define QW_SIG_QwRef(s) wchar_t* s, int32_t s##Capacity
#define QW_SIG_QwOut wchar_t* out, int32_t capacity

/* The C signature of an export, as a declaration: QW_DECLARE(name, result, params...). */
#define QW_DECLARE(name, result, call, ...) \
    QW_CTYPE_##result WINAPI name(QW_LIST(QW_SIG_, __VA_ARGS__));

#endif

/* abi_c_test.c — quenwick.dll as a C program sees it: loaded with LoadLibrary, every
 * operation taken with GetProcAddress. Its names must agree three ways (the operation
 * table, include/quenwick.h and the DLL's export table); the text operations must give
 * what the C++ API gives; the text rules hold at the edges; and an instant message is
 * answered through the DLL against hostsim.exe. */
#include "quenwick.h"
#include "abi_reference.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Raised by CHECK and turned into the exit status by main. A failed check does not stop the test
   that made it, so code that depends on the checked value needs its own guard. */
static int failures = 0;
/* The message's arguments are evaluated only when the condition fails. The do/while makes the
   macro a single statement, so it can stand in an if without braces. */
#define CHECK(cond, ...)                                           \
    do {                                                           \
        if (!(cond)) {                                             \
            ++failures;                                            \
            fprintf(stderr, "%s:%d: failed: %s: ", __FILE__, __LINE__, #cond); \
            fprintf(stderr, __VA_ARGS__);                          \
            fputc('\n', stderr);                                   \
        }                                                          \
    } while (0)

/* The operation table's names. */
#define QW_OP(name, ...) #name,
/* The table is included with QW_OP reduced to the name as a string and a comma; whatever else an
   entry carries is dropped. The list thus follows operations.inc without a copy to keep in step. */
static const char* const kTable[] = {
#include "abi/operations.inc"
};
#undef QW_OP
#define TABLE_COUNT (sizeof kTable / sizeof kTable[0])

/* The library's own calls beside the operations: declared and exported, never in the table. */
static const char* const kOwnCalls[] = {"QuenwickLastOutcome", "QuenwickCancel", "QuenwickSetTimeLimit",
                                        "QuenwickWatch", "QuenwickNextEvent", "QuenwickUnwatch"};
#define OWN_COUNT (sizeof kOwnCalls / sizeof kOwnCalls[0])

/* Loaded by main before the first test and freed after the last one; every pointer that Op returns
   is valid only in between. */
static HMODULE library;
/* Ends with its path separator once main has trimmed it, so file names are appended directly. */
static char directory[MAX_PATH];

/* An export by name, as a plain pointer for the caller to give its type. */
static void* Op(const char* name) {
    void* f = (void*)GetProcAddress(library, name);
    /* A missing export is recorded here under its name and comes back as NULL; callers that fetch
       a pointer in a loop test it and go on with the next operation. */
    CHECK(f != NULL, "%s is not exported", name);
    return f;
}
/* An export as its declared type: OP(ReverseText)(...). */
#define OP(name) ((__typeof__(&name))Op(#name))

static int InList(const char* name, const char* const* list, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (strcmp(name, list[i]) == 0) return 1;
    }
    return 0;
}

/* ---- Names: table, header and export table ----------------------------------------- */

/* Every "WINAPI Name(" of the header beside the test. */
static size_t HeaderNames(char names[][64], size_t max) {
    char path[MAX_PATH];
    snprintf(path, sizeof path, "%squenwick.h", directory);
    FILE* file = fopen(path, "rb");
    CHECK(file != NULL, "cannot read %s", path);
    if (!file) return 0;
    /* Static because 131072 bytes are a lot for the stack. One byte is held back for the NUL that
       strstr needs, and anything beyond the buffer is not searched. */
    static char text[1 << 17];
    const size_t length = fread(text, 1, sizeof text - 1, file);
    fclose(file);
    text[length] = '\0';
    size_t count = 0;
    for (const char* p = strstr(text, "WINAPI "); p && count < max; p = strstr(p + 1, "WINAPI ")) {
        /* "WINAPI " is 7 characters long, so the name would start here. */
        const char* name = p + 7;
        size_t n = 0;
        while (name[n] == '_' || (name[n] >= 'A' && name[n] <= 'Z') || (name[n] >= 'a' && name[n] <= 'z') ||
               (name[n] >= '0' && name[n] <= '9'))
            ++n;
        /* Only a name directly followed by "(" is a declaration. A function pointer type such as
           "(WINAPI * f)(" has no name character at this place, gives n = 0 and is skipped. Names
           of up to 63 characters fit with their NUL. */
        if (n == 0 || n >= 64 || name[n] != '(') continue;
        memcpy(names[count], name, n);
        names[count][n] = '\0';
        ++count;
    }
    return count;
}

static void NamesAgree(void) {
    static char header[512][64];
    const size_t headerCount = HeaderNames(header, 512);
    const char* headerList[512];
    for (size_t i = 0; i < headerCount; ++i) headerList[i] = header[i];

    /* The DLL's own export table. */
    const BYTE* base = (const BYTE*)library;
    const IMAGE_NT_HEADERS* nt = (const IMAGE_NT_HEADERS*)(base + ((const IMAGE_DOS_HEADER*)base)->e_lfanew);
    const IMAGE_DATA_DIRECTORY dir = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
    const IMAGE_EXPORT_DIRECTORY* exports = (const IMAGE_EXPORT_DIRECTORY*)(base + dir.VirtualAddress);
    const DWORD* nameRvas = (const DWORD*)(base + exports->AddressOfNames);
    const char* exported[512];
    size_t exportCount = exports->NumberOfNames < 512 ? exports->NumberOfNames : 512;
    for (size_t i = 0; i < exportCount; ++i) exported[i] = (const char*)(base + nameRvas[i]);

    for (size_t i = 0; i < TABLE_COUNT; ++i) {
        CHECK(InList(kTable[i], headerList, headerCount), "%s is in the table but not declared in quenwick.h", kTable[i]);
        CHECK(InList(kTable[i], exported, exportCount), "%s is in the table but not exported", kTable[i]);
        CHECK(GetProcAddress(library, kTable[i]) != NULL, "GetProcAddress finds no %s", kTable[i]);
    }
    for (size_t i = 0; i < headerCount; ++i) {
        CHECK(InList(headerList[i], kTable, TABLE_COUNT) || InList(headerList[i], kOwnCalls, OWN_COUNT),
              "%s is declared in quenwick.h but not in the table", headerList[i]);
        CHECK(GetProcAddress(library, headerList[i]) != NULL, "%s is declared but not exported", headerList[i]);
    }
    for (size_t i = 0; i < exportCount; ++i) {
        CHECK(InList(exported[i], kTable, TABLE_COUNT) || InList(exported[i], kOwnCalls, OWN_COUNT),
              "%s is exported but not in the table", exported[i]);
    }
    for (size_t i = 0; i < OWN_COUNT; ++i) {
        CHECK(InList(kOwnCalls[i], headerList, headerCount), "%s is not declared", kOwnCalls[i]);
        CHECK(InList(kOwnCalls[i], exported, exportCount), "%s is not exported", kOwnCalls[i]);
    }
    CHECK(headerCount == TABLE_COUNT + OWN_COUNT && exportCount == TABLE_COUNT + OWN_COUNT,
          "%u declared, %u exported, %u in the table and %u of the library's own", (unsigned)headerCount,
          (unsigned)exportCount, (unsigned)TABLE_COUNT, (unsigned)OWN_COUNT);
    CHECK(OP(QuenwickAbiVersion)() == 1, "the ABI version");
}

/* ---- Text operations against the C++ API --------------------------------------------- */

#define BIG 4096
static const wchar_t* const kDrawings[] = {
    L"",
    L"plain words",
    L"___ \u00af\u00af\u00af \u00af\u00af\u00af\u00af \u00af\u00af\u00af\u00af\u00af \u00af\u00af\u00af\u00af\u00af\u00af",
    L" /\\_/\\ \r\n( o.o )\r\n |   | \r\n[__]{ }( ) \\   /",
    L"|  |   |      | \u00a6 `,\u00b4 ,\u00b4 :\r\n  \\  /  ",
    L"a\r\nbc\r\n\r\ndef\n",
};

static void OneTextOperationsMatch(void) {
    int tried = 0;
    for (size_t i = 0; i < TABLE_COUNT; ++i) {
        if (!ReferenceTakesOneText(kTable[i])) continue;
        /* Operations of this kind share one shape: the text is changed in its own buffer, the
           capacity comes with it and the length is returned. One pointer type therefore serves
           them all. */
        int32_t(WINAPI * f)(wchar_t*, int32_t) = (int32_t(WINAPI*)(wchar_t*, int32_t))Op(kTable[i]);
        if (!f) continue;
        ++tried;
        for (size_t d = 0; d < sizeof kDrawings / sizeof kDrawings[0]; ++d) {
            /* Static, since two buffers of 4096 UTF-16 units take 16 KB. */
            static wchar_t got[BIG], want[BIG];
            /* Copied anew for each drawing, because the operation leaves its result in this
               buffer. */
            wcscpy(got, kDrawings[d]);
            const int32_t n = f(got, BIG);
            const int32_t m = Reference(kTable[i], kDrawings[d], NULL, NULL, 0, want, BIG);
            CHECK(n == m && wcscmp(got, want) == 0, "%s of drawing %u: length %d, C++ gives %d",
                  kTable[i], (unsigned)d, (int)n, (int)m);
        }
    }
    /* Without a lower limit the test would also pass if the filter matched no operation at all. */
    CHECK(tried >= 31, "only %d operations of one by-reference text", tried);  /* 28 stylers, 3 transforms, RemoveSpaces */
}

static void TextOperationsMatch(void) {
    /* a and b are the two texts of ReplaceText and SwapTexts, n is the line or character position;
       an operation that has no use for them gets NULL or 0. Swapping "(" and ")" in "()(<)" should
       give ")()<(", and "a\rb\r\n" has two CRs and so three lines. */
    static const struct {
        const char* name;
        const wchar_t* text;
        const wchar_t* a;
        const wchar_t* b;
        int32_t n;
    } cases[] = {
        {"ReplaceText", L"Hello HELLO hello", L"ll", L"[LL]", 0},
        {"ReplaceText", L"aaa", L"a", L"", 0},
        {"ReplaceText", L"abc", L"b", L"bb", 0},
        {"SwapTexts", L"()(<)", L"(", L")", 0},
        {"LineAt", L"one\r\ntwo\r\nthree", NULL, NULL, 2},
        {"LineAt", L"one\r\ntwo", NULL, NULL, 3},
        {"LineAt", L"no\nbreak", NULL, NULL, 1},
        {"CharacterAt", L"abc", NULL, NULL, 3},
        {"CharacterAt", L"abc", NULL, NULL, 0},
        {"DoubleCharacters", L"ab c", NULL, NULL, 0},
        {"ReverseText", L"\u00e9t\u00e9 abc", NULL, NULL, 0},
        {"DoubleCharactersByLine", L"ab\r\ncd", NULL, NULL, 0},
        {"MirrorText", L"/ab(\r\n<[", NULL, NULL, 0},
        {"LineCount", L"a\rb\r\n", NULL, NULL, 0},
        {"LineCount", L"", NULL, NULL, 0},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
        static wchar_t got[BIG], want[BIG];
        const char* name = cases[i].name;
        const int32_t m = Reference(name, cases[i].text, cases[i].a, cases[i].b, cases[i].n, want, BIG);
        int32_t n = -2;
        /* The buffer is static and still holds the previous case's text; emptying it keeps an
           operation that writes nothing from matching by leftovers. */
        got[0] = L'\0';
        /* The operations are sorted by name because their parameters differ: a text changed in
           place with two more texts, a text with a number and an output buffer, a count without
           any output, and a text with an output buffer. */
        if (strcmp(name, "ReplaceText") == 0 || strcmp(name, "SwapTexts") == 0) {
            wcscpy(got, cases[i].text);
            int32_t(WINAPI * f)(wchar_t*, int32_t, const wchar_t*, const wchar_t*) =
                (int32_t(WINAPI*)(wchar_t*, int32_t, const wchar_t*, const wchar_t*))Op(name);
            n = f(got, BIG, cases[i].a, cases[i].b);
        } else if (strcmp(name, "LineAt") == 0 || strcmp(name, "CharacterAt") == 0) {
            int32_t(WINAPI * f)(const wchar_t*, int32_t, wchar_t*, int32_t) =
                (int32_t(WINAPI*)(const wchar_t*, int32_t, wchar_t*, int32_t))Op(name);
            n = f(cases[i].text, cases[i].n, got, BIG);
        } else if (strcmp(name, "LineCount") == 0) {
            n = OP(LineCount)(cases[i].text);
            /* LineCount gives a number and no text, so the comparison of got and want below does
               not apply to it. */
            CHECK(n == m, "case %u: LineCount %d, C++ gives %d", (unsigned)i, (int)n, (int)m);
            continue;
        } else {
            int32_t(WINAPI * f)(const wchar_t*, wchar_t*, int32_t) = (int32_t(WINAPI*)(const wchar_t*, wchar_t*, int32_t))Op(name);
            n = f(cases[i].text, got, BIG);
        }
        CHECK(n == m && wcscmp(got, want) == 0, "case %u: %s gives length %d, C++ %d", (unsigned)i, name, (int)n, (int)m);
    }
}

/* ---- The text rules at their edges ------------------------------------------------- */

static void ResultsThatDoNotFitAreNotWritten(void) {
    /* Holds "XY" before each call, so a result that was not written can be told from one that was.
       "fedcba" has 6 units and needs 7 with its NUL: a capacity of 6 must leave "XY", 7 must not. */
    wchar_t out[16];
    /* A text result: the length, and the buffer as it was, until there is room for the NUL. */
    static const struct { int32_t capacity; const wchar_t* left; } results[] = {
        {0, L"XY"}, {3, L"XY"}, {6, L"XY"}, {7, L"fedcba"}, {16, L"fedcba"},
    };
    for (size_t i = 0; i < sizeof results / sizeof results[0]; ++i) {
        wcscpy(out, L"XY");
        /* The length is 6 whatever the capacity, so a caller can ask first, allocate one unit more
           and call again. */
        CHECK(OP(ReverseText)(L"abcdef", out, results[i].capacity) == 6, "capacity %d", (int)results[i].capacity);
        CHECK(wcscmp(out, results[i].left) == 0, "capacity %d leaves %ls", (int)results[i].capacity, out);
    }
    CHECK(OP(ReverseText)(L"abcdef", NULL, 0) == 6, "a NULL buffer asks for the length");
    CHECK(OP(ReverseText)(L"abcdef", NULL, 100) == 6, "a NULL buffer with a capacity is not written");

    /* A by-reference text: "aaa" in a buffer of 4 becomes "bbbbbb", which does not fit. */
    wchar_t text[8] = L"aaa";
    /* The array has 8 places but the call is told 4; the stated capacity decides, not the room
       that is really there. */
    CHECK(OP(ReplaceText)(text, 4, L"a", L"bb") == 6, "the length of what did not fit");
    CHECK(wcscmp(text, L"aaa") == 0, "left untouched: %ls", text);
    /* Works on the "aaa" that the refused call left behind, so these two calls must stay in this
       order. Six units and the NUL fill the 7 exactly. */
    CHECK(OP(ReplaceText)(text, 7, L"a", L"bb") == 6 && wcscmp(text, L"bbbbbb") == 0, "fits in 7: %ls", text);
    /* A by-reference text is read no further than its capacity, NUL or not. */
    wchar_t unterminated[4] = {L'a', L' ', L'b', L' '};
    /* All four places are characters, so only the capacity can end the reading. The result's two
       units and NUL fit into the same buffer. */
    CHECK(OP(RemoveSpaces)(unterminated, 4) == 2 && wcscmp(unterminated, L"ab") == 0, "unterminated text");
}

static void NullTextsAreEmpty(void) {
    wchar_t out[8] = L"XY";
    /* A NULL text gives an empty result, and that is written: "XY" becomes "". */
    CHECK(OP(ReverseText)(NULL, out, 8) == 0 && out[0] == L'\0', "ReverseText(NULL)");
    CHECK(OP(LineCount)(NULL) == 0, "LineCount(NULL)");
    CHECK(OP(ReplaceText)(NULL, 0, L"a", L"b") == 0, "ReplaceText of a NULL text");
    wchar_t text[8] = L"abc";
    /* A NULL find behaves like an empty one and changes nothing, so the length stays 3. */
    CHECK(OP(ReplaceText)(text, 8, NULL, NULL) == 3 && wcscmp(text, L"abc") == 0, "NULL find and replacement");
    CHECK(OP(SwapTexts)(text, 8, NULL, L"b") == 3, "SwapTexts with a NULL text");
    CHECK(OP(FileExists)(NULL) == 0, "FileExists(NULL)");
    CHECK(OP(WindowCaption)(NULL, out, 8) == 0, "WindowCaption(NULL)");
    CHECK(OP(FileAttributes)(NULL) == 0, "FileAttributes(NULL)");
    /* These two calls have no result to check; the test is that they return when given NULL. */
    OP(SetControlText)(NULL, NULL);
    OP(OpenKeyword)(NULL);
    CHECK(OP(ReadIniValue)(NULL, NULL, NULL, out, 8) == 0, "ReadIniValue of NULLs");
}

/* ---- Outcomes: the last error and the reason in words ------------------------------ */

/* The outcome of the last call, as a C caller reads it: its code, and its reason. */
static DWORD LastCode(wchar_t* why, int32_t capacity) {
    const DWORD code = GetLastError();
    why[0] = L'\0';
    OP(QuenwickLastOutcome)(why, capacity);
    CHECK(GetLastError() == code, "QuenwickLastOutcome changed the last error");
    return code;
}

static void OutcomesWithoutAClient(void) {
    wchar_t why[256], out[16];
    /* A text operation is done: 0, and no reason. */
    SetLastError(12345);
    CHECK(OP(ReverseText)(L"ab", out, 16) == 2, "ReverseText");
    CHECK(LastCode(why, 256) == 0 && why[0] == L'\0', "a text operation is done: %lu %ls",
          (unsigned long)GetLastError(), why);
    /* No client: not done, with the library's code and a sentence; the result as it was. */
    OP(SendInstantMessage)(L"Bob", L"hi");
    CHECK(LastCode(why, 256) == QW_NOT_DONE_NO_CLIENT && wcsstr(why, L"no client") != NULL,
          "SendInstantMessage with no client: %ls", why);
    CHECK(OP(ScreenNameExists)(L"Bob") == 0 && LastCode(why, 256) == QW_NOT_DONE_NO_CLIENT,
          "a check that could not look is not a silent false");
    /* A window that is not there. */
    CHECK(OP(WindowCaption)(NULL, out, 16) == 0 && LastCode(why, 256) == QW_NOT_DONE_CLIENT_GONE,
          "WindowCaption(NULL): %ls", why);
    /* The reason is told by the text rule: the length alone for no room. */
    OP(SendInstantMessage)(L"Bob", L"hi");
    const int32_t length = OP(QuenwickLastOutcome)(NULL, 0);
    CHECK(length > 0 && OP(QuenwickLastOutcome)(why, length + 1) == length && (int32_t)wcslen(why) == length,
          "the reason's length %d", (int)length);
    /* The library's own calls leave the last error as it was. */
    SetLastError(QW_NOT_DONE_STEP);
    OP(QuenwickSetTimeLimit)(0);
    OP(QuenwickCancel)();
    CHECK(GetLastError() == QW_NOT_DONE_STEP, "the library's own calls keep the last error");
}

/* ---- An instant message answered through the DLL, against hostsim.exe -------------- */

static HANDLE toClient, fromClient;
/* Bytes read from the client but not yet handed out as lines. They carry no NUL; pendingLength
   alone says how many are valid. */
static char pending[8192];
static size_t pendingLength;

/* Hands out one line without its line break, reading more from the pipe only when no complete line
   is waiting. Returns 0 when the channel has closed or when 8192 bytes hold no line end. */
static int ReadLine(char* line, size_t size) {
    for (;;) {
        char* end = memchr(pending, '\n', pendingLength);
        if (end) {
            size_t n = (size_t)(end - pending);
            /* Fixed before n is shortened, so the line leaves the buffer with its break even when
               the caller gets less of it. For "ok\r\n" n is 3 and taken is 4; dropping the CR
               leaves the 2 characters of "ok". */
            const size_t taken = n + 1;
            if (n && pending[n - 1] == '\r') --n;
            if (n >= size) n = size - 1;
            memcpy(line, pending, n);
            line[n] = '\0';
            memmove(pending, pending + taken, pendingLength - taken);
            pendingLength -= taken;
            return 1;
        }
        DWORD got = 0;
        if (pendingLength == sizeof pending ||
            !ReadFile(fromClient, pending + pendingLength, (DWORD)(sizeof pending - pendingLength), &got, NULL) || got == 0)
            return 0;
        pendingLength += got;
    }
}

/* One channel command; its first reply line (or "ok") in reply, true when it ends "ok". */
static int Command(const char* command, char* reply, size_t size) {
    /* Used for the outgoing command first and then for each reply line, so the command is gone
       once reading starts. */
    char line[1024];
    DWORD written = 0;
    snprintf(line, sizeof line, "%s\n", command);
    WriteFile(toClient, line, (DWORD)strlen(line), &written, NULL);
    int first = 1;
    while (ReadLine(line, sizeof line)) {
        /* An error line can be the first line as well, so the caller then finds the reason in
           reply. */
        if (first && reply) snprintf(reply, size, "%s", line);
        first = 0;
        if (strcmp(line, "ok") == 0) return 1;
        if (strncmp(line, "error", 5) == 0) return 0;
    }
    /* A channel that closes before "ok" counts as a failed command. */
    return 0;
}

static void InstantMessageAnsweredThroughTheDll(void) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, NULL, TRUE};
    HANDLE childIn, childOut;
    CreatePipe(&childIn, &toClient, &inherit, 0);
    CreatePipe(&fromClient, &childOut, &inherit, 0);
    SetHandleInformation(toClient, HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(fromClient, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOA si = {0};
    si.cb = sizeof si;
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = childIn;
    si.hStdOutput = childOut;
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    char command[MAX_PATH + 16];
    snprintf(command, sizeof command, "\"%shostsim.exe\"", directory);
    PROCESS_INFORMATION pi;
    const BOOL started = CreateProcessA(NULL, command, NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(childIn);
    CloseHandle(childOut);
    CHECK(started, "hostsim.exe did not start");
    if (!started) return;

    char line[1024];
    CHECK(ReadLine(line, sizeof line) && strcmp(line, "hostsim ready") == 0, "hostsim: %s", line);
    CHECK(Command("im Bob \"hello there\"", NULL, 0), "im");
    CHECK(Command("wait-ims 1 30000", NULL, 0), "the IM window did not open");

    HWND im = OP(FindInstantMessage)();
    CHECK(im != NULL, "FindInstantMessage");
    wchar_t sender[64], message[64];
    CHECK(OP(InstantMessageSender)(sender, 64) == 3 && wcscmp(sender, L"Bob") == 0, "sender %ls", sender);
    CHECK(OP(InstantMessageSender)(sender, 3) == 3 && wcscmp(sender, L"Bob") == 0, "no room: left as it was");
    CHECK(OP(InstantMessageLastLine)(message, 64) == 11 && wcscmp(message, L"hello there") == 0, "message %ls", message);
    OP(SendInstantMessage)(sender, L"Away \u00e9t\u00e9, back soon.");
    CHECK(GetLastError() == 0, "SendInstantMessage was not done: %lu", (unsigned long)GetLastError());
    QuenwickCloseWindow closeWindow = (QuenwickCloseWindow)Op("CloseWindow");
    CHECK(closeWindow != NULL, "CloseWindow");
    if (closeWindow) closeWindow(im);

    CHECK(Command("wait-sent 1 30000", NULL, 0), "nothing was sent");
    CHECK(Command("sent", line, sizeof line) && strcmp(line, "Bob\tAway \xc3\xa9t\xc3\xa9, back soon.") == 0,
          "sent: %s", line);
    CHECK(Command("wait-ims 0 30000", NULL, 0), "the incoming window was not closed");
    Command("quit", NULL, 0);
    if (WaitForSingleObject(pi.hProcess, 10000) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hProcess);
    CloseHandle(pi.hThread);
    CloseHandle(toClient);
    CloseHandle(fromClient);
}

int main(void) {
    GetModuleFileNameA(NULL, directory, MAX_PATH);
    char* slash = strrchr(directory, '\\');
    if (!slash) slash = strrchr(directory, '/');
    if (slash) slash[1] = '\0';
    char path[MAX_PATH + 16];
    snprintf(path, sizeof path, "%squenwick.dll", directory);
    library = LoadLibraryA(path);
    if (!library) {
        fprintf(stderr, "cannot load %s\n", path);
        return 1;
    }
    NamesAgree();
    OneTextOperationsMatch();
    TextOperationsMatch();
    ResultsThatDoNotFitAreNotWritten();
    NullTextsAreEmpty();
    OutcomesWithoutAClient();
    InstantMessageAnsweredThroughTheDll();
    FreeLibrary(library);
    printf("%s: %d failure(s)\n", failures ? "FAILED" : "passed", failures);
    return failures ? 1 : 0;
}

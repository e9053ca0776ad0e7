#!/usr/bin/env python3
"""Makes the operation reference from the operation table.

    operation-reference.py SOURCE_DIR MARKDOWN_OUT INCLUDE_OUT [PYTHON_OUT]

SOURCE_DIR is the repository. Every line of src/abi/operations.inc becomes one entry:
its C declaration (include/quenwick.h), its runner command line, its JSON-RPC call,
what it does (the one-line comment of its declaration in the library's headers), what
it gives when the client or the window is missing, and where it lives (the header that
declares it and the file that defines it). MARKDOWN_OUT is the page
(docs/operations.md is the checked-in copy, which a test holds against it);
INCLUDE_OUT is the same entries for quenwick-run (--help OPERATION, quenwick.list).
PYTHON_OUT is the Python package's typed methods, one per operation with the same
description (clients/python/quenwick/_operations.py is the checked-in copy).
Standard library only; the output depends on nothing but the files read.
"""
import glob
import json
import os
import re
import sys

KIND_NAMES = {"QwText": "text", "QwSent": "text for the client", "QwName": "screen name",
              "QwRef": "text", "QwNumber": "number", "QwTruth": "truth",
              "QwWindow": "window"}
EXAMPLES = {"QwText": "text", "QwSent": "text", "QwName": "Bob", "QwRef": "text", "QwNumber": 0, "QwTruth": True, "QwWindow": 0}
RESULTS = {"QwVoid": "nothing", "QwNumber": "a number", "QwTruth": "a truth value",
           "QwWindow": "a window handle (0 for none)", "QwText": "a text",
           "QwLines": "a list of texts: over JSON-RPC (and the runner's `--json`) an array of strings; through "
                      "the DLL and the runner a text of one entry a line, a backslash, line break and tab in an "
                      "entry written `\\\\`, `\\n` (or `\\r`) and `\\t`",
           "QwChildren": "a list of windows: over JSON-RPC (and the runner's `--json`) an array of objects "
                         "`{\"window\": N, \"class\": ..., \"caption\": ..., \"visible\": true}`; through the DLL "
                         "and the runner a text of one window a line, `WINDOW<TAB>CLASS<TAB>CAPTION<TAB>VISIBLE` "
                         "(the handle in decimal, VISIBLE 1 or 0, each text escaped as a list's entry is)"}
MISSING = {"QwVoid": "does nothing", "QwNumber": "gives 0", "QwTruth": "gives false",
           "QwWindow": "gives 0 (no window)", "QwText": "gives an empty text",
           "QwLines": "gives an empty list", "QwChildren": "gives an empty list"}
# The table's blocks whose operations need neither the client nor a window of its.
NO_CLIENT = ("Text utilities", "Text stylers", "Line transforms", "Files, lists", "The library")
OWN_FORMS = ("Form effects",)
# What can leave an operation not done: the one list of the reasons, src/host/reasons.inc,
# read here for the reference's words and codes and the Python package's constants.
REASON_LINE = re.compile(r'QW_REASON\((\w+),\s*(\d+),\s*(\w+),\s*(-?\d+),\s*"([^"]*)",\s*(\w+),\s*(\w+),'
                         r'\s*"([^"]*)",\s*L"((?:[^"\\]|\\.)*)"\)\s*$')


def reasons_table(source):
    """The reasons in the list's order: name, number, dll, code, message, constant,
    exception, words."""
    rows = []
    for line in read(os.path.join(source, "src/host/reasons.inc")).splitlines():
        if not line.startswith("QW_REASON("):
            continue
        m = REASON_LINE.match(line)
        if not m:
            sys.exit("src/host/reasons.inc: a line this script cannot read: " + line)
        rows.append({"name": m.group(1), "number": int(m.group(2)), "dll": "QW_NOT_DONE_" + m.group(3),
                     "code": int(m.group(4)), "message": m.group(5), "constant": m.group(6),
                     "exception": m.group(7), "words": m.group(8)})
    return rows


def check_c_header(reasons, c_lines):
    """quenwick.h's QW_NOT_DONE_ macros are the list's, each with its code."""
    defined = {}
    for line in c_lines:
        m = re.match(r"#define\s+(QW_NOT_DONE_\w+)\s+0x([0-9A-Fa-f]+)u?\b", line)
        if m:
            defined[m.group(1)] = int(m.group(2), 16)
    wanted = {r["dll"]: 0x20000000 + r["number"] for r in reasons}
    if defined != wanted:
        sys.exit("include/quenwick.h: its QW_NOT_DONE_ macros differ from src/host/reasons.inc:\n  has %s\n  "
                 "the list gives %s" % (sorted("%s=0x%08X" % i for i in defined.items()),
                                        sorted("%s=0x%08X" % i for i in wanted.items())))


# Every operation on the client can end the ways of ON_THE_CLIENT, and the rest as its
# rules below say (the names are the reasons' own, as src/host/reasons.inc gives them).
ON_THE_CLIENT = {"NoClient", "ClientHung", "ClientGone", "Step", "Cancelled", "TimeLimit"}
ON_A_WINDOW = {"ClientGone", "ClientHung", "Step", "Cancelled", "TimeLimit"}
# The operations whose outcomes differ from the rule of their block.
REASONS_OF = {
    "Pause": {"Cancelled", "TimeLimit"},
    "WindowCaption": {"ClientGone"},
    "ControlText": ON_A_WINDOW,
    "FirstListItemText": ON_A_WINDOW,
    "SetControlText": ON_A_WINDOW,
    "ClickControl": ON_A_WINDOW,
    "PressSpace": ON_A_WINDOW,
    "CloseWindow": {"ClientGone", "Cancelled"},
    "HideWindow": {"ClientGone"},
    "UnhideWindow": {"ClientGone"},
    "FindInstantMessage": {"NoClient"},
    "FindChatRoom": {"NoClient"},
    "FindMailbox": {"NoClient"},
    "FindComposeWindow": {"NoClient"},
    "FindOpenMail": {"NoClient"},
    "FindMemberWindow": {"NoClient"},
    "OwnScreenName": {"NoClient", "Step"},
    "InstantMessageSender": {"NoClient", "Step", "ClientGone"},
    "InstantMessageSenderOf": {"ClientGone"},
}
# The operations with a bound of their own: the popups, the press loops, the clicks, the
# online check's wait for its answer, a sent mail's wait for the client's answer, and a
# window of their own that came but is not whole within 10 s.
BOUNDED = {"ToolbarPopupDown5", "ToolbarPopupDown4", "ToolbarPopupUpRight", "ToolbarPopupDown2",
           "MemberProfile", "SetMailPreferences", "CanSetParentalControls", "ForwardMail",
           "IgnoreMemberByIndex", "IgnoreMemberByName", "IsOnline", "SendMail", "SendInstantMessage",
           "InstantMessagesOn", "InstantMessagesOff", "InstantMessagesOnNamed", "InstantMessagesOffNamed",
           "ScreenNameExists"}
# The operations the client can refuse, in its own words: a box or an error window that
# comes after their own step.
REFUSABLE = {"SendInstantMessage", "InstantMessagesOn", "InstantMessagesOff", "InstantMessagesOnNamed",
             "InstantMessagesOffNamed", "WaitForRoom", "SendMail", "ForwardMail"}
EMPTY_RESULT = {"QwVoid": "", "QwNumber": ", giving 0", "QwTruth": ", giving false",
                "QwWindow": ", giving 0 (no window)", "QwText": ", giving an empty text",
                "QwLines": ", giving an empty list", "QwChildren": ", giving an empty list"}

# Operations outside the local blocks that need no client all the same: they split a
# text they are given.
NEEDS_NO_CLIENT = {"ChatLineSender", "ChatLineText"}
# The window primitives that work on the program's own forms, as the form effects do.
OWN_FORM_OPERATIONS = {"StayOnTop", "NotOnTop", "DragForm"}
# A window parameter that may be 0: the caller's own form to show progress in, none for
# no progress shown (the walk is made all the same).
OPTIONAL_WINDOWS = {"progressForm"}
# Parameters whose numbers count from 0, as the client's lists do (every other position,
# a line's or a character's, counts from 1).
FROM_ZERO = {"position"}

# Operations of the window primitives that take no window.
NO_WINDOW = {"Pause": "Needs neither the client nor a window.",
             "PressAltSS": "Types into whatever has the focus; needs neither the client nor a window.",
             "OpenKeyword": "Without the client it does nothing and returns at once, not done."}


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def table(source):
    """The operations in the table's order: name, result, call, parameters, block."""
    operations, block = [], ""
    for line in read(os.path.join(source, "src/abi/operations.inc")).splitlines():
        heading = re.match(r"/\* ---- (.*?) -+ \*/", line)
        if heading:
            block = heading.group(1)
            continue
        m = re.match(r"QW_OP\((\w+),\s*(\w+),\s*([\w:]+)\s*(?:,(.*?))?\)\s*(?:/\*\s*(\S+)\s*\*/)?\s*$", line)
        if not m:
            continue
        parameters = []
        for p in (m.group(4) or "").split(","):
            p = p.strip()
            pm = re.match(r"(\w+)\((\w+)\)", p)
            if pm:
                parameters.append((pm.group(2), pm.group(1)))
        operations.append({"name": m.group(1), "result": m.group(2),
                           "call": m.group(3).split("::")[-1], "parameters": parameters,
                           "block": block, "home": m.group(5)})
    return operations


def header_lines(source):
    files = sorted(glob.glob(os.path.join(source, "src", "*", "*.h")))
    return [(f, read(f).splitlines()) for f in files]


def comment_text(line):
    m = re.match(r"\s*//\s?(.*)$", line)
    return m.group(1).strip() if m else None


def is_declaration(line):
    return bool(re.match(r"^[A-Za-z_][\w:<>, *&]*\s[\w:*&]*\w+\(", line))


def declaration_of(call):
    """A line of a header that declares `call` (or begins its declaration)."""
    return re.compile(r"^[A-Za-z_][\w:<>, *&]*\s[*&]?" + re.escape(call) + r"\(")


def declared_in(call, headers):
    """The library's header that declares `call`, as a path from the repository."""
    declaration = declaration_of(call)
    for path, lines in headers:
        if any(declaration.match(line) for line in lines):
            return path
    return None


def defined_in(source, call, header):
    """The source file that defines `call`: one beside its header first, then any."""
    pattern = re.compile(r"^[A-Za-z_][\w:<>, *&]*\s[*&]?(?:quenwick::)?" + re.escape(call) + r"\(")
    beside = sorted(glob.glob(os.path.join(os.path.dirname(header), "*.cpp")))
    others = sorted(glob.glob(os.path.join(source, "src", "*", "*.cpp")))
    for path in beside + [p for p in others if p not in beside]:
        lines = read(path).splitlines()
        for i, line in enumerate(lines):
            if not pattern.match(line):
                continue
            # A definition: its body opens before any ";" ends a declaration.
            rest = "\n".join(lines[i:i + 8])
            brace, semi = rest.find("{"), rest.find(";")
            if brace >= 0 and (semi < 0 or brace < semi):
                return path
    return header  # defined in its header


def check_home(source, op, headers):
    """The home the table's line names is the file that defines the operation."""
    header = declared_in(op["call"], headers)
    if not header:
        return
    found = os.path.relpath(defined_in(source, op["call"], header), source).replace(os.sep, "/")
    found = found[len("src/"):] if found.startswith("src/") else found
    if op["home"] != found:
        sys.exit("src/abi/operations.inc: %s names its home %s, but it is defined in %s"
                 % (op["name"], op["home"] or "(none)", found))


# What a description may promise, by the result the table gives: a description is of
# every interface (the DLL, the runner, the server, the Python method), so one of an
# operation that gives nothing promises no value, and one of a truth value says when it
# is true.
PROMISES_A_VALUE = re.compile(r"\b(true|false) (when|if|for|once|unless)\b|\b(returns|gives) "
                              r"(true|false|back|the|a|an|its|how|whether|0|1|-1)\b|\bthe number of\b"
                              r"|\bcounts? how many\b|\bwhether\b", re.I)
SAYS_WHEN_TRUE = re.compile(r"\btrue\b|\bfalse\b", re.I)
SAYS_NONE = re.compile(r"\bnone\b|\bno window\b|\b0\b", re.I)
PROMISES_A_TRUTH = re.compile(r"\b(true|false) (when|if|for|once|unless)\b", re.I)


def description_faults(op, description):
    """Where the operation's description promises a result its table line does not give."""
    kind = op["result"]
    faults = []
    if not description:
        faults.append("has no description")
    elif kind == "QwVoid":
        m = PROMISES_A_VALUE.search(description)
        if m:
            faults.append('gives nothing, but its description says "%s"' % m.group(0))
    elif kind == "QwTruth":
        if not SAYS_WHEN_TRUE.search(description):
            faults.append("gives a truth value, but its description never says when it is true")
    elif kind == "QwWindow":
        if not SAYS_NONE.search(description):
            faults.append("gives a window, but its description never says when it gives none")
    elif PROMISES_A_TRUTH.search(description):
        faults.append('gives %s, but its description says "%s"'
                      % (RESULTS.get(kind, "a text"), PROMISES_A_TRUTH.search(description).group(0)))
    return ["%s %s" % (op["name"], f) for f in faults]


def home_of(source, call, headers):
    """Where an operation lives: its declaring header and its defining file."""
    header = declared_in(call, headers)
    if not header:
        return ""
    relative = lambda p: os.path.relpath(p, source).replace(os.sep, "/")
    definition = defined_in(source, call, header)
    if definition == header:
        return "- Declared and defined (inline) in `%s`." % relative(header)
    return "- Declared in `%s`, defined in `%s`." % (relative(header), relative(definition))


def describe(name, call, headers, c_header_lines):
    """The one-line comment of the declaration of `call` in the library's headers."""
    declaration = declaration_of(call)
    for _, lines in headers:
        for i, line in enumerate(lines):
            if not declaration.match(line):
                continue
            # The declaration's last line, and a comment after it on that line.
            j = i
            while ";" not in lines[j] and j + 1 < len(lines):
                j += 1
            trailing = None
            tm = re.search(r";\s*//\s?(.*)$", lines[j])
            if tm:
                trailing = tm.group(1).strip()
            # The comment block above the declaration, past declarations of its group.
            k = i - 1
            while k >= 0 and (is_declaration(lines[k]) or lines[k].startswith(" ")) \
                    and comment_text(lines[k]) is None:
                k -= 1
            above = []
            # (An indented comment goes on a declaration's trailing one, not above.)
            while k >= 0 and lines[k].startswith("//") and not lines[k].startswith("// ----"):
                above.insert(0, comment_text(lines[k]))
                k -= 1
            block = " ".join(above).strip()
            if trailing:
                # A group's heading ending in ":" reads on into each member's comment.
                if above and above[-1].endswith(":"):
                    # The heading's last sentence, which may run over several lines.
                    heading = block[block.rfind(". ") + 2:] if ". " in block else block
                    return heading + " " + trailing
                return trailing[0].upper() + trailing[1:]
            if block:
                return block
    for line in c_header_lines:
        if re.search(r"WINAPI\s+" + re.escape(name) + r"\(", line):
            m = re.search(r"/\*\s*(.*?)\s*\*/", line)
            if m:
                return m.group(1)
    return ""


def c_declaration(name, c_lines):
    text = "\n".join(c_lines)
    m = re.search(r"^[^\n;/]*WINAPI\s+" + re.escape(name) + r"\([^;]*\);", text, re.M)
    if not m:
        return "void WINAPI %s(...);  /* see include/quenwick.h */" % name
    return re.sub(r"\s+", " ", m.group(0)).strip()


def result_of(op):
    if op["result"] == "QwLeft":
        ref = next(p for p, k in op["parameters"] if k == "QwRef")
        return ("the text left in `%s`; over JSON-RPC an object `{\"value\": LENGTH, \"%s\": TEXT}`"
                % (ref, ref))
    return RESULTS[op["result"]]


def reasons_of(op):
    """The ways the operation can end not done; none for one always done."""
    if op["block"].startswith(NO_CLIENT + OWN_FORMS) or op["name"] in {"PressAltSS"} | NEEDS_NO_CLIENT \
            | OWN_FORM_OPERATIONS:
        return set()
    reasons = set(REASONS_OF.get(op["name"], ON_THE_CLIENT))
    if op["name"] in BOUNDED:
        reasons.add("Bound")
    if op["name"] in REFUSABLE:
        reasons.add("Refused")
    return reasons


def reason_words(reasons, wanted):
    """The words of the reasons in `wanted`, in the list's order."""
    return [r["words"] for r in reasons if r["name"] in wanted]


def outcomes_of(op, table_of_reasons):
    """The entry's line of outcomes."""
    reasons = reasons_of(op)
    if not reasons:
        return "Outcomes: always done."
    words = reason_words(table_of_reasons, reasons)
    return "Outcomes: done, or not done%s for one of: %s." % (EMPTY_RESULT[op["result"]] if op["result"] in
                                                       EMPTY_RESULT else "", "; ".join(words))


def slow_of(op):
    """What a slow, hung or vanishing client does to an operation that drives it."""
    if op["block"].startswith(NO_CLIENT + OWN_FORMS) or op["name"] in {"Pause", "PressAltSS"} | NEEDS_NO_CLIENT \
            | OWN_FORM_OPERATIONS:
        return ""
    return (" A slow client is waited for; one that goes, or that the system takes as hung,"
            " ends it at the first step it did not take: nothing after that step acts, and it"
            " is not done (never an answer from a check that was not made).")


def missing_of(op):
    return missing_only(op) + slow_of(op)


def missing_only(op):
    if op["name"] in NEEDS_NO_CLIENT:
        return "Needs neither the client nor a window."
    if op["block"].startswith(NO_CLIENT):
        windows = [p for p, k in op["parameters"] if k == "QwWindow"]
        if windows:
            return "Needs no client. With no window (0, or one that has gone) it %s." % MISSING.get(
                op["result"], "does nothing")
        return "Needs neither the client nor a window."
    if op["name"] in NO_WINDOW:
        return NO_WINDOW[op["name"]]
    if op["block"].startswith("Window primitives") and op["name"] not in OWN_FORM_OPERATIONS:
        return "With no window (0, or one that has gone) it %s and is not done." % MISSING.get(
            op["result"], "does nothing")
    if op["block"].startswith(OWN_FORMS) or op["name"] in OWN_FORM_OPERATIONS:
        return "Works on the program's own forms: with no window, or another program's, it does nothing."
    gives = MISSING.get(op["result"], "does nothing")
    text = "Without the client it %s and returns at once, not done." % gives
    if any(k == "QwWindow" and p not in OPTIONAL_WINDOWS for p, k in op["parameters"]):
        text += " With no window (0, or one that has gone) it %s, not done." % gives
    for p, k in op["parameters"]:
        if p in OPTIONAL_WINDOWS:
            text += (" `%s` may be 0: no form shows the progress, and the walk is made all the same." % p)
    return text


def entry(op, description, c_lines, home, reasons):
    params = op["parameters"]
    runner = " ".join(["quenwick-run", op["name"]] + [p.upper() for p, _ in params])
    call = {"jsonrpc": "2.0", "id": 1, "method": op["name"]}
    if params:
        call["params"] = {p: EXAMPLES[k] for p, k in params}
    kinds = ", ".join("`%s` (%s%s%s)" % (p, KIND_NAMES[k], ", by reference" if k == "QwRef" else "",
                                         ", counted from 0" if p in FROM_ZERO else "")
                      for p, k in params) or "none"
    lines = [
        "### %s" % op["name"],
        "",
        description or "(no description)",
        "",
        "- C: `%s`" % c_declaration(op["name"], c_lines),
        "- Runner: `%s`" % runner,
        "- JSON-RPC: `%s`" % json.dumps(call, ensure_ascii=False),
        "- Parameters: %s; result: %s." % (kinds, result_of(op)),
        "- %s" % missing_of(op),
        "- %s" % outcomes_of(op, reasons),
    ] + ([home] if home else []) + [""]
    return "\n".join(lines)


def c_string(text):
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif 32 <= byte < 127:
            out.append(c)
        else:
            out.append("\\%03o" % byte)
    return '"' + "".join(out) + '"'


PYTHON_TYPES = {"QwText": "str", "QwSent": "str", "QwName": "str", "QwRef": "str", "QwNumber": "int", "QwTruth": "bool",
                "QwWindow": "Window"}
SIGNATURE_LETTERS = {"QwText": "t", "QwSent": "t", "QwName": "t", "QwRef": "r", "QwNumber": "n", "QwTruth": "b", "QwWindow": "w"}
PYTHON_RESULTS = {"QwVoid": "None", "QwNumber": "int", "QwTruth": "bool", "QwWindow": "Window",
                  "QwText": "str", "QwLeft": "str", "QwLines": "List[str]", "QwChildren": "List[ChildWindow]"}


def project_version(source):
    m = re.search(r"project\(\s*\w+\s+VERSION\s+([\d.]+)", read(os.path.join(source, "CMakeLists.txt")))
    return m.group(1) if m else "0"


def python_returns(op):
    """What the method returns, in its docstring's words."""
    if op["result"] == "QwLeft":
        return "Returns the text it leaves in `%s` (a str)." % next(p for p, k in op["parameters"] if k == "QwRef")
    return {"QwVoid": "Returns None: it gives nothing but its outcome.",
            "QwNumber": "Returns an int.",
            "QwTruth": "Returns True or False.",
            "QwWindow": "Returns a Window (Window(0) for none).",
            "QwText": "Returns a str.",
            "QwLines": "Returns a list of str.",
            "QwChildren": "Returns a list of ChildWindow (window, class_, caption, visible)."}[op["result"]]


def python_method(op, description, table_of_reasons):
    params = op["parameters"]
    # The progress callable's keyword is `progress`, or `on_progress` where the operation
    # has a parameter of that name of its own (the repeated-mail searches' truth value).
    told = "on_progress" if any(p == "progress" for p, _ in params) else "progress"
    signature = ", ".join(["self"] + ["%s: %s" % (p, PYTHON_TYPES[k]) for p, k in params] +
                          ["*", "timeout: Optional[float] = None", "%s: Optional[Progress] = None" % told])
    doc = description or "(no description)"
    doc += "\n\n        " + python_returns(op)
    reasons = reasons_of(op)
    if reasons:
        words = reason_words(table_of_reasons, reasons)
        special = ["%s when %s" % (r["exception"], r["words"]) for r in table_of_reasons
                   if r["name"] in reasons and r["exception"] != "QuenwickNotDone"]
        doc += ("\n\n        Raises QuenwickNotDone when it was not done: %s%s." %
                ("; ".join(words), " (%s)" % "; ".join(special) if special else ""))
    doc = doc.replace("\\", "\\\\").replace('"', '\\"')
    if told != "progress":
        doc += "\n\n        Its progress callable is given as `on_progress`."
    call = 'self._run("%s", [%s]%s, timeout=timeout, progress=%s)' % (
        op["name"], ", ".join(p for p, _ in params),
        ', left="%s"' % next(p for p, k in params if k == "QwRef") if op["result"] == "QwLeft" else "", told)
    if op["result"] == "QwWindow":
        body = "return Window(%s)" % call
    elif op["result"] == "QwChildren":
        body = ('return [ChildWindow(Window(c["window"]), c["class"], c["caption"], c["visible"])\n'
                "                for c in %s]" % call)
    elif op["result"] == "QwVoid":
        body = call
    else:
        body = "return %s" % call
    return ("    def %s(%s) -> %s:\n        \"\"\"%s\"\"\"\n        %s\n"
            % (op["name"], signature, PYTHON_RESULTS[op["result"]], doc, body))


def python_module(source, operations, descriptions, table_of_reasons):
    lines = ['"""Every operation of the library as a typed method: made by',
             "scripts/operation-reference.py from src/abi/operations.inc and the library's headers,",
             'as docs/operations.md is; do not edit (a test holds it to the table)."""',
             "from typing import Any, Callable, List, Optional", "",
             "from ._window import ChildWindow, Window", "",
             '__version__ = "%s"' % project_version(source), "",
             "# Why an operation was not done: the server's error code of each reason, and the",
             "# exception raised for it, by its name (src/host/reasons.inc).", ] + [
             "%s = %d" % (r["constant"], r["code"]) for r in table_of_reasons] + [
             "NOT_DONE_CODES = (%s)" % ", ".join(r["constant"] for r in table_of_reasons),
             "NOT_DONE_EXCEPTIONS = {%s}" % ", ".join('%s: "%s"' % (r["constant"], r["exception"])
                                                     for r in table_of_reasons), "",
             "# Each operation's parameters, a letter a parameter: t a text, r a text by reference,",
             "# n a whole number, b a truth value, w a window; checked before a request is written.",
             "SIGNATURES = {",
             ] + ['    "%s": "%s",' % (op["name"], "".join(SIGNATURE_LETTERS[k] for _, k in op["parameters"]))
                  for op in operations] + ["}", "",
             "# A call's progress: how many done, of how many (None: not known), and what.",
             "Progress = Callable[[int, Optional[int], str], None]", "",
             "# The operations, in the table's order.",
             "OPERATIONS = (", ] + ['    "%s",' % op["name"] for op in operations] + [")", "", "",
             "class Operations:",
             '    """The operations, each a method of its name; quenwick.Quenwick runs them."""', "",
             "    def _run(self, method: str, params: List[Any], left: Optional[str] = None,",
             "             timeout: Optional[float] = None, progress: Optional[Progress] = None) -> Any:",
             "        raise NotImplementedError", ""]
    methods = [python_method(op, descriptions[op["name"]], table_of_reasons) for op in operations]
    return "\n".join(lines) + "\n" + "\n".join(methods)


def main():
    source, markdown_out, include_out = sys.argv[1:4]
    python_out = sys.argv[4] if len(sys.argv) > 4 else None
    operations = table(source)
    headers = header_lines(source)
    c_lines = read(os.path.join(source, "include/quenwick.h")).splitlines()
    reasons = reasons_table(source)
    check_c_header(reasons, c_lines)
    page = ["# Operations",
            "",
            "Every operation of the library, in the order of the table (`src/abi/operations.inc`),",
            "from which this page is made (`scripts/operation-reference.py`; a test fails when the",
            "page differs from what the table makes, and `make reference` writes it anew).",
            "Each entry names the header that declares the operation and the file that defines it.",
            "`quenwick-run --help OPERATION` prints an entry. Over JSON-RPC (`quenwick-run --serve`)",
            "parameters go by position or by name; texts are strings, numbers whole numbers, truth",
            "values `true` or `false`, windows whole numbers (0 for none).",
            "",
            "Texts are UTF-16 inside: every count and position (a length, `CharacterAt`'s n, a",
            "line's place) is in UTF-16 units, so a character outside the Basic Multilingual",
            "Plane counts 2; the operations that move, repeat or drop characters keep such a",
            "pair whole. Over JSON-RPC a half of a pair that an operation gives alone comes back",
            "as its `\\uXXXX` escape, the same unit; a text given holding U+0000 is refused",
            "(-32602, naming the parameter), since an operation's texts end at a NUL. The",
            "server's bounds: a request line of at most 16 MiB, its line end (LF or CR LF) not",
            "counted (a longer one gets -32600 and what follows is read as usual); at most 512",
            "arrays and objects nested, the line's own value counted (deeper gets -32600, or",
            "-32602 when it is in `params`, and is never built).",
            "",
            "A text for the client (a parameter of kind \"text for the client\": a message, a",
            "room's name, a keyword) and a screen name go to the client in its ANSI code page, so",
            "each must be carried by it exactly (no look-alike in a character's place), and a",
            "screen name must not be empty. Otherwise the call is refused before anything reaches",
            "the client: over JSON-RPC -32602 with `parameter`, `reason`, `character` (U+XXXX)",
            "and `position` (counted in characters from 1); through the DLL the last error",
            "`ERROR_INVALID_PARAMETER` (87), with `QuenwickLastOutcome` saying the same;",
            "quenwick-run exits 2 with that sentence; the Python client raises `QuenwickError`",
            "with `code` -32602. Mail positions (`OpenMail`'s, `MailSender`'s, ...) and member",
            "positions count from 0, as the client's lists do.",
            "",
            "## Outcomes",
            "",
            "Every operation gives its result, and beside it whether it was done. A result",
            "not done is the operation's empty one (0, false, an empty text, no window), never",
            "a silent \"no\" from a check that could not look; each entry's last lines say which",
            "ways it can end not done. The text, file and form operations are always done. Any",
            "operation called from inside a wait of an operation of the same thread (a window",
            "procedure of the caller's, run while the wait handles messages) is refused at once,",
            "busy, and does nothing. Each interface says so in its own way:",
            "",
            "| not done because | quenwick.dll (`GetLastError`) | quenwick-run | JSON-RPC error | Python |",
            "| --- | --- | --- | --- | --- |",
            ] + ["| %s | `%s` 0x%08X | status 3, `\"code\": %d` | %d | `%s` (`code` %s) |" % (
                r["words"], r["dll"], 0x20000000 + r["number"], r["code"], r["code"], r["exception"], r["constant"])
                for r in reasons] + [
            "",
            "Done, the DLL sets the last error to 0, quenwick-run exits 0 (with `--json`,",
            "`\"done\": true`), the server answers `result` and the Python method returns. Not",
            "done, `QuenwickLastOutcome` gives the reason in words, quenwick-run writes it on",
            "standard error (with `--json`, `\"done\": false`, `\"reason\"`, `\"code\"` and",
            "`\"step\"`), the server's error `data` holds `operation`, `reason`, `step` where",
            "there is one, and `result`, and the Python exception holds the same. A caller bounds",
            "a call with a time limit (`QuenwickSetTimeLimit`, `--timeout SECONDS`, `--serve",
            "--timeout SECONDS`, a method's `timeout=`) and cancels it (`QuenwickCancel` from any",
            "thread, Ctrl+C, `$/cancelRequest`, a KeyboardInterrupt): it ends at its next wait pass",
            "and no later step of it acts.",
            ""]
    block = None
    rows = []
    descriptions = {}
    faults = []
    for op in operations:
        check_home(source, op, headers)
        if op["block"] != block:
            block = op["block"]
            page += ["## " + block, ""]
        description = describe(op["name"], op["call"], headers, c_lines)
        descriptions[op["name"]] = description
        faults += description_faults(op, description)
        text = entry(op, description, c_lines, home_of(source, op["call"], headers), reasons)
        page.append(text)
        rows.append("QW_REFERENCE(%s,\n             %s,\n             %s)" % (
            c_string(op["name"]), c_string(description), c_string(text)))
    if faults:
        sys.exit("The operations' descriptions promise what they do not give (each is read "
                 "as the DLL's, the runner's, the server's and the Python method's):\n  "
                 + "\n  ".join(faults))
    with open(markdown_out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(page).rstrip("\n") + "\n")
    with open(include_out, "w", encoding="utf-8", newline="\n") as f:
        f.write("/* Made by scripts/operation-reference.py from src/abi/operations.inc: */\n")
        f.write("/* QW_REFERENCE(name, one-line description, the reference entry) */\n")
        f.write("\n".join(rows) + "\n")
    if python_out:
        with open(python_out, "w", encoding="utf-8", newline="\n") as f:
            f.write(python_module(source, operations, descriptions, reasons))


if __name__ == "__main__":
    main()

// help.cpp — the runner's help, and an entry of the reference as plain text for a console.
#include "help.h"

#include "abi/catalog.h"
#include "abi/runner.h"

#include <algorithm>
#include <sstream>
#include <vector>

namespace quenwick::abi {

const char* const kHelp =
    "quenwick-run runs one operation of the Quenwick library (the client-automation\n"
    "operations beside quenwick.exe) from a command line or a batch file, and prints its\n"
    "result; or, with --serve, gives every operation over JSON-RPC 2.0.\n"
    "\n"
    "usage: quenwick-run [--json] [--timeout SECONDS] OPERATION [ARG...]\n"
    "       quenwick-run --list | --help [OPERATION] | --version   (-h, /? and help: --help)\n"
    "       quenwick-run --serve [--timeout SECONDS]\n"
    "       quenwick-run --watch [--timeout SECONDS] [KIND...]\n"
    "\n"
    "options (before the operation, in any order):\n"
    "  --json               print the result, or why it was not done, as one JSON object\n"
    "                       (usage errors too)\n"
    "  --timeout SECONDS    give up on the operation once SECONDS have passed (a number,\n"
    "                       0.5 for half a second; 0: no limit); with --serve, every call's\n"
    "  --trace FILE         append a trace of what the operations do to FILE (UTF-8, a\n"
    "                       line each: each call and its arguments, every message sent to\n"
    "                       the client and its answer, every wait, the outcome), to send\n"
    "                       when something goes wrong; QUENWICK_TRACE=FILE does the same\n"
    "  --list               list every operation with its parameters and result\n"
    "  --help [OPERATION]   this text, or the operation's entry of the reference (what it\n"
    "                       does, gives, and the outcomes it can end with), as plain\n"
    "                       text; with --markdown as the reference's Markdown, with\n"
    "                       --json as a JSON object holding it\n"
    "  --serve              JSON-RPC 2.0 on standard input and output, one object a line\n"
    "  --watch [KIND...]    the client's events as they happen, one JSON object a line,\n"
    "                       until Ctrl+C or --timeout: im (each instant message), chat\n"
    "                       (each line said in the open room), window (a window of the\n"
    "                       client's opened, closed or recaptioned), client (started,\n"
    "                       ended, hung, answering); every kind when none is named\n"
    "  --version            the version\n"
    "\n"
    "arguments: numbers in decimal, truth values true/false/1/0, windows in decimal or 0x\n"
    "hex, texts as they stand (quote a text with spaces). Results are printed as UTF-8.\n"
    "\n"
    "examples:\n"
    "  quenwick-run ReverseText stressed\n"
    "  quenwick-run --json --timeout 30 SendInstantMessage Bob \"Back soon.\"\n"
    "  quenwick-run --help ReplaceText\n"
    "  quenwick-run --watch im chat\n"
    "\n"
    "exit status: 0 done; 2 a command line it cannot run (a text the client cannot carry\n"
    "among them); 3 not done, with the reason on standard error, one of:\n"
#define QW_REASON(name, number, dll, code, message, constant, exception, words, sentence) "  " words "\n"
#include "host/reasons.inc"
#undef QW_REASON
    "Ctrl+C or Ctrl+Break cancels an operation under way: no later step of it acts.\n";


namespace {

// A line of the Markdown with its marks gone: code spans' backticks, strong and
// emphasised text's asterisks, a link's brackets (its text kept), the escapes.
std::string Unmarked(const std::string& line) {
    std::string plain;
    bool inCode = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '`') {
            inCode = !inCode;
            continue;
        }
        if (!inCode) {
            if (c == '*' || (c == '_' && i + 1 < line.size() && line[i + 1] == '_')) {
                if (c == '_') ++i;
                if (i + 1 < line.size() && line[i + 1] == '*') ++i;
                continue;
            }
            if (c == '\\' && i + 1 < line.size() && std::string("\\`*_|[]#").find(line[i + 1]) != std::string::npos) {
                plain += line[++i];
                continue;
            }
        }
        plain += c;
    }
    return plain;
}

// A table's cells, each unmarked and trimmed; none for the row that rules it.
std::vector<std::string> Cells(const std::string& row) {
    std::vector<std::string> cells;
    std::string cell;
    bool inCode = false;
    for (std::size_t i = 1; i < row.size(); ++i) {
        const char c = row[i];
        if (c == '`') inCode = !inCode;
        if (c == '\\' && i + 1 < row.size() && row[i + 1] == '|') {
            cell += "\\|";
            ++i;
            continue;
        }
        if (c == '|' && !inCode) {
            const std::size_t first = cell.find_first_not_of(' ');
            const std::size_t last = cell.find_last_not_of(' ');
            cells.push_back(first == std::string::npos ? "" : Unmarked(cell.substr(first, last - first + 1)));
            cell.clear();
            continue;
        }
        cell += c;
    }
    return cells;
}

bool IsRule(const std::vector<std::string>& cells) {
    return !cells.empty() && std::all_of(cells.begin(), cells.end(), [](const std::string& cell) {
        return !cell.empty() && cell.find_first_not_of("-: ") == std::string::npos;
    });
}

// A table's rows as aligned columns, two spaces apart.
void PutTable(const std::vector<std::vector<std::string>>& rows, std::string& out) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        if (widths.size() < row.size()) widths.resize(row.size(), 0);
        for (std::size_t i = 0; i < row.size(); ++i) widths[i] = std::max(widths[i], row[i].size());
    }
    for (const auto& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i) {
            line += row[i];
            if (i + 1 < row.size()) line += std::string(widths[i] - row[i].size() + 2, ' ');
        }
        out += line + "\n";
    }
}

}  // namespace

std::string PlainText(const std::string& markdown) {
    std::string out;
    std::vector<std::vector<std::string>> table;
    std::istringstream lines(markdown);
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line[0] == '|') {
            std::vector<std::string> cells = Cells(line);
            if (!IsRule(cells)) table.push_back(std::move(cells));
            continue;
        }
        if (!table.empty()) {
            PutTable(table, out);
            table.clear();
        }
        if (line.rfind('#', 0) == 0) {
            // A heading: its words, underlined.
            const std::string words = Unmarked(line.substr(line.find_first_not_of('#') == std::string::npos
                                                               ? line.size()
                                                               : line.find_first_not_of("# ")));
            out += words + "\n" + std::string(words.size(), '=') + "\n";
            continue;
        }
        out += Unmarked(line) + "\n";
    }
    if (!table.empty()) PutTable(table, out);
    return out;
}

namespace {

// How many single-character edits make one name the other, case ignored.
std::size_t EditDistance(const std::string& a, const std::string& b) {
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

}  // namespace

// The operations whose names are nearest a name not in the table: the same but for
// case, or a few edits away (at most a third of its length); the nearest first, three
// at most. Chosen here as argparse and the shells suggest: a nearest miss, never a guess.
std::vector<std::string> NearestNames(const std::string& name) {
    std::vector<std::pair<std::size_t, std::string>> nearest;
    const std::size_t most = std::max<std::size_t>(2, name.size() / 3);
    for (const Operation& operation : Operations()) {
        const std::size_t distance = EditDistance(name, operation.name);
        if (distance <= most) nearest.emplace_back(distance, operation.name);
    }
    std::stable_sort(nearest.begin(), nearest.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::string> names;
    for (std::size_t i = 0; i < nearest.size() && i < 3; ++i) names.push_back(nearest[i].second);
    return names;
}

}  // namespace quenwick::abi

// Every operation called with no client running, through the runner's own call of its
// export: each ends as its entry of the reference says (the entry's outcome line is made
// from rules of the reference's script, so this holds those rules to the code).
#include "abi/catalog.h"
#include "abi/runner.h"
#include "base/unicode.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The reference's words for each reason, and the code the runner's --json gives it.
const std::map<std::string, int>& CodesByWords() {
    static const std::map<std::string, int> codes = {
#define QW_REASON(name, number, dll, code, message, constant, exception, words, sentence) {words, code},
#include "host/reasons.inc"
#undef QW_REASON
    };
    return codes;
}

// The entry's outcome line: "always done", or the codes of the reasons it lists.
struct Promised {
    bool alwaysDone = false;
    std::set<int> codes;
};

Promised OutcomesOf(const std::string& entry) {
    Promised promised;
    const std::size_t at = entry.find("- Outcomes: ");
    if (at == std::string::npos) return promised;
    const std::string line = entry.substr(at, entry.find('\n', at) - at);
    promised.alwaysDone = line == "- Outcomes: always done.";
    for (const auto& [words, code] : CodesByWords()) {
        if (line.find(words) != std::string::npos) promised.codes.insert(code);
    }
    return promised;
}

// An argument of each kind that asks nothing of the machine: no such file or folder, no
// window (0), a screen name.
std::wstring ArgumentFor(quenwick::abi::Kind kind) {
    using quenwick::abi::Kind;
    switch (kind) {
        case Kind::QwNumber: return L"0";
        case Kind::QwTruth: return L"false";
        case Kind::QwWindow: return L"0";
        case Kind::QwName: return L"Bob";
        case Kind::QwSent:
        case Kind::QwRef: return L"x";
        case Kind::QwText: return L"C:\\no\\such\\folder\\x";
    }
    return L"";
}

int CodeIn(const std::string& json) {
    const std::size_t at = json.find("\"code\":");
    return at == std::string::npos ? 0 : std::stoi(json.substr(at + 7));
}

}  // namespace

TEST(ReferenceOutcomes, EveryOperationWithNoClientEndsAsItsEntrySays) {
    int checked = 0;
    for (const quenwick::abi::Operation& operation : quenwick::abi::Operations()) {
        const std::string name = operation.name;
        if (name == "PressAltSS") continue;  // it types into whatever has the focus
        SCOPED_TRACE(name);
        const Promised promised = OutcomesOf(quenwick::abi::OperationReference(name));
        ASSERT_TRUE(promised.alwaysDone || !promised.codes.empty()) << "the entry has no outcome line";
        std::vector<std::wstring> words = {L"--json", quenwick::FromUtf8(name)};
        for (const auto& parameter : operation.parameters) words.push_back(ArgumentFor(parameter.kind));
        std::string out, err;
        const int status = quenwick::abi::RunCommandLine(words, out, err);
        ASSERT_NE(status, 2) << out << err;
        const bool done = out.find("\"done\":true") != std::string::npos;
        if (promised.alwaysDone) {
            EXPECT_TRUE(done) << out;
        } else if (!done) {
            EXPECT_EQ(promised.codes.count(CodeIn(out)), 1u) << out;
        }
        // An operation that needs the client says so when there is none (or, given no
        // window, that there is none of that).
        if (promised.codes.count(-32001)) {
            EXPECT_FALSE(done) << out;
            bool windowGiven = false;
            for (const auto& parameter : operation.parameters) {
                windowGiven |= parameter.kind == quenwick::abi::Kind::QwWindow && std::string(parameter.name) != "progressForm";
            }
            const int code = CodeIn(out);
            EXPECT_TRUE(code == -32001 || (windowGiven && code == -32003)) << out;
        }
        ++checked;
    }
    EXPECT_GT(checked, 140);
}

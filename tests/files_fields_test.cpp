// The field reader of the list files, and the media command texts.
#include "detail.h"

#include <gtest/gtest.h>

using namespace quenwick;
using namespace quenwick::files_internal;

namespace {

struct FieldCase {
    const wchar_t* text;
    std::vector<std::wstring> fields;
};

const FieldCase kFieldCases[] = {
    // Line ends and commas
    {L"", {}},
    {L"a", {L"a"}},
    {L"a\r\nb\r\n", {L"a", L"b"}},
    {L"a\rb\nc", {L"a", L"b", L"c"}},
    {L"a,b\r\nc", {L"a", L"b", L"c"}},
    {L"a,", {L"a", L""}},
    {L"a,\r\n", {L"a", L""}},
    {L",,", {L"", L"", L""}},
    // Blank lines are empty fields; a final line end adds none
    {L"\r\n", {L""}},
    {L"a\r\n\r\nb\r\n", {L"a", L"", L"b"}},
    {L"a\r\n\r\n", {L"a", L""}},
    // Spaces: skipped at the start only; tabs kept
    {L"   a", {L"a"}},
    {L"a  ,  b  \r\n", {L"a  ", L"b  "}},
    {L"   \r\nb", {L"", L"b"}},
    {L"\ta\t,b", {L"\ta\t", L"b"}},
    // Quotes
    {L"\"a,b\"", {L"a,b"}},
    {L"  \"quoted\"\r\nnext", {L"quoted", L"next"}},
    {L"\"\"", {L""}},
    {L"\"a\" b,c", {L"a b", L"c"}},
    {L"\"a\"\"b\"", {L"a\"b\""}},
    {L"x\"y\",z", {L"x\"y\"", L"z"}},
    {L"\"open, never closed\r\nb\r\n", {L"open, never closed", L"b"}},
    {L"\"", {L""}},
};

TEST(ReadFields, SplitsListFileTextIntoItems) {
    for (const FieldCase& c : kFieldCases) {
        EXPECT_EQ(ReadFields(c.text), c.fields) << ::testing::PrintToString(std::wstring(c.text));
    }
}

TEST(MediaCommand, QuotesThePathAndRefusesOneHoldingAQuote) {
    EXPECT_EQ(MediaCommand("play", L"C:\\My Music\\a b.wav"), "play \"C:\\My Music\\a b.wav\"");
    EXPECT_EQ(MediaCommand("stop", L"x.mid"), "stop \"x.mid\"");
    EXPECT_EQ(MediaCommand("play", L"C:\\a.wav\" wait"), std::nullopt);
    // The fullwidth quotation mark is not in the code page (best fit would have made it
    // a plain double quote): such a path is refused.
    EXPECT_EQ(MediaCommand("play", L"C:\\a\xFF02.wav"), std::nullopt);
}

}  // namespace

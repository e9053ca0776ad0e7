// form1_ids.h — the control identifiers of the responder's window, which the desk
// commands of the simulated client use to act on it as a user would.
#pragma once

namespace quenwick {

constexpr int kText1Id = 101;     // the away message
constexpr int kText2Id = 102;     // the ignore box
constexpr int kText3Id = 103;     // the ignore message
constexpr int kList1Id = 104;     // the log
constexpr int kCommand1Id = 105;  // Start
constexpr int kCommand2Id = 106;  // Stop
constexpr int kLabel4Id = 107;
constexpr int kLabel5Id = 108;
constexpr const char* kForm1Class = "QuenwickForm1";
constexpr const wchar_t* kForm1Caption = L"Quenwick - By: Velloran";
// The window a log line's message is read in: its class, and its caption before the
// sender's name.
constexpr const wchar_t* kMessageWindowClass = L"QuenwickMessage";
constexpr const wchar_t* kMessageWindowCaption = L"Message from ";
constexpr int kMessageTextId = 1;  // its text

}  // namespace quenwick

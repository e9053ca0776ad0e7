// mailbox_family.h — the mailbox family's state and windows, shared by its two files:
// mailbox.cpp (the windows and their lists) and mailbox_commands.cpp (its commands).
#pragma once
#include "mail.h"

namespace hostsim {
namespace mailbox_family {

struct TreeItem {
    std::wstring text;  // date<TAB>sender<TAB>subject, or whatever a test put there
    unsigned id;        // which mail it is, whatever its position
};

struct Tree {
    std::vector<TreeItem> items;
    int selected = -1;
    std::map<int, int> grow;  // position -> characters its text gains at its next LB_GETTEXT
};

// A delete the client has yet to carry out: the mail leaves its list once the lists
// have answered `after` more messages.
struct PendingDelete {
    HWND tree;
    unsigned id;
    int after;
};

struct MailboxState {
    HWND mailbox = nullptr;
    HWND saved = nullptr;
    std::vector<HWND> pageTrees;  // the mailbox's lists, page 1 first
    HWND savedTree = nullptr;
    std::map<HWND, Tree> trees;
    struct DeleteIcon {
        WNDPROC base;  // the icon's own procedure
        HWND tree;     // the list whose selection it deletes
    };
    std::map<HWND, DeleteIcon> deleteIcons;
    std::vector<PendingDelete> pending;
    int deleteLate = 0;
    long messages = 0;  // answered by the lists and delete icons since last asked
    unsigned nextId = 1;
};

MailboxState& M();

// The tabbed mailbox with its pages and icons, and Incoming/Saved Mail with its icons.
void OpenMailbox(int pages, int icons);
void OpenSavedMailWindow(int icons);
void RegisterMailboxCommands();

}  // namespace mailbox_family
}  // namespace hostsim

// mail.h — the client's mail: the mailbox windows and their lists, writing, sending and
// forwarding mail, the mail error window with the screen-name check, and clean-up of
// the mail lists.
#pragma once
#include "host/host.h"

#include <cstdint>
#include <string>

namespace quenwick {

// ---- Mailbox windows and mail lists ------------------------------------------------
// The tabbed mailbox is the first "AOL Child" whose "_AOL_TabControl" holds an
// "_AOL_TabPage"; pages 1 to 3 each hold a mail list ("_AOL_Tree"). The "Incoming/Saved
// Mail" window holds one. Mail positions count from 0; an item reads "date<TAB>sender
// <TAB>subject". A missing window, page or list counts as an empty list.
Result<HWND> FindMailbox();  // the mailbox window, or none (not done only without the client)
// The counts, the openers, the deleters, the readers and the copiers of the four lists.
// Not done without the client, when the list's window (or the page, the list) is not
// open (a count then is 0 and a text ""), when the position is not in the list, or when
// the client did not answer or take a step.
Result<int> MailCount();                         // mails in the mailbox's page 1 list
Result<int> MailCountPage2();                    // mails in page 2's list
Result<int> MailCountPage3();                    // mails in page 3's list
Result<int> SavedMailCount();                    // mails in the Incoming/Saved Mail list
Outcome OpenMail(std::int32_t position);         // selects the mail and posts Enter to page 1's list
Outcome OpenMailPage2(std::int32_t position);    // the same in page 2's list
Outcome OpenMailPage3(std::int32_t position);    // the same in page 3's list
Outcome OpenSavedMail(std::int32_t position);    // the same in the Incoming/Saved Mail list
Outcome DeleteMail(std::int32_t position);       // selects it in page 1 and clicks the 7th icon
Outcome DeleteSavedMail(std::int32_t position);  // selects it and clicks that window's 4th icon
Result<std::wstring> MailSender(std::int32_t position);       // page 1 mail's sender
Result<std::wstring> SavedMailSender(std::int32_t position);  // the same, Incoming/Saved Mail
Result<std::wstring> MailSubject(std::int32_t position);      // page 1 mail's subject
Result<std::wstring> SavedMailSubject(std::int32_t position); // the same, Incoming/Saved Mail
Outcome ListMail(HWND listBox);                  // appends "1)   subject" ... for page 1's mails
Outcome ListMailPage2(HWND listBox);             // the same for page 2
Outcome ListMailPage3(HWND listBox);             // the same for page 3
Outcome ListSavedMail(HWND listBox);             // the same for the Incoming/Saved Mail list
// The entries ListMail and its kin would add, as a list: whole, or not done with none.
Result<std::vector<std::wstring>> MailList();         // page 1's "1)   subject" entries, in order
Result<std::vector<std::wstring>> MailListPage2();    // the same for page 2
Result<std::vector<std::wstring>> MailListPage3();    // the same for page 3
Result<std::vector<std::wstring>> SavedMailList();    // the same for the Incoming/Saved Mail list
// The columns of an item's text: the sender lies between the first and the second tab
// ("" with fewer than two tabs), the subject is all after the second tab (the whole
// text with fewer than two).
std::wstring MailItemSender(const std::wstring& item);
std::wstring MailItemSubject(const std::wstring& item);


// ---- Writing, sending and forwarding mail --------------------------------------------
// Opens Write Mail from the toolbar, waits until it is ready, fills in recipients,
// subject and message and presses its send icon, then waits (60 s at most) for the
// client to send it (its window gone) or to refuse it with a mail error window (then it
// is refused, in that window's words, and both windows are closed, the mail thrown
// away). Only the window its click opens is written into; a field the client does not
// take ends it there (no later field, no press), and the mail is thrown away.
Outcome SendMail(const std::wstring& recipients, const std::wstring& subject,
                 const std::wstring& message);
// Forwards the open mail to the recipients with the message, the subject marked
// "Nuxley - " when asked; presses send about once a second (at most 30 times) until the
// forward window goes (then closes the open mail) or a mail error window shows (then it
// is refused, in that window's words: the error window and the forward are closed, the
// open mail stays). A step the client does not take ends it there, the forward thrown
// away.
Outcome ForwardMail(const std::wstring& recipients, const std::wstring& message, bool markSubject);
// The first "AOL Child" with an "_AOL_Static" "Send Now"; or none.
Result<HWND> FindComposeWindow();
// The first one with one "RICHCNTL" and no combo or font box; or none.
Result<HWND> FindOpenMail();
// Closes compose windows and open mails until none is left; not done when the caller
// stops first, or the client goes or hangs.
Outcome CloseMailWindows();

// ---- The mail error window and the screen-name check ----------------------------------
// Of the mail error window (not done with none, or when its text did not answer):
Result<std::int32_t> MailErrorNameCount();           // the number of names: its text's lines less 2
Result<std::wstring> MailErrorName(std::int32_t n);  // the n-th rejected name (not done for n outside the list)
// Writes a check mail to "*" and the screen name, reads the error window that came for
// it, throws the mail away; true when the error window does not list the name (spaces
// and case ignored). Not done when the check could not be made (the client did not take
// the mail or answer the read): the windows it opened are closed on that path as well.
Result<bool> ScreenNameExists(const std::wstring& screenName);

// ---- Clean-up of the mail lists -------------------------------------------------------
// Walks over the list, deleting as they go; before each click they check that the mail
// selected is still the one that matched, and they stop once the caller stops (the
// program closing among them): not done then, as without the mailbox or its list.
Outcome DeleteMailFrom(const std::wstring& screenName);     // page 1's mails from the name (any case)
Outcome DeleteMailNotFrom(const std::wstring& screenName);  // page 1's others, up to an empty sender
// Page 1's repeated mails (same sender and subject, case counts), keeping the first.
// With `progress`, the form's caption shows the pair being compared; the caption it had
// is always put back.
Outcome DeleteDuplicateMail(HWND progressForm, bool progress);
Outcome DeleteDuplicateSavedMail(HWND progressForm, bool progress);  // the same, Incoming/Saved Mail


}  // namespace quenwick

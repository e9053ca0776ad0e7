// mail_bench.cpp — the mail lists against hostsim.exe in a process of its own: copying a
// 1,000-mail list into the program's list box, and the repeated-mail search over 200
// mails with 20 repeats. Each prints its time and the messages the client's lists and
// delete icon answered per mail.
#include "mail_bench.h"

#include "host/host.h"
#include "mail/mail.h"
#include "support/program.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

double Seconds() {
    LARGE_INTEGER now, frequency;
    ::QueryPerformanceCounter(&now);
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(now.QuadPart) / static_cast<double>(frequency.QuadPart);
}

long Messages(testprogram::Program& client) {
    const auto reply = client.Command("mail-messages");
    return reply.empty() ? 0 : std::atol(reply[0].c_str());
}

// Every item of the mailbox's first page read once with plain calls: the count, then the
// length and the text of each (the floor any list operation stands on).
void PlainRead(int mails) {
    HWND mailbox = nullptr;
    HWND mdi = quenwick::ClientMdi();
    for (HWND child = ::FindWindowExA(mdi, nullptr, "AOL Child", nullptr); child && !mailbox;
         child = ::FindWindowExA(mdi, child, "AOL Child", nullptr)) {
        if (::FindWindowExA(child, nullptr, "_AOL_TabControl", nullptr)) mailbox = child;
    }
    HWND tabs = ::FindWindowExA(mailbox, nullptr, "_AOL_TabControl", nullptr);
    HWND page = ::FindWindowExA(tabs, nullptr, "_AOL_TabPage", nullptr);
    HWND list = ::FindWindowExA(page, nullptr, "_AOL_Tree", nullptr);
    const LRESULT count = ::SendMessageW(list, LB_GETCOUNT, 0, 0);
    std::vector<wchar_t> buffer(4096);
    for (LRESULT k = 0; k < count && k < mails; ++k) {
        const LRESULT n = ::SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(k), 0);
        if (n < 0 || static_cast<std::size_t>(n) >= buffer.size()) continue;
        ::SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(buffer.data()));
    }
}

struct Measured {
    double seconds;
    double perMail;
};

// Fills page 1 (`fill` is the mail-fill arguments), then times `run` and counts the
// messages the lists answered, per mail.
template <typename Run>
Measured Measure(testprogram::Program& client, int mails, const std::string& fill, Run run) {
    client.Ok("reset");
    client.Ok("mailbox");
    client.Ok("mail-fill page1 " + fill);
    Messages(client);
    const double t0 = Seconds();
    run();
    const double seconds = Seconds() - t0;
    return {seconds, static_cast<double>(Messages(client)) / mails};
}

}  // namespace

std::vector<MailBenchRow> MeasureMail() {
    std::vector<MailBenchRow> rows;
    testprogram::Program client;
    if (!client.StartClient()) return rows;
    HWND list = ::CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND form = ::CreateWindowExA(0, "STATIC", "Form1", WS_POPUP, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);

    struct Case {
        const char* what;
        int mails;
        const char* fill;
        std::function<void()> run;
    };
    const Case cases[] = {
        {"ListMail, 1,000 mails", 1000, "1000", [&] { quenwick::ListMail(list).Ignore(); }},
        {"DeleteMailFrom, 100 of 1,000 mails", 1000, "1000 10",
         [&] { quenwick::DeleteMailFrom(L"Member3").Ignore(); }},
        {"DeleteDuplicateMail, 200 mails, 20 repeats", 200, "200 180",
         [&] { quenwick::DeleteDuplicateMail(form, true).Ignore(); }},
        {"DeleteDuplicateMail, 1,000 mails, 100 repeats", 1000, "1000 900",
         [&] { quenwick::DeleteDuplicateMail(form, true).Ignore(); }},
    };
    for (const Case& c : cases) {
        const Measured floor = Measure(client, c.mails, c.fill, [&] { PlainRead(c.mails); });
        const Measured op = Measure(client, c.mails, c.fill, c.run);
        rows.push_back({std::string(c.what) + " across processes", op.seconds, op.perMail,
                        floor.seconds, floor.perMail});
    }

    ::DestroyWindow(form);
    ::DestroyWindow(list);
    client.Quit();
    return rows;
}

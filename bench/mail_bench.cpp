// mail_bench.cpp — the mail lists against hostsim.exe in a process of its own: copying a
// 1,000-mail list into the program's list box, and the repeated-mail search over 200
// mails with 20 repeats. Each prints its time and the messages the client's lists and
// delete icon answered per mail.
#include "bench/mail_bench.h"

#include "mail/mail.h"
#include "tests/program.h"

#include <cstdio>
#include <cstdlib>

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

}  // namespace

std::vector<MailBenchRow> MeasureMail() {
    std::vector<MailBenchRow> rows;
    testprogram::Program client;
    if (!client.StartClient()) return rows;
    HWND list = ::CreateWindowExA(0, "LISTBOX", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND form = ::CreateWindowExA(0, "STATIC", "Form1", WS_POPUP, 0, 0, 100, 100, nullptr,
                                  nullptr, nullptr, nullptr);

    client.Ok("mailbox");
    client.Ok("mail-fill page1 1000");
    Messages(client);
    double t0 = Seconds();
    quenwick::ListMail(list);
    double seconds = Seconds() - t0;
    rows.push_back({"ListMail, 1,000 mails across processes", seconds,
                    static_cast<double>(Messages(client)) / 1000.0});

    client.Ok("reset");
    client.Ok("mailbox");
    client.Ok("mail-fill page1 200 180");  // mails 180 to 199 repeat 0 to 19
    Messages(client);
    t0 = Seconds();
    quenwick::DeleteDuplicateMail(form, true);
    seconds = Seconds() - t0;
    rows.push_back({"DeleteDuplicateMail, 200 mails, 20 repeats, across processes", seconds,
                    static_cast<double>(Messages(client)) / 200.0});

    ::DestroyWindow(form);
    ::DestroyWindow(list);
    client.Quit();
    return rows;
}

// mail_rows.cpp — the mail lists' measurements (mail_bench.cpp) as rows of the table.
#include "bench/bench.h"
#include "bench/mail_bench.h"

namespace {

QUENWICK_BENCH(60, "mail", [](bench::Table& table) {
    for (const MailBenchRow& row : MeasureMail()) {
        table.AddText(row.what, bench::Format("%.2f s", row.seconds),
                      "messages to the client a mail", bench::Format("%.1f", row.messagesPerMail), -1);
    }
});

}  // namespace

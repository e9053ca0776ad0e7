// mail_rows.cpp — the mail lists' measurements (mail_bench.cpp) as rows of the table.
#include "bench.h"
#include "mail_bench.h"

namespace {

QUENWICK_BENCH(60, "mail", [](bench::Table& table) {
    for (const MailBenchRow& row : MeasureMail()) {
        // The ratio compares messages per mail, not times, and is -1 when the floor counted no
        // messages. If MeasureMail returns no rows, nothing is added to the table.
        table.AddText(row.what + ": time, messages to the client a mail",
                      bench::Format("%.2f s", row.seconds) + ", " + bench::Format("%.2f", row.messagesPerMail),
                      "every mail read once with plain calls",
                      bench::Format("%.2f s", row.floorSeconds) + ", " +
                          bench::Format("%.2f", row.floorMessagesPerMail),
                      row.floorMessagesPerMail > 0 ? row.messagesPerMail / row.floorMessagesPerMail : -1);
    }
});

}  // namespace

// mail_bench.h — the mail lists' measurements.
#pragma once
#include <string>
#include <vector>

struct MailBenchRow {
    std::string what;
    double seconds;
    double messagesPerMail;  // answered by the client's mail lists and delete icon
};

std::vector<MailBenchRow> MeasureMail();

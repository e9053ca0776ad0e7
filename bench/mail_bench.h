// mail_bench.h — the mail lists' measurements.
#pragma once
#include <string>
#include <vector>

// One operation's time and the messages the client's mail lists and delete icon answered
// per mail, beside the same mails read once each with plain calls (the floor).
struct MailBenchRow {
    std::string what;
    double seconds;
    double messagesPerMail;
    double floorSeconds;
    double floorMessagesPerMail;
};

std::vector<MailBenchRow> MeasureMail();

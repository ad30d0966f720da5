/*
 * Keeps only the last sent lines and their time; a repeat counts only for exactly equal lines
 * within kRepeatSeconds.
 */
#include "message/SendRecord.h"

#include <cstdio>

void SendRecord::noteSent(const std::vector<std::string>& lines, std::time_t when) {
    sent_ = true;
    lines_ = lines;
    when_ = when;
}

bool SendRecord::sentRecently(const std::vector<std::string>& lines, std::time_t now,
                              std::time_t& when) const {
    // Any difference in a line, or in the number of lines, means a different message.
    if (!sent_ || lines != lines_) return false;
    // A clock set back counts as soon after, not as long ago.
    if (now - when_ >= kRepeatSeconds) return false;
    when = when_;
    return true;
}

std::string SendRecord::againQuestion(std::time_t when) {
    std::tm t{};
    char text[80] = "This message was sent before. Send it again?";
    // If gmtime_r fails, the question keeps its wording without a time.
    if (gmtime_r(&when, &t))
        std::snprintf(text, sizeof text, "This message was sent at %02d:%02d:%02d. Send it again?",
                      t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

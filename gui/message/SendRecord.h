#pragma once
// The last message a Comm page sent, and when: a second Send of the same
// message soon after is asked about first, since a receiver that gets a
// bulletin twice may take the second for a correction.

#include <ctime>
#include <string>
#include <vector>

class SendRecord {
public:
    // How long after a transmission the same message counts as just sent
    // (s).
    static constexpr std::time_t kRepeatSeconds = 600;

    // The lines went out whole at `when` (s since 1970).
    void noteSent(const std::vector<std::string>& lines, std::time_t when);
    // The same lines went out less than kRepeatSeconds before now (and not
    // after it): true, with the time they went out.
    bool sentRecently(const std::vector<std::string>& lines, std::time_t now,
                      std::time_t& when) const;

    // "This message was sent at 19:35:56. Send it again?" with the UTC
    // time of the earlier transmission.
    static std::string againQuestion(std::time_t when);

private:
    bool sent_ = false;
    std::vector<std::string> lines_;
    std::time_t when_ = 0;
};

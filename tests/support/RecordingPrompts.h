#pragma once
// Prompts that record everything said and asked, for the tests that read
// the decisions of a document (or of the configuration search) without any
// widget.

#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "doc/DocPrompts.h"

// Records everything said and asked; the answers are given in turn (none
// left: Cancel).
class RecordingPrompts : public DocPrompts {
public:
    struct Said {
        std::string kind;   // "tell", "ask", "ask/cancel" or "notice"
        std::string text;
        bool operator==(const Said&) const = default;
    };

    void tell(const std::string& text) override { said.push_back({"tell", text}); }
    int ask(const std::string& question, bool cancellable) override
    {
        said.push_back({cancellable ? "ask/cancel" : "ask", question});
        if (answers.empty()) return Cancel;
        const int answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void whileShowing(const std::string& notice, const std::function<void()>& work) override
    {
        said.push_back({"notice", notice});
        work();
    }

    std::vector<Said> said;
    std::deque<int> answers;
};

inline std::ostream& operator<<(std::ostream& out, const RecordingPrompts::Said& s)
{
    return out << s.kind << ": " << s.text;
}


#pragma once

#include <fstream>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

inline std::string fixturePath(const std::string& name)
{
    return std::string(TRESK_SOURCE_DIR) + "/tests/fixtures/input/" + name;
}

// A whole fixture file as text.
inline std::string fixtureText(const std::string& name)
{
    std::ifstream in(fixturePath(name), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A read-only stream buffer that cannot be positioned, as a pipe.
class PipeBuffer : public std::streambuf {
public:
    explicit PipeBuffer(const std::string& text) : text_(text)
    {
        char* b = &text_[0];
        setg(b, b, b + text_.size());
    }

private:
    std::string text_;
};

// A line-record line: prefix (the key-character word), then the words.
inline std::string recordLine(const std::string& prefix, const std::vector<std::string>& words)
{
    std::string line = prefix;
    for (const std::string& w : words)
        line += " " + w;
    return line;
}

// The stream past its first line, as a reader gets it from SoundingFile.
inline std::istream& afterFirstLine(std::istream& in)
{
    std::string first;
    std::getline(in, first);
    return in;
}

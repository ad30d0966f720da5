#pragma once
// Whole files read and written as text.

#include <fstream>
#include <iterator>
#include <string>

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path.c_str(), std::ios::binary | std::ios::trunc);
    out << text;
}

// In the text of a configuration file, the <current> value of the named
// option replaced by value; false when the file has no such option.
inline bool setOptionCurrent(std::string& text, const std::string& name, const std::string& value)
{
    const std::string::size_type at = text.find("<current>", text.find("\"" + name + "\""));
    if (at == std::string::npos) return false;
    const std::string::size_type from = at + std::string("<current>").size();
    text.replace(from, text.find('<', from) - from, value);
    return true;
}

#pragma once

#include <streambuf>
#include <string>
#include <vector>

// A read-only stream buffer that gives the bytes of a prefix first and then
// the rest of another stream buffer: a stream whose first lines were read
// ahead (to tell the file's kind) is read whole again from its start
// without being positioned, so that a pipe or a terminal reads as a file
// does. The other buffer is not owned and must outlive this one; nothing
// is ever written back to it.
class PrefixedInputBuffer : public std::streambuf {
public:
    PrefixedInputBuffer(std::string prefix, std::streambuf* rest);

protected:
    int_type underflow() override;
    std::streamsize xsgetn(char_type* s, std::streamsize n) override;

private:
    std::string prefix_;
    std::streambuf* rest_;
    bool inPrefix_ = true;
    std::vector<char> chunk_;   // bytes of rest_ taken in one read
};

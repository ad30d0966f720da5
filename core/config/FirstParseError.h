#pragma once

#include <string>

#include <xercesc/sax/ErrorHandler.hpp>

// Error handler of the configuration file parser: keeps the first error
// (or fatal error) the parser reports, with its line and column, so that a
// refused file can be told with its reason.  Warnings are ignored.
class FirstParseError : public XERCES_CPP_NAMESPACE::ErrorHandler {
public:
    FirstParseError();
    ~FirstParseError() override;

    void warning(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
    void error(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
    void fatalError(const XERCES_CPP_NAMESPACE::SAXParseException& e) override;
    void resetErrors() override;

    // An error was reported.
    bool any() const { return any_; }
    // "line L, column C: message" of the first error; empty when none.
    std::string text() const;
    // "line L, column C" of the first error; empty when none.
    std::string place() const;

private:
    void keep(const XERCES_CPP_NAMESPACE::SAXParseException& e);

    bool any_ = false;
    unsigned long long line_ = 0;
    unsigned long long column_ = 0;
    std::string message_;
};

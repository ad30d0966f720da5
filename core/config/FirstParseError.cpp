/*
 * Records the first error or fatal error a Xerces parse reports, with its line, column and message
 * as UTF-8 text, and formats them on request. Warnings are discarded, and resetErrors clears the
 * record for a new parse.
 */
#include "config/FirstParseError.h"

#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/TransService.hpp>

XERCES_CPP_NAMESPACE_USE

FirstParseError::FirstParseError() = default;

FirstParseError::~FirstParseError() = default;

void FirstParseError::warning(const SAXParseException&)
{
}

void FirstParseError::error(const SAXParseException& e)
{
    keep(e);
}

void FirstParseError::fatalError(const SAXParseException& e)
{
    keep(e);
}

void FirstParseError::resetErrors()
{
    any_ = false;
    line_ = column_ = 0;
    message_.clear();
}

std::string FirstParseError::place() const
{
    if (!any_) return std::string();
    return "line " + std::to_string(line_) + ", column " + std::to_string(column_);
}

std::string FirstParseError::text() const
{
    if (!any_) return std::string();
    return place() + ": " + message_;
}

void FirstParseError::keep(const SAXParseException& e)
{
    // Later errors are ignored, so text() describes the first one reported since the last reset.
    if (any_) return;
    any_ = true;
    line_ = static_cast<unsigned long long>(e.getLineNumber());
    column_ = static_cast<unsigned long long>(e.getColumnNumber());
    if (const XMLCh* m = e.getMessage()) {
        try {
            TranscodeToStr t(m, "UTF-8");
            message_.assign(reinterpret_cast<const char*>(t.str()), t.length());
        } catch (...) {
            // When transcoding throws, ASCII characters are copied as they are and every other
            // code unit becomes '?'.
            for (const XMLCh* p = m; *p; ++p) message_ += (*p < 0x80) ? static_cast<char>(*p) : '?';
        }
    }
}

#pragma once

#include <string>

#include <xercesc/util/XercesDefs.hpp>

XERCES_CPP_NAMESPACE_BEGIN
class DOMElement;
XERCES_CPP_NAMESPACE_END

// One option of one set of the XML configuration file.  The texts are the
// values as they will be written: numeric values as their "%.6f" texts, bool
// values as "true" / "false".
class RegistryEntry {
public:
    enum Type { Numeric = 0, Bool = 1, Text = 2 };

    Type type = Text;
    XERCES_CPP_NAMESPACE::DOMElement* element = nullptr; // the "option" element (owned by the document)
    std::string setName;
    std::string optionName;
    std::string current;
    std::string defaultText;
    bool immediate = false;
};

#pragma once

#include <xercesc/parsers/XercesDOMParser.hpp>

// The DOM parser of the configuration file. It refuses every entity
// declaration that carries replacement text (internal general and parameter
// entities): such an entity, referenced many times, expands into text of
// any size however few expansions are allowed. The parse then ends with a
// fatal error (getErrorCount() > 0) as soon as the declaration has been
// read, before any expansion. External entities stay declarable; the
// registry's entity resolver makes each of them expand to nothing.
// tresk.xml itself declares no entities.
class ConfigDomParser : public XERCES_CPP_NAMESPACE::XercesDOMParser {
public:
    ConfigDomParser();
    ~ConfigDomParser() override;
    ConfigDomParser(const ConfigDomParser&) = delete;
    ConfigDomParser& operator=(const ConfigDomParser&) = delete;

    void entityDecl(const XERCES_CPP_NAMESPACE::DTDEntityDecl& entityDecl, const bool isPEDecl,
                    const bool isIgnored) override;

    // The parse ended at an entity declaration refused as above.
    bool refusedEntity() const { return refusedEntity_; }

private:
    bool refusedEntity_ = false;
};

#pragma once

#include <xercesc/util/XMLEntityResolver.hpp>

// Entity resolver of the configuration file parser: every external entity
// (external DTD subset, external parsed entity, schema) resolves to an empty
// in-memory input, so the parser never opens a file or a network resource
// on behalf of the document.
class ClosedEntityResolver : public XERCES_CPP_NAMESPACE::XMLEntityResolver {
public:
    ClosedEntityResolver();
    ~ClosedEntityResolver() override;

    XERCES_CPP_NAMESPACE::InputSource* resolveEntity(
        XERCES_CPP_NAMESPACE::XMLResourceIdentifier* resourceIdentifier) override;
};

#include "config/ConfigDomParser.h"

#include <xercesc/framework/XMLErrorCodes.hpp>
#include <xercesc/internal/XMLScanner.hpp>
#include <xercesc/validators/DTD/DTDEntityDecl.hpp>

XERCES_CPP_NAMESPACE_USE

ConfigDomParser::ConfigDomParser() = default;

ConfigDomParser::~ConfigDomParser() = default;

void ConfigDomParser::entityDecl(const DTDEntityDecl& decl, const bool isPEDecl,
                                 const bool isIgnored)
{
    if (decl.isExternal()) {
        XercesDOMParser::entityDecl(decl, isPEDecl, isIgnored);
        return;
    }
    // A fatal error counts as an error and, the scanner stopping at the
    // first fatal one, ends the parse here.
    refusedEntity_ = true;
    getScanner()->emitError(XMLErrs::EntityExpansionLimitExceeded);
}

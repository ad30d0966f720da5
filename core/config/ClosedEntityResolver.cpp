/*
 * Every external entity the parser asks for resolves to a new zero-length memory buffer, whatever
 * identifier it names, so nothing outside the document is read.
 */
#include "config/ClosedEntityResolver.h"

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/util/XMLUniDefs.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>

XERCES_CPP_NAMESPACE_USE

static const XMLByte kEmpty[1] = {0};
static const XMLCh kEmptyId[] = {chLatin_e, chLatin_m, chLatin_p, chLatin_t, chLatin_y, chNull};

ClosedEntityResolver::ClosedEntityResolver() = default;

ClosedEntityResolver::~ClosedEntityResolver() = default;

// The identifier is ignored: each call allocates a fresh source over the shared static buffer,
// read with length zero.
InputSource* ClosedEntityResolver::resolveEntity(XMLResourceIdentifier* /*resourceIdentifier*/)
{
    // The parser adopts the returned source.
    return new MemBufInputSource(kEmpty, 0, kEmptyId, false);
}

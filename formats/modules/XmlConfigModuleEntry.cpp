// The entry of the XML configuration module (libtresk_xmlconfig.so), which
// carries XmlRegistry and the XML parser library with it.

#include <type_traits>

#include "modules/ModuleEntries.h"
#include "config/XmlRegistry.h"

extern "C" __attribute__((visibility("default"))) Registry* treskOpenXmlRegistry(
    const std::string& path, const std::string& forcedSetName)
{
    return new XmlRegistry(path, forcedSetName);
}

extern "C" __attribute__((visibility("default"))) std::vector<std::string> treskXmlRegistryNotes(
    const Registry* registry)
{
    return static_cast<const XmlRegistry*>(registry)->readingNotes();
}

extern "C" __attribute__((visibility("default"))) bool treskStartXmlLibrary()
{
    return XmlRegistry::startLibrary();
}

// The entries' types are the ones the programs expect.
static_assert(std::is_same_v<decltype(&treskOpenXmlRegistry), OpenXmlRegistryEntry>);
static_assert(std::is_same_v<decltype(&treskXmlRegistryNotes), XmlRegistryNotesEntry>);
static_assert(std::is_same_v<decltype(&treskStartXmlLibrary), StartXmlLibraryEntry>);

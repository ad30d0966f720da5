// Arbitrary bytes as the XML configuration file: parse, lookups, setters,
// set copies and deletion, the standard option set over it, saves, and a
// reload of the saved file that must give back the values it was saved with.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "config/StandardConfigSet.h"
#include "config/XmlRegistry.h"
#include "FuzzScratch.h"

// The first call names the scratch file "tresk.xml", makes its directory and registers its removal
// at exit; every later FuzzScratch::file() call returns this same path.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzScratch::file("tresk.xml");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string& path = FuzzScratch::file();
    {
        // Each input truncates and rewrites the file; the inner block closes the stream, so the
        // bytes are on disk before XmlRegistry reads the path.
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), (std::streamsize)size);
    }

    // These are filled in step with StandardConfigSet::definitions() and kept outside the block,
    // so they outlive the first registry and can be compared after the reload.
    std::vector<std::string> names;
    std::vector<double> numbers;
    std::vector<std::string> texts;
    {
        XmlRegistry registry(path, "");
        // Input that does not parse as a configuration is not a finding: the run just ends.
        if (registry.status() != Registry::StatusOk)
            return 0;
        const std::string active = registry.activeSetName();
        const std::vector<std::string> sets = registry.setNames();

        double current = 0, def = 0;
        bool immediate = false;
        std::string text, defText;
        // These are lookups of present and absent names, each with its own default, followed by
        // numeric and text setters on a standard option.
        registry.getNumeric("DoQC", 1.0, current, def, immediate);
        registry.getNumeric("FuzzAbsentNumber", 2.5, current, def, immediate);
        registry.getString("CallSign", "KNHC", text, defText, immediate);
        registry.getString("FuzzAbsentText", "x", text, defText, immediate);
        registry.setNumeric("DoQC", 0.5);
        registry.setNumeric("TdryLevelDelta", 1.25);
        registry.setString("CallSign", "NOAA9");
        // Every set name other than the active one is also looked up as an option name, which
        // feeds arbitrary names to the lookup.
        for (const std::string& s : sets)
            if (s != active)
                registry.getNumeric(s, 0.0, current, def, immediate);

        {
            StandardConfigSet config(&registry);
            // The inner block ends the StandardConfigSet before the set copy and the final save.
            config.save(true);
        }
        const std::string copy = active + " copy";
        // The copy is deleted again only when it was made, so the saved file keeps the sets it was
        // read with.
        if (registry.copySet(active, copy))
            registry.deleteSet(copy);
        registry.save(false);
        // A save that fails ends the run without a finding, since there is no saved file to
        // reload.
        if (registry.lastSaveFailed())
            return 0;

        // The values every standard option has now, to compare after reload.
        for (int i = 0; i < StandardConfigSet::definitionCount(); ++i) {
            const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[i];
            names.push_back(d.name);
            if (d.numeric) {
                // The values are read after every change and the save, so they are what the file
                // should now give back.
                registry.getNumeric(d.name, d.defaultValue, current, def, immediate);
                numbers.push_back(current);
                texts.emplace_back();
            } else {
                registry.getString(d.name, d.defaultText, text, defText, immediate);
                numbers.push_back(0);
                texts.push_back(text);
            }
        }
    }

    // The first registry is gone by now, so this reads only what was written to disk.
    XmlRegistry again(path, "");
    if (again.status() != Registry::StatusOk)
        FuzzScratch::finding("a saved configuration file does not load again");
    for (std::size_t i = 0; i < names.size(); ++i) {
        double current = 0, def = 0;
        bool immediate = false;
        std::string text, defText;
        // Index i matches names[i], because the names were pushed in definition order.
        const StandardConfigSet::Definition& d = StandardConfigSet::definitions()[i];
        if (d.numeric) {
            again.getNumeric(d.name, d.defaultValue, current, def, immediate);
            // A text that is not a number reads as NaN before and after.
            if (current != numbers[i] && !(std::isnan(current) && std::isnan(numbers[i])))
                FuzzScratch::finding("option " + names[i] + " changed across save and reload");
        } else {
            again.getString(d.name, d.defaultText, text, defText, immediate);
            // Text values must match exactly, character for character.
            if (text != texts[i])
                FuzzScratch::finding("option " + names[i] + " changed across save and reload: \"" +
                        texts[i] + "\" became \"" + text + "\"");
        }
    }
    return 0;
}

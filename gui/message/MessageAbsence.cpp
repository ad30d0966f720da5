/*
 * Returns empty when the document has a message. Otherwise it checks, in order, missing data,
 * DoWMO switched off and missing levels (telling DoLevels off apart from none found), and gives
 * the first reason that applies.
 */
#include "message/MessageAbsence.h"

#include "config/ConfigSet.h"
#include "config/OptionName.h"
#include "doc/CLoftaEdDoc.h"
#include "run/ProcessingRun.h"

std::string MessageAbsence::reason(const CLoftaEdDoc& doc) {
    if (doc.wmoMessage()) return std::string();
    const std::string text = "There is no coded message: ";
    const ProcessingRun* run = doc.processingRun();
    if (!run || !run->hasData()) return text + "the sounding has no data to code.";
    const ConfigSet* set = doc.configSet();
    const std::string inSet = set ? " in the active set '" + set->activeSetName() + "'" : "";
    // Starting at 1.0 makes an option absent from the set count as on.
    double on = 1.0;
    if (set && set->getNumeric(OptionName::DoWMO, on) && on == 0.0)
        return text + "DoWMO is 0" + inSet + ".";
    if (!doc.levels()) {
        if (set && set->getNumeric(OptionName::DoLevels, on) && on == 0.0)
            return text + "DoLevels is 0" + inSet + ", so there are no levels to code it from.";
        return text + "the sounding has no levels to code it from.";
    }
    return text + "the sounding's levels gave none.";
}

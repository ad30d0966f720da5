/*
 * Sorts an option name into the class of when its change takes effect, and gives each class a
 * one-sentence tip. when() checks two fixed name lists, then two single names, and falls back to
 * kRecompute. explanation() matches its argument against the five class texts by content, not by
 * pointer.
 */
#include "dialogs/OptionEffect.h"

#include "config/OptionName.h"

#include <array>
#include <cstring>

const char* const OptionEffect::kRecompute = "Recompute";
const char* const OptionEffect::kNextUse = "next use";
const char* const OptionEffect::kNewWindow = "new window";
const char* const OptionEffect::kNextOpen = "next File Open";
const char* const OptionEffect::kNextStart = "next start";

namespace {

// A linear scan that compares name with each C string by content; false when count is zero.
bool among(const std::string& name, const char* const* names, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i)
        if (name == names[i]) return true;
    return false;
}

}  // namespace

const char* OptionEffect::when(const std::string& name)
{
    namespace O = OptionName;
    // Read by the save, print and mail commands each time they run.
    static const std::array<const char*, 10> nextUse = {
        O::PlotPixelsX, O::PlotPixelsY, O::PlotFileFormat, O::TempAppendNNNN,
        O::TempEmailAddress, O::WmoSaveDir, O::QCSaveDir, O::RawSaveDir,
        O::XYPlotSaveDir, O::SkewTPlotSaveDir};
    // The Comm page's fields and choices, read when the page is made.
    static const std::array<const char*, 10> newWindow = {
        O::ACtype, O::BaudRateIndex, O::CommPortIndex, O::ACagency, O::MissionStorm,
        O::MissionId, O::IcaoIndex, O::AbrHdrOvr, O::AtcfId, O::OptIcao};
    // nextUse is tested first, so a name in both lists would get kNextUse.
    if (among(name, nextUse.data(), nextUse.size())) return kNextUse;
    if (among(name, newWindow.data(), newWindow.size())) return kNewWindow;
    if (name == O::DataDir) return kNextOpen;
    if (name == O::AutoFile) return kNextStart;
    return kRecompute;
}

const char* OptionEffect::explanation(const char* when)
{
    struct Text {
        const char* when;
        const char* explanation;
    };
    static const std::array<Text, 5> texts = {{
        {kRecompute, "Tools > Recompute applies the change to this sounding."},
        {kNextUse, "Read by the command each time it runs."},
        {kNewWindow, "Read when a sounding window opens: windows opened afterwards show it."},
        {kNextOpen, "The directory the next File Open starts in."},
        {kNextStart, "Read when Tresk starts."},
    }};
    // strcmp matches any string equal to a class text, not only the constant itself; a null when
    // skips every entry and yields the empty string.
    for (const Text& t : texts)
        if (when && std::strcmp(when, t.when) == 0) return t.explanation;
    return "";
}

/*
 * Holds the rows of the input kinds and the lookups over them. detect scans kKeyed in row order
 * and returns the first row whose keyword occurs in the lower-cased first line, and returns the
 * CLASS row when none does. Row order therefore decides between kinds: a first line holding both
 * "csv" and "vorne" is read as CSV.
 */
#include "input/InputKinds.h"

#include "input/ClassReader.h"
#include "input/InputFileType.h"
#include "input/CsvReader.h"
#include "input/LoftaReader.h"
#include "input/PirlReader.h"
#include "input/QuvanReader.h"
#include "input/VorneReader.h"

namespace {

// Every row's factory is an instantiation of this template. The reader it returns is allocated
// with new, and only a raw pointer is handed back.
template <class Reader>
SoundingReader* create(std::istream& input, const std::string& firstLine)
{
    return new Reader(input, firstLine);
}

// rhSensors, crcStatus, transmission
constexpr SoundingCapabilities kPlain{false, false, false};
constexpr SoundingCapabilities kThreeSensors{true, true, true};

const InputKind kKeyed[] = {
    {InputFileType::TYPE_CSV, "csv", "CSV", 5, kPlain, &create<CsvReader>},
    {InputFileType::TYPE_VORNE, "vorne", "VORNE", 2, kPlain, &create<VorneReader>},
    {InputFileType::TYPE_LOFTA, "lofta", "Lofta", 0, kThreeSensors, &create<LoftaReader>},
    {InputFileType::TYPE_QUVAN, "quvan", "QUVAN", 0, kThreeSensors, &create<QuvanReader>},
    {InputFileType::TYPE_PIRL, "pirl", "PIRL", 4, kPlain, &create<PirlReader>},
};

const InputKind kClass{InputFileType::TYPE_CLASS, nullptr, "CLASS", 1, kPlain, &create<ClassReader>};

// The row of no reader reports system kind 5, as CSV does; its null factory marks that there is
// nothing to create.
const InputKind kNone{InputFileType::TYPE_NONE, nullptr, "", 5, kPlain, nullptr};

}  // namespace

std::span<const InputKind> InputKinds::keyed() { return kKeyed; }

const InputKind& InputKinds::fallback() { return kClass; }

const InputKind& InputKinds::none() { return kNone; }

const InputKind& InputKinds::detect(const std::string& lowerFirstLine)
{
    // Only kKeyed rows are searched, so the null keywords of kClass and kNone are never passed to
    // find.
    for (const InputKind& kind : kKeyed)
        if (lowerFirstLine.find(kind.keyword) != std::string::npos) return kind;
    return kClass;
}

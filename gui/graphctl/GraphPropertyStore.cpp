/*
 * Keeps each value given through the GraphControl calls in maps keyed by property number, or by
 * property and index, and hands back the stored value or a default. Every setter stores its value
 * first, then records the call, then calls changed(id), so a subclass reacting in changed()
 * already reads the new value. Hit tests, printing and export go through the virtual hotSpotAt,
 * doPrint and doExport, whose defaults here find nothing, print nothing and report failure. The
 * call record grows only while recording is on.
 */
#include "graphctl/GraphPropertyStore.h"

#include "graphctl/GraphProperty.h"

#include <algorithm>
#include <cstdio>

namespace {

std::string numberText(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
}

// Returned by reference for ids never set, so they need static storage that outlives every
// caller's reference.
const std::vector<double> kNoArray;
const std::vector<std::string> kNoTexts;

} // namespace

// Properties 1 (kHandle) and 5 (kGraphBack) are preset so that reading them before any set gives
// these values instead of 0.
GraphPropertyStore::GraphPropertyStore()
{
    // The handle and the colours the callers read back before setting them.
    numbers_[1] = 1;
    numbers_[5] = 0xFFFFFF;
}

// Nothing is kept while recording is off, so calls_ grows only between setRecording(true) and the
// next clear.
void GraphPropertyStore::record(const std::string& op, int id, int index, const std::string& value)
{
    if (recording_) calls_.push_back(Call{op, id, index, value});
}

void GraphPropertyStore::setBool(int id, bool value)
{
    // Bools share the numbers map with the other scalars, so intValue and doubleValue read them
    // back as 1 or 0.
    numbers_[id] = value ? 1 : 0;
    record("bool", id, -1, value ? "1" : "0");
    changed(id);
}

void GraphPropertyStore::setShort(int id, short value)
{
    numbers_[id] = value;
    record("short", id, -1, std::to_string(value));
    changed(id);
}

void GraphPropertyStore::setInt(int id, int value)
{
    numbers_[id] = value;
    record("int", id, -1, std::to_string(value));
    changed(id);
}

void GraphPropertyStore::setDouble(int id, double value)
{
    numbers_[id] = value;
    record("double", id, -1, numberText(value));
    changed(id);
}

void GraphPropertyStore::setText(int id, const std::string& value)
{
    textsScalar_[id] = value;
    record("text", id, -1, value);
    changed(id);
}

int GraphPropertyStore::intValue(int id) const
{
    // Every scalar number is held as a double, so the cast truncates toward zero; an id never set
    // reads 0.
    auto it = numbers_.find(id);
    return it == numbers_.end() ? 0 : static_cast<int>(it->second);
}

double GraphPropertyStore::doubleValue(int id) const
{
    auto it = numbers_.find(id);
    return it == numbers_.end() ? 0.0 : it->second;
}

std::string GraphPropertyStore::textValue(int id) const
{
    auto it = textsScalar_.find(id);
    return it == textsScalar_.end() ? std::string() : it->second;
}

void GraphPropertyStore::setIndexedShort(int id, int index, short value)
{
    indexedNumbers_[{id, index}] = value;
    record("ishort", id, index, std::to_string(value));
    changed(id);
}

void GraphPropertyStore::setIndexedInt(int id, int index, int value)
{
    indexedNumbers_[{id, index}] = value;
    record("iint", id, index, std::to_string(value));
    changed(id);
}

void GraphPropertyStore::setIndexedDouble(int id, int index, double value)
{
    // Annotation x at index -1 with 0 clears every annotation.
    if (id == GraphProperty::kAnnX && index == -1) {
        for (int p : {GraphProperty::kAnnX, GraphProperty::kAnnY, GraphProperty::kAnnText,
                      GraphProperty::kAnnColour, GraphProperty::kAnnSymbol}) {
            // The maps order keys by (id, index), so the walk starting at (p, -1) visits only
            // property p's entries and stops at the first key of another property.
            auto lo = indexedNumbers_.lower_bound({p, -1});
            while (lo != indexedNumbers_.end() && lo->first.first == p) {
                lo = indexedNumbers_.erase(lo);
            }
            auto lt = indexedTexts_.lower_bound({p, -1});
            while (lt != indexedTexts_.end() && lt->first.first == p) {
                lt = indexedTexts_.erase(lt);
            }
        }
    }
    // After a clear, the value given is still stored at (kAnnX, -1).
    indexedNumbers_[{id, index}] = value;
    record("idouble", id, index, numberText(value));
    changed(id);
}

void GraphPropertyStore::setIndexedText(int id, int index, const std::string& value)
{
    indexedTexts_[{id, index}] = value;
    record("itext", id, index, value);
    changed(id);
}

int GraphPropertyStore::indexedInt(int id, int index) const
{
    auto it = indexedNumbers_.find({id, index});
    if (it != indexedNumbers_.end()) {
        return static_cast<int>(it->second);
    }
    // Only subset colours have a default; any other unset indexed number reads 0.
    if (id == GraphProperty::kSubsetColour) {
        // Default subset colours, as a fresh control would report them.
        static const int kColours[] = {0x0000FF, 0xFF0000, 0x008000, 0xFF00FF,
                                       0x008080, 0x800000, 0x000080, 0x808000};
        // The double modulo keeps negative indexes inside the table, e.g. index -1 gives ((-1 % 8)
        // + 8) % 8 = 7 and index 9 gives 1.
        return kColours[((index % 8) + 8) % 8];
    }
    return 0;
}

double GraphPropertyStore::indexedDouble(int id, int index) const
{
    auto it = indexedNumbers_.find({id, index});
    return it == indexedNumbers_.end() ? 0.0 : it->second;
}

std::string GraphPropertyStore::indexedText(int id, int index) const
{
    auto it = indexedTexts_.find({id, index});
    return it == indexedTexts_.end() ? std::string() : it->second;
}

void GraphPropertyStore::setFloatArray(int id, const float* values, int count)
{
    std::vector<double>& a = arrays_[id];
    // A negative count stores an empty array; float and int values are widened into the same
    // double vector.
    a.assign(values, values + (count > 0 ? count : 0));
    record("farray", id, -1, std::to_string(count));
    changed(id);
}

void GraphPropertyStore::setDoubleArray(int id, const double* values, int count)
{
    std::vector<double>& a = arrays_[id];
    a.assign(values, values + (count > 0 ? count : 0));
    record("darray", id, -1, std::to_string(count));
    changed(id);
}

void GraphPropertyStore::setIntArray(int id, const int* values, int count)
{
    std::vector<double>& a = arrays_[id];
    a.assign(values, values + (count > 0 ? count : 0));
    record("iarray", id, -1, std::to_string(count));
    changed(id);
}

void GraphPropertyStore::setTextArray(int id, const std::string& tabTerminated, int count)
{
    std::vector<std::string>& t = textArrays_[id];
    t.clear();
    std::string cur;
    // Each tab ends one text, and empty texts between tabs are kept, e.g. "a\t\tb" gives "a", "",
    // "b".
    for (char c : tabTerminated) {
        if (c == '\t') {
            t.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    // A last text with no tab after it is kept only if it is non-empty.
    if (!cur.empty()) {
        t.push_back(cur);
    }
    // The count only shortens the list: a negative count keeps every text, and fewer texts than
    // the count are not padded.
    if (count >= 0 && static_cast<int>(t.size()) > count) {
        t.resize(count);
    }
    record("tarray", id, -1, std::to_string(count));
    changed(id);
}

void GraphPropertyStore::readIntPair(int id, int& first, int& second) const
{
    auto it = pairs_.find(id);
    if (it == pairs_.end()) {
        first = 0;
        // An unset hot spot reads (0, -1), the same "none" that hotSpotAt reports; any other unset
        // pair reads (0, 0).
        second = id == GraphProperty::kHotSpot ? -1 : 0;
        return;
    }
    first = it->second.first;
    second = it->second.second;
}

void GraphPropertyStore::hitTest(int x, int y)
{
    record("hit", 55, -1, std::to_string(x) + "," + std::to_string(y));
    // The result is stored so that a later readIntPair(kHotSpot) returns it.
    pairs_[GraphProperty::kHotSpot] = hotSpotAt(x, y);
}

void GraphPropertyStore::printGraph(bool withDialog, int /*reserved1*/, int /*reserved2*/)
{
    record("print", 126, -1, withDialog ? "1" : "0");
    doPrint(withDialog);
}

bool GraphPropertyStore::exportJpeg(short width, short height, const std::string& path)
{
    record("jpeg", 498, -1, std::to_string(width) + "x" + std::to_string(height) + " " + path);
    return doExport(true, width, height, path);
}

bool GraphPropertyStore::exportPng(short width, short height, const std::string& path)
{
    record("png", 499, -1, std::to_string(width) + "x" + std::to_string(height) + " " + path);
    return doExport(false, width, height, path);
}

bool GraphPropertyStore::hasValue(int id) const
{
    // Looks only at scalar numbers and texts; indexed values and arrays do not count.
    return numbers_.count(id) || textsScalar_.count(id);
}

const std::vector<double>& GraphPropertyStore::array(int id) const
{
    auto it = arrays_.find(id);
    return it == arrays_.end() ? kNoArray : it->second;
}

const std::vector<std::string>& GraphPropertyStore::texts(int id) const
{
    auto it = textArrays_.find(id);
    return it == textArrays_.end() ? kNoTexts : it->second;
}

std::vector<int> GraphPropertyStore::indexes(int id) const
{
    std::vector<int> out;
    // Starting at the lowest int takes in negative indexes too; the two maps are merged, then
    // sorted and deduplicated, so an index holding both a number and a text appears once.
    for (auto it = indexedNumbers_.lower_bound({id, -2147483647 - 1});
         it != indexedNumbers_.end() && it->first.first == id; ++it) {
        out.push_back(it->first.second);
    }
    for (auto it = indexedTexts_.lower_bound({id, -2147483647 - 1});
         it != indexedTexts_.end() && it->first.first == id; ++it) {
        out.push_back(it->first.second);
    }
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

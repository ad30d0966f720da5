/*
 * Keeps text lines per category in one map: add files a line under its category, categories lists
 * the map's keys, and lines copies one category's list.
 */
#include "data/MessageLog.h"

void MessageLog::add(const std::string& category, const std::string& line)
{
    // operator[] creates an empty list the first time a category appears.
    lines_[category].push_back(line);
}

void MessageLog::clear()
{
    lines_.clear();
}

std::vector<std::string> MessageLog::categories() const
{
    std::vector<std::string> names;
    names.reserve(lines_.size());
    for (const auto& entry : lines_) names.push_back(entry.first);
    return names;
}

std::vector<std::string> MessageLog::lines(const std::string& category) const
{
    const auto it = lines_.find(category);
    return it == lines_.end() ? std::vector<std::string>() : it->second;
}

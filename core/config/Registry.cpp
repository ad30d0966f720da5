/*
 * Serves as the single-set in-memory store. Values live in two maps by name, one for numbers and
 * one for texts. Every set operation does nothing and reports success.
 */
#include "config/Registry.h"

Registry::Registry() = default;

Registry::~Registry() = default;

void Registry::getNumeric(const std::string& name, double defaultValue,
                          double& current, double& defaultOut, bool& immediate)
{
    auto it = numbers_.find(name);
    // A name never set returns the caller's default, so getNumeric("X", 5, ...) before any
    // setNumeric gives current 5 and default 5.
    current = (it != numbers_.end()) ? it->second : defaultValue;
    defaultOut = defaultValue;
    // Nothing held in memory is immediate.
    immediate = false;
}

void Registry::getString(const std::string& name, const std::string& defaultValue,
                         std::string& current, std::string& defaultOut, bool& immediate)
{
    auto it = texts_.find(name);
    current = (it != texts_.end()) ? it->second : defaultValue;
    defaultOut = defaultValue;
    immediate = false;
}

void Registry::setString(const std::string& name, const std::string& value)
{
    // Numbers and texts are separate maps, so a setString of a name leaves what getNumeric returns
    // for it unchanged.
    texts_[name] = value;
}

void Registry::setNumeric(const std::string& name, double value)
{
    numbers_[name] = value;
}

Outcome Registry::save(bool /*onlyImmediate*/)
{
    return Outcome::success();
}

int Registry::status()
{
    return StatusOk;
}

std::string Registry::activeSetName()
{
    return "internal";
}

std::vector<std::string> Registry::setNames()
{
    return {"internal"};
}

void Registry::setActiveSetName(const std::string& /*name*/)
{
}

bool Registry::copySet(const std::string& /*fromName*/, const std::string& /*toName*/)
{
    return true;
}

bool Registry::deleteSet(const std::string& /*name*/)
{
    return true;
}

bool Registry::isBoolOption(const std::string& /*name*/)
{
    return false;
}

std::vector<std::string> Registry::optionNames()
{
    return {};
}

Outcome Registry::loadOutcome()
{
    return Outcome::success();
}

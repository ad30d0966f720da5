#pragma once
// What the program says when its configuration file cannot be used, before
// it ends (CLoftaEdApp). Shared by the application's commands and the
// sounding document.

#include <string>
#include <vector>

// "Unable to access the configuration file: " + path.
std::string unreachableConfigText(const std::string& path);

// The text for a configuration file that does not parse, naming no file:
// "There is a problem with the XML configuration\nfile. " + the closing
// advice.
std::string badConfigText();
// The same naming the file: "... configuration\nfile (" + path + ").\n"
// (with withDtd "), or its DTD file.\n"), then, when one is given, the
// reason and ".\n", then the closing advice.
std::string badConfigText(const std::string& path, bool withDtd = false,
                          const std::string& reason = std::string());

// The notice of values refused (outside their options' ranges, or not
// numbers; one text each, as ConfigSet::refusalTexts gives them) in the file
// at path: they are not used, the options hold their built-in defaults
// instead, and the file keeps them until the options are saved.
std::string refusedConfigText(const std::string& path, const std::vector<std::string>& refused);

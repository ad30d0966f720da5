#pragma once
// Shared helpers of the message page tests: an opened sounding document
// (the application, scratch configuration, environment helpers and the
// pseudo-terminal standing in for a serial port are in ../support).

#include <QApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "doc/CLoftaEdDoc.h"
#include "../support/ConfigSandbox.h"
#include "../support/FileText.h"
#include "../support/PseudoTerminal.h"
#include "../support/TestApp.h"
#include "../support/TestEnvironment.h"
#include "dialogs/DialogScript.h"

inline std::string examplePath(const char* name) {
    return std::string(TRESK_SOURCE_DIR) + "/examples/" + name;
}

// A document over a copy of the configuration with the sounding opened and
// processed.
inline std::unique_ptr<CLoftaEdDoc> openDocument(const char* example) {
    auto doc = std::make_unique<CLoftaEdDoc>();
    if (!doc->OnOpenDocument(examplePath(example))) return nullptr;
    return doc;
}

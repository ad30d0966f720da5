#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// The real soundings kept in the tree, in tests/fixtures/real (sources and
// licences in its README.md). They belong to the checkout: a test whose file
// is not there fails, naming the file, on every machine, so that no test can
// pass unseen on a tree that lost its data.
class RealSoundings {
public:
    // The folder in the tree.
    static std::filesystem::path folder()
    {
        return std::filesystem::path(TRESK_SOURCE_DIR) / "tests" / "fixtures" / "real";
    }

    // The file of that name in the folder; empty when it is not there.
    static std::string path(const std::string& name)
    {
        const std::filesystem::path file = folder() / name;
        return std::filesystem::is_regular_file(file) ? file.string() : std::string();
    }

    // What was looked for: "no real sounding <folder>/<name>".
    static std::string missingText(const std::string& name)
    {
        return "no real sounding " + (folder() / name).string();
    }

    // For a test that does not find its file: records a failure naming it
    // and returns the text (for a skip that follows, so that the rest of the
    // test does not run on nothing).
    static std::string missing(const std::string& name)
    {
        const std::string text = missingText(name);
        ADD_FAILURE() << text << "; the real soundings are part of the tree";
        return text;
    }
};

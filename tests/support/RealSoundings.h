#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// The real soundings kept beside the checkout, in ../shared/real-soundings
// (a worktree one or two directories further down finds them further up).
// Without them the tests that read them skip; on a build machine (the
// environment variable CI set to anything not empty) a missing folder is a
// failure instead, so that those tests cannot pass there unseen.
class RealSoundings {
public:
    // The folders looked in, nearest first.
    static std::vector<std::filesystem::path> candidates()
    {
        std::vector<std::filesystem::path> dirs;
        std::filesystem::path dir = std::filesystem::path(TRESK_SOURCE_DIR).parent_path();
        for (int up = 0; up < 3; ++up, dir = dir.parent_path())
            dirs.push_back(dir / "shared" / "real-soundings");
        return dirs;
    }

    // The first folder that is there; empty when there is none.
    static std::filesystem::path folder()
    {
        for (const std::filesystem::path& dir : candidates())
            if (std::filesystem::is_directory(dir))
                return dir;
        return {};
    }

    // The file name in the folder; empty when there is no folder.
    static std::string path(const std::string& name)
    {
        const std::filesystem::path dir = folder();
        return dir.empty() ? std::string() : (dir / name).string();
    }

    // True when missing folders fail the tests (CI set and not empty).
    static bool required()
    {
        const char* ci = std::getenv("CI");
        return ci && *ci;
    }

    // What was looked for: "no real soundings in <folder> (nor ...)".
    static std::string missingText()
    {
        const std::vector<std::filesystem::path> dirs = candidates();
        std::string text = "no real soundings in " + dirs.front().string();
        for (std::size_t i = 1; i < dirs.size(); ++i)
            text += (i == 1 ? " (nor in " : ", ") + dirs[i].string();
        return text + (dirs.size() > 1 ? ")" : "");
    }

    // For a test that finds no folder: records a failure naming the folders
    // looked for when they are required; returns the text for its skip.
    static std::string missing()
    {
        const std::string text = missingText();
        if (required())
            ADD_FAILURE() << text << "; CI is set, so the real soundings must be there";
        return text;
    }
};

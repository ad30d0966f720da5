// The formula catalogue of data/MetFormulas.h against the code: each entry
// names a file that computes it and says so, and every place that says it
// computes a catalogued formula is the entry's file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "../support/FileText.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSource(TRESK_SOURCE_DIR);

struct Entry {
    int number = 0;
    std::string function;   // as the entry names it, Class::name or name
    std::string file;       // relative to the source tree
};

// The catalogue's text: from "The formula catalogue." to "The other
// formulas:" in data/MetFormulas.h.
std::string catalogueText()
{
    const std::string header = readFile((kSource / "core/data/MetFormulas.h").string());
    const auto start = header.find("// The formula catalogue.");
    const auto end = header.find("// The other formulas:");
    if (start == std::string::npos || end == std::string::npos || end < start) return {};
    return header.substr(start, end - start);
}

// "//   N. function in path:" lines of the catalogue, in their order.
std::vector<Entry> entries(const std::string& text)
{
    std::vector<Entry> list;
    const std::regex line(R"(//   (\d+)\. (\S+) in (\S+):)");
    for (std::sregex_iterator it(text.begin(), text.end(), line), end; it != end; ++it)
        list.push_back({std::stoi((*it)[1]), (*it)[2], (*it)[3]});
    return list;
}

// The path without its extension: a file and its header are one place.
std::string stem(const std::string& path)
{
    return fs::path(path).replace_extension().generic_string();
}

// Text of the file and of its header (or source) beside it.
std::string placeText(const std::string& path)
{
    std::string text;
    for (const char* ext : {".h", ".cpp"}) {
        const fs::path file = kSource / (stem(path) + ext);
        if (fs::exists(file)) text += readFile(file.string());
    }
    return text;
}

// Every "formula N of the catalogue" in the programs' sources: path
// (relative to the tree) -> the numbers it names.
std::multimap<std::string, int> markers()
{
    std::multimap<std::string, int> found;
    const std::regex marker(R"(formula (\d+) of the catalogue)");
    for (const char* dir : {"core", "formats", "batch", "gui"}) {
        for (const auto& f : fs::recursive_directory_iterator(kSource / dir)) {
            const std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            const std::string text = readFile(f.path().string());
            const std::string relative = fs::relative(f.path(), kSource).generic_string();
            for (std::sregex_iterator it(text.begin(), text.end(), marker), end; it != end; ++it)
                found.emplace(relative, std::stoi((*it)[1]));
        }
    }
    return found;
}

}  // namespace

TEST(FormulaCatalogue, EachEntryNamesTheFileThatComputesItAndSaysSo)
{
    const std::string text = catalogueText();
    ASSERT_FALSE(text.empty()) << "no catalogue in core/data/MetFormulas.h";
    const std::vector<Entry> list = entries(text);
    ASSERT_GE(list.size(), 5u) << text;

    // The catalogue says how many ways there are.
    const char* const counts[] = {"", "one", "two", "three", "four", "five",
                                  "six", "seven", "eight", "nine"};
    ASSERT_LT(list.size(), std::size(counts));
    EXPECT_NE(text.find(std::string("in ") + counts[list.size()] + " ways"), std::string::npos)
        << "the catalogue's count of ways is not " << list.size();

    for (std::size_t i = 0; i < list.size(); ++i) {
        const Entry& e = list[i];
        SCOPED_TRACE(std::to_string(e.number) + ". " + e.function + " in " + e.file);
        EXPECT_EQ(e.number, static_cast<int>(i) + 1) << "entries are numbered from 1 in order";
        ASSERT_TRUE(fs::exists(kSource / e.file)) << "no such file";
        const std::string code = placeText(e.file);
        const std::string name = e.function.substr(e.function.rfind(':') + 1);
        EXPECT_NE(code.find(name + "("), std::string::npos) << "the file does not hold it";
        EXPECT_NE(code.find("formula " + std::to_string(e.number) + " of the catalogue"),
                  std::string::npos)
            << "the file does not say which formula it computes";
    }
}

TEST(FormulaCatalogue, EveryPlaceThatComputesACataloguedFormulaIsItsEntrysFile)
{
    const std::vector<Entry> list = entries(catalogueText());
    std::map<int, std::string> fileOf;
    for (const Entry& e : list) fileOf[e.number] = stem(e.file);

    const std::multimap<std::string, int> found = markers();
    // One place per entry at least, so the walk did find the sources.
    ASSERT_GE(found.size(), list.size());
    for (const auto& [path, number] : found) {
        SCOPED_TRACE(path + ": formula " + std::to_string(number));
        ASSERT_EQ(fileOf.count(number), 1u) << "the catalogue has no such entry";
        EXPECT_EQ(stem(path), fileOf[number]) << "the entry names another file";
    }
}

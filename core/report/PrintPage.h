#pragma once
// One printed page of a text report: a title, a footer and its lines.

#include <string>
#include <vector>

class PrintPage {
public:
    PrintPage() = default;
    virtual ~PrintPage() = default;

    void setTitle(const std::string& text) { title_ = text; }
    const std::string& title() const { return title_; }
    void setFooter(const std::string& text) { footer_ = text; }
    const std::string& footer() const { return footer_; }

    // The page's lines, appended directly by the report builders.
    std::vector<std::string> lines;

private:
    std::string title_;
    std::string footer_;
};

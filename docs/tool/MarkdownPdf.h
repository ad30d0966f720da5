#pragma once
// Lays a Markdown text out as a PDF document: A4 pages with 20 mm margins,
// page numbers at the foot, images (named relative to the image
// directory) scaled to the text width at most. The Markdown dialect is
// GitHub's (tables, fenced code).
//
// Needs a QGuiApplication (fonts).

#include <string>

class MarkdownPdf {
public:
    // title: the PDF's document title.
    MarkdownPdf(const std::string& title, const std::string& imageDir);

    // Writes the PDF; false with error set when an image named by the text
    // cannot be read, the text is empty or the file cannot be written.
    bool write(const std::string& markdown, const std::string& pdfPath, std::string& error) const;

private:
    std::string title_;
    std::string imageDir_;
};

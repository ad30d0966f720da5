#include "MarkdownPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QTextTableFormat>
#include <QTextImageFormat>
#include <QTextOption>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

// The widest an image may be, in the document's layout units (the text
// width of an A4 page with 20 mm margins at the layout's 96 dpi is about
// 640).
constexpr double kImageWidth = 620.0;

}  // namespace

MarkdownPdf::MarkdownPdf(const std::string& title, const std::string& imageDir)
    : title_(title), imageDir_(imageDir)
{
}

bool MarkdownPdf::write(const std::string& markdown, const std::string& pdfPath,
                        std::string& error) const
{
    if (markdown.empty()) {
        error = "empty document";
        return false;
    }
    QTextDocument doc;
    QFont font("Liberation Sans");
    font.setPointSizeF(10.0);
    doc.setDefaultFont(font);
    // Words are never broken: a long option name keeps its table column
    // wide enough for it.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setBaseUrl(QUrl::fromLocalFile(QString::fromStdString(imageDir_) + "/"));
    doc.setMarkdown(QString::fromStdString(markdown), QTextDocument::MarkdownDialectGitHub);

    // Every image is loaded here, so a missing figure is an error rather
    // than an empty frame, and scaled down to the text width.
    struct Image {
        int position;
        int length;
        QTextImageFormat format;
    };
    std::vector<Image> images;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || !fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            const QString file = QFileInfo(name).isAbsolute()
                                     ? name
                                     : QString::fromStdString(imageDir_) + "/" + name;
            QImage image(file);
            if (image.isNull()) {
                error = "cannot read the image " + file.toStdString();
                return false;
            }
            doc.addResource(QTextDocument::ImageResource, QUrl(name), image);
            const double width = std::min<double>(kImageWidth, image.width());
            format.setWidth(width);
            format.setHeight(width * image.height() / image.width());
            images.push_back({fragment.position(), fragment.length(), format});
        }
    }
    for (const Image& image : images) {
        QTextCursor cursor(&doc);
        cursor.setPosition(image.position);
        cursor.setPosition(image.position + image.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(image.format);
    }

    QFile::remove(QString::fromStdString(pdfPath));
    // Tables span the text width with thin collapsed borders; the columns
    // share it by their contents.
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
            format.setColumnWidthConstraints({});
            format.setBorderCollapse(true);
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setBorderBrush(QColor(160, 160, 160));
            format.setCellPadding(3);
            format.setCellSpacing(0);
            table->setFormat(format);
        }
    }

    QPdfWriter writer(QString::fromStdString(pdfPath));
    writer.setTitle(QString::fromStdString(title_));
    writer.setCreator("Tresk");
    // No printer margins: the document's print lays each page out with 2 cm
    // margins of its own and puts the page number into the lower one.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
    writer.setResolution(300);
    doc.print(&writer);
    // QPdfWriter reports no write errors; the finished file is checked.
    const QFileInfo written(QString::fromStdString(pdfPath));
    if (!written.exists() || written.size() == 0) {
        error = "cannot write " + pdfPath;
        return false;
    }
    return true;
}

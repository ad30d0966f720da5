/*
 * A modal tabbed dialog with OK and Cancel wired to accept and reject, over pages it does not own.
 * Each added page is remembered through a guarded pointer, and the Tab order is rebuilt after
 * every addition. On destruction, pages still alive are taken out of the tabs and unparented, so
 * the sheet's child deletion leaves them alone.
 */
#include "dialogs/PropertySheet.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"
#include "dialogs/ReadingTabOrder.h"

#include <QDialogButtonBox>
#include <QTabWidget>
#include <QVBoxLayout>

PropertySheet::PropertySheet(const std::string& caption, QWidget* parent)
    : QDialog(parent), tabs_(new QTabWidget(this))
{
    setWindowTitle(QString::fromStdString(caption));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    auto* box = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(box);
}

PropertySheet::~PropertySheet()
{
    for (const QPointer<QWidget>& page : pages_) {
        if (!page)
            continue;
        const int index = tabs_->indexOf(page);
        if (index >= 0)
            tabs_->removeTab(index);
        // Without unparenting, QDialog's deletion of its children would also delete the caller's
        // page.
        page->setParent(nullptr);
    }
}

void PropertySheet::addPage(QWidget* page, const std::string& caption)
{
    if (!page)
        return;
    tabs_->addTab(page, QString::fromStdString(caption));
    pages_.emplace_back(page);
    ReadingTabOrder::apply(this);
}

int PropertySheet::pageCount() const
{
    return tabs_->count();
}

int PropertySheet::DoModal()
{
    if (DialogScript::active())
        return DialogScript::takeSheetResult();
    DialogOwner::keepAbove(*this);
    // Accepted maps to 1; Cancel, Esc and the close box give 2.
    return exec() == QDialog::Accepted ? 1 : 2;
}

/*
 * Shows the sets of a configuration file and lets the user make one active, copy one or delete
 * one. Each button handler checks the selection and asks the user what it needs, then calls
 * chooseActive, copySet or deleteSet. Those change the registry and end in saveOrTakeBack, which
 * writes the file, rereads it when the write fails and always refreshes the list. saveProblem_ is
 * cleared at the start of each operation and set only by a failed save, so failureReason can tell
 * a write failure from a set that is simply gone.
 */
#include "dialogs/ConfigManage.h"

#include "dialogs/DialogOwner.h"
#include "dialogs/DialogScript.h"
#include "dialogs/MsgBox.h"
#include "dialogs/MsgBoxQuery.h"
#include "dialogs/ReadingTabOrder.h"
#include "dialogs/TrimmedText.h"

#include "dialogs/ConfigFileRegistry.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

ConfigManage::ConfigManage(ConfigFileRegistry* registry, QWidget* parent)
    : QDialog(parent), registry_(registry)
{
    setWindowTitle(QStringLiteral("Configuration sets"));
    auto* layout = new QVBoxLayout(this);
    activeLabel_ = new QLabel(this);
    layout->addWidget(activeLabel_);

    auto* row = new QHBoxLayout;
    list_ = new QListWidget(this);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    row->addWidget(list_, 1);
    auto* buttons = new QVBoxLayout;
    activateButton_ = new QPushButton(QStringLiteral("Make active"), this);
    copyButton_ = new QPushButton(QStringLiteral("Copy..."), this);
    deleteButton_ = new QPushButton(QStringLiteral("Delete"), this);
    buttons->addWidget(activateButton_);
    buttons->addWidget(copyButton_);
    buttons->addWidget(deleteButton_);
    buttons->addStretch(1);
    row->addLayout(buttons);
    layout->addLayout(row);

    // Each change is written to the file when it is made: there is nothing
    // a Cancel could take back, so the dialog offers Close only (Esc and
    // the close box do the same).
    layout->addWidget(new QLabel(QStringLiteral("Each change is saved to the file at once."), this));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button reports the rejected role, so it is routed to accept: a click on Close
    // makes exec return Accepted.
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::accept);
    layout->addWidget(box);
    ReadingTabOrder::apply(this);

    connect(activateButton_, &QPushButton::clicked, this, [this] { onActivate(); });
    connect(copyButton_, &QPushButton::clicked, this, [this] { onCopy(); });
    connect(deleteButton_, &QPushButton::clicked, this, [this] { onDelete(); });
    // A double-click acts like Make active on the clicked, now current, item.
    connect(list_, &QListWidget::itemDoubleClicked, this, [this] { onActivate(); });

    refresh();
}

ConfigManage::~ConfigManage() = default;

int ConfigManage::DoModal()
{
    // Scripted: no window is shown, and the result is the next queued sheet result, or 2 when none
    // is queued.
    if (DialogScript::active())
        return DialogScript::takeSheetResult();
    DialogOwner::keepAbove(*this);
    return exec() == QDialog::Accepted ? 1 : 2;
}

std::vector<std::string> ConfigManage::listedSets() const
{
    std::vector<std::string> names;
    // UserRole holds the bare set name; the shown text may carry the "  (active)" suffix, so it
    // cannot be used as the name.
    for (int i = 0; i < list_->count(); ++i)
        names.push_back(list_->item(i)->data(Qt::UserRole).toString().toStdString());
    return names;
}

void ConfigManage::refresh()
{
    // The selection is taken before clear() so that it survives the rebuild; on the first refresh
    // it is empty and the active set gets selected.
    const std::string keep = selectedSet();
    list_->clear();
    // Any status other than 0 leaves the list empty and all three buttons disabled.
    if (!registry_ || registry_->status() != 0) {
        activeLabel_->setText(QStringLiteral("No usable configuration file."));
        for (QPushButton* b : {activateButton_, copyButton_, deleteButton_})
            b->setEnabled(false);
        return;
    }
    const std::string active = registry_->activeSetName();
    activeLabel_->setText(QStringLiteral("Active set: ") + QString::fromStdString(active));
    for (const std::string& name : registry_->setNames()) {
        QString shown = QString::fromStdString(name);
        if (name == active)
            shown += QStringLiteral("  (active)");
        auto* item = new QListWidgetItem(shown, list_);
        item->setData(Qt::UserRole, QString::fromStdString(name));
        // With keep "night" and active "day", "night" becomes current; with keep empty, "day"
        // does. A kept name that is no longer listed selects nothing.
        if (name == (keep.empty() ? active : keep))
            list_->setCurrentItem(item);
    }
}

std::string ConfigManage::selectedSet() const
{
    QListWidgetItem* item = list_ ? list_->currentItem() : nullptr;
    return item ? item->data(Qt::UserRole).toString().toStdString() : std::string();
}

bool ConfigManage::chooseActive(const std::string& name)
{
    // Cleared first, so a false result from this call means a write failure only if this call's
    // save failed.
    saveProblem_.reset();
    if (!registry_ || registry_->status() != 0)
        return false;
    // Only a set the registry lists now can be chosen; an unknown name returns false without
    // saving.
    const std::vector<std::string> names = registry_->setNames();
    if (std::find(names.begin(), names.end(), name) == names.end())
        return false;
    registry_->setActiveSetName(name);
    return saveOrTakeBack();
}

bool ConfigManage::copySet(const std::string& fromName, const std::string& toName)
{
    saveProblem_.reset();
    if (!registry_ || registry_->status() != 0)
        return false;
    // "  night " becomes "night"; a name that is only blanks is refused before the registry is
    // touched.
    const std::string target = trimmed(toName, " \t\r\n");
    if (target.empty())
        return false;
    // A false return from the registry means nothing changed, so nothing is saved.
    if (!registry_->copySet(fromName, target))
        return false;
    return saveOrTakeBack();
}

bool ConfigManage::deleteSet(const std::string& name)
{
    saveProblem_.reset();
    if (!registry_ || registry_->status() != 0)
        return false;
    // The active set stays: a file without its active set is unusable.
    if (name == registry_->activeSetName())
        return false;
    if (!registry_->deleteSet(name))
        return false;
    return saveOrTakeBack();
}

bool ConfigManage::saveOrTakeBack()
{
    // save(false) writes every option, not only the immediate ones.
    if (const Outcome saved = registry_->save(false); !saved) {
        // The change did not reach the file: the list, the active set and
        // whatever the caller shows afterwards are the file's again.
        saveProblem_ = saved.reason();
        // Drops the change that could not be written, so the registry again matches the file.
        registry_->reread();
    }
    refresh();
    return !saveProblem_;
}

std::string ConfigManage::failureReason() const
{
    if (registry_ && saveProblem_)
    {
        const std::string& problem = *saveProblem_;
        // For path a.xml and problem "write: File too large": ": the configuration file a.xml
        // could not be written (write: File too large)."
        return ": the configuration file " + registry_->path() + " could not be written" +
               (problem.empty() ? std::string() : " (" + problem + ")") + ".";
    }
    // Without a recorded save problem, a failure is taken to mean the set is gone from the file.
    return ": it is no longer in the configuration file.";
}

void ConfigManage::onActivate()
{
    const std::string name = selectedSet();
    if (name.empty())
        return;
    if (!chooseActive(name))
        MsgBox("The set " + name + " was not made active" + failureReason(), nullptr).DoModal();
}

void ConfigManage::onCopy()
{
    const std::string from = selectedSet();
    if (from.empty())
        return;
    bool ok = false;
    const QString name = QInputDialog::getText(
        this, QStringLiteral("Copy set"),
        QStringLiteral("Name of the copy of ") + QString::fromStdString(from) + QStringLiteral(":"),
        QLineEdit::Normal, QString(), &ok);
    // The input dialog was cancelled.
    if (!ok)
        return;
    // The refusal says which of its reasons it is.
    const std::string target = trimmed(name.toStdString(), " \t\r\n");
    // These checks run before copySet so that the box can name the reason; without a registry, no
    // name counts as taken.
    const std::vector<std::string> names = registry_ ? registry_->setNames() : std::vector<std::string>();
    if (target.empty()) {
        MsgBox("The set " + from + " was not copied: the name of the copy is empty.", nullptr).DoModal();
        return;
    }
    if (std::find(names.begin(), names.end(), target) != names.end()) {
        MsgBox("The set " + from + " was not copied: a set named " + target + " exists.", nullptr)
            .DoModal();
        return;
    }
    if (!copySet(from, target))
        MsgBox("The set " + from + " was not copied" + failureReason(), nullptr).DoModal();
}

void ConfigManage::onDelete()
{
    const std::string name = selectedSet();
    if (name.empty())
        return;
    // Checked before the confirmation, so the user is never asked to confirm a deletion that
    // cannot happen.
    if (registry_ && name == registry_->activeSetName()) {
        MsgBox("The active set cannot be deleted.", nullptr).DoModal();
        return;
    }
    // Only answer 1 (yes) goes on to delete.
    if (MsgBoxQuery("Delete the set " + name + "?", nullptr).DoModal() != 1)
        return;
    if (!deleteSet(name))
        MsgBox("The set " + name + " was not deleted" + failureReason(), nullptr).DoModal();
}

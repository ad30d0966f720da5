#include "message/TabWMOGrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <cstdio>
#include <fstream>
#include <vector>

#include "config/ConfigOption.h"
#include "config/ConfigSet.h"
#include "controls/ColorStatic.h"
#include "controls/GridControl.h"
#include "dialogs/EditTextDialog.h"
#include "dialogs/MsgBox.h"
#include "dialogs/ReadingTabOrder.h"
#include "dialogs/TrimmedText.h"
#include "doc/CLoftaEdDoc.h"
#include "doc/DocChanges.h"
#include "doc/ViewCommands.h"
#include "export/MailMessage.h"
#include "export/MailSession.h"
#include "export/SaveFileDialog.h"
#include "export/SaveTarget.h"
#include "message/GroupTextCheck.h"
#include "message/MessageAbsence.h"
#include "message/WMOMessageText.h"
#include "output/OutputKinds.h"
#include "report/PrintPageList.h"
#include "run/ProcessingRun.h"
#include "wmo/WMOGroup.h"
#include "wmo/WMOMessage.h"
#include "wmo/WMOSection.h"
#include "dialogs/ConfigSave.h"
#include "config/OptionName.h"

namespace {

struct ButtonDef {
    int id;
    const char* caption;
};

// The Alt letters are unique in the sounding's window: none is one of the
// menu bar's (F, T, V, W, H) or the tabs' (M, R, Q, G, S, L, O, C, U).

const ButtonDef kButtons[8] = {
    {1029, "&Delete"}, {1036, "Insert &Before"}, {1038, "I&nsert After"}, {1041, "Modif&y"},
    {1044, "&Print"},  {1046, "S&ave"},          {1048, "R&estore"},      {1068, "Ema&il"}};

std::string stringOption(ConfigSet* set, const char* name) {
    ConfigOption* o = set ? set->option(name) : nullptr;
    return o ? o->stringValue() : std::string();
}

bool boolOption(ConfigSet* set, const char* name) {
    bool on = false;
    if (set) set->getBool(name, on);
    return on;
}

// The message's Save dialog filters, from the message's row of the table
// of outputs: its label and pattern, then all files ("TEMPDROP
// messages(*.txt)", "*.txt", "All files(*.*)", "*.*").
std::vector<std::string> messageSaveFilters(const OutputKind& message) {
    const std::string pattern = std::string("*") + message.messageExtension;
    return {message.messageSaveLabel + ("(" + pattern + ")"), pattern, "All files(*.*)", "*.*"};
}

}  // namespace

TabWMOGrid::TabWMOGrid() {
    title_ = ColorStatic::pageTitle(this, QString());
    modified_ = new ColorStatic(this);
    original_ = new ColorStatic(this);
    grid_ = new GridControl(this);
    for (int i = 0; i < 8; ++i) buttons_[i] = new QPushButton(kButtons[i].caption, this);
}

TabWMOGrid::~TabWMOGrid() = default;

QPushButton* TabWMOGrid::button(int id) const {
    for (int i = 0; i < 8; ++i)
        if (kButtons[i].id == id) return buttons_[i];
    return nullptr;
}

bool TabWMOGrid::create(QWidget* parent) {
    setParent(parent);

    auto* top = new QVBoxLayout(this);
    top->addWidget(title_);
    top->addWidget(grid_, 1);
    auto* labels = new QHBoxLayout;
    labels->addWidget(modified_);
    labels->addWidget(original_);
    labels->addStretch(1);
    top->addLayout(labels);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : buttons_) {
        b->setAutoDefault(false);
        b->setDefault(false);
        row->addWidget(b);
    }
    top->addLayout(row);
    ReadingTabOrder::apply(this);

    connect(button(1029), &QPushButton::clicked, this, [this] { onDelete(); });
    connect(button(1036), &QPushButton::clicked, this, [this] { onInsertBefore(); });
    connect(button(1038), &QPushButton::clicked, this, [this] { onInsertAfter(); });
    connect(button(1041), &QPushButton::clicked, this, [this] { onModify(); });
    connect(button(1044), &QPushButton::clicked, this, [this] { onPrint(); });
    connect(button(1046), &QPushButton::clicked, this, [this] { onSave(); });
    connect(button(1048), &QPushButton::clicked, this, [this] { onRestore(); });
    connect(button(1068), &QPushButton::clicked, this, [this] { email(); });
    grid_->onDoubleClick = [this] { onModify(); };
    // Return and F2 on a group open the group editor, as a double-click does.
    grid_->onKey = [this](int key, Qt::KeyboardModifiers modifiers) {
        if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_F2) return false;
        onModify();
        return true;
    };
    grid_->onWidthChanged = [this] { sizeColumns(); };

    refresh();
    return true;
}

void TabWMOGrid::keyPressEvent(QKeyEvent* event) {
    // Enter never closes or triggers anything on the page.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TabWMOGrid::setDocument(CLoftaEdDoc* doc) {
    if (doc_ && doc_ != doc) disconnect(doc_->changes(), nullptr, this, nullptr);
    doc_ = doc;
    if (!doc_) return;
    connect(doc_->changes(), &DocChanges::runChanged, this, [this](RunChanges changes) {
        if (!changes.has(RunChanges::Message)) return;
        messageRenewed_ = true;
        savedMessageCurrent_ = false;
    });
}

void TabWMOGrid::refresh() {
    // Plain cells without fixed rows or columns.
    grid_->setProperty(32, 2);
    grid_->setFixedCols(0);
    grid_->setRows(0);
    grid_->setCols(kGroupsPerRow);
    grid_->setProperty(62, 6);
    fillGrid();
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    const std::string title = run ? run->title() : std::string();
    printTitle_ = "WMO " + title;
    title_->setText(QString::fromStdString(title));
}

void TabWMOGrid::fillGrid() {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    if (!message || !run) {
        // Nothing coded (DoWMO 0, no levels): an empty page whose counts
        // say so, not those of a message that went.
        grid_->clearSpans();
        grid_->setRows(0);
        layout_ = WMOGridLayout();
        modified_->setText(QStringLiteral("modified groups:0"));
        original_->setText(QStringLiteral("original groups:0"));
        return;
    }
    message->updateGroups();
    if (messageRenewed_) {
        deleted_ = 0;
        messageRenewed_ = false;
    }

    layout_.build(*message);
    grid_->setRedraw(false);
    grid_->clearSpans();
    grid_->setRows(0);
    grid_->setRows(layout_.rows());
    grid_->setFixedRows(0);
    for (const WMOGridLayout::Cell& cell : layout_.cells()) {
        grid_->setTextMatrix(cell.row, cell.col, cell.text);
        grid_->setCellTextColor(cell.row, cell.col, cell.row, cell.col, cell.colour);
    }
    spanLongGroups();
    grid_->setRedraw(true);
    sizeColumns();
    grid_->setProperty(88, 1);
    if (layout_.rows() > 0) {
        int r = selectedRow_ < layout_.rows() ? selectedRow_ : layout_.rows() - 1;
        grid_->setRow(r < 0 ? 0 : r);
        grid_->setCol(selectedCol_ >= 0 && selectedCol_ < kGroupsPerRow ? selectedCol_ : 0);
    }

    char text[64];
    std::snprintf(text, sizeof text, "modified groups:%d", countEditedGroups());
    modified_->setText(text);
    std::snprintf(text, sizeof text, "original groups:%d", run->wmoEntryCount());
    original_->setText(text);
}

void TabWMOGrid::spanLongGroups() {
    // A text longer than one group's cell ("%5s ") would be cut at the
    // column; it runs over the empty cells after it, up to the next group
    // of its row or the row's end.
    const std::size_t groupCell = WMOGridLayout::cellText("").size();
    for (const WMOGridLayout::Cell& cell : layout_.cells()) {
        if (cell.text.size() <= groupCell) continue;
        int end = cell.col + 1;
        while (end < kGroupsPerRow && layout_.entry(cell.row, end).empty()) ++end;
        if (end - cell.col > 1) grid_->setSpan(cell.row, cell.col, 1, end - cell.col);
    }
}

void TabWMOGrid::sizeColumns() {
    grid_->setColWidth(-1, grid_->clientWidth() / kGroupsPerRow);
}

int TabWMOGrid::countEditedGroups() const {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    // The hand edits live in the message; without one there are none.
    if (!message || !run) return 0;
    // The deletions were made in the message the page last filled from; a
    // message coded since (the page not refilled yet) holds none of them.
    const int deleted = messageRenewed_ ? 0 : deleted_;
    return deleted + WMOGridLayout::flaggedGroups(*message);
}

std::string TabWMOGrid::messageText() const {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    std::string text;
    if (message)
        for (const std::string& line : message->lines()) text += line + "\n";
    return text;
}

int TabWMOGrid::unsavedEditedGroups() const {
    const int edits = countEditedGroups();
    if (edits == 0) return 0;
    const bool asSaved = savedMessageCurrent_ && messageText() == savedText_;
    return asSaved ? 0 : edits;
}

void TabWMOGrid::markSaved() {
    savedMessageCurrent_ = doc_ && doc_->processingRun();
    savedText_ = messageText();
}

bool TabWMOGrid::refusedWhileTransmitting() {
    if (!doc_ || !doc_->isTransmitting()) return false;
    MsgBox(doc_->busyText() + "\nThe message can be edited when it has ended.", nullptr).DoModal();
    return true;
}

void TabWMOGrid::finishCommand() {
    selectedRow_ = grid_->row();
    selectedCol_ = grid_->col();
    fillGrid();
}

int TabWMOGrid::sectionNumberAt(bool searchLeft) {
    WMOGridLayout::Entry entry;
    bool fromLeft = false;
    if (!layout_.selectedGroup(grid_->row(), grid_->col(), searchLeft, entry, fromLeft)) return -1;
    WMOSection* section = WMOGridLayout::sectionOf(*doc_->wmoMessage(), entry);
    return section ? section->number() : -1;
}

bool TabWMOGrid::editGroup(std::string& text, int sectionNumber, bool modify) {
    EditTextDialog dialog;
    // Modify starts from the group's text; Insert from an empty editor.
    if (modify) dialog.setText(text);
    const std::string before = trimmed(text);
    dialog.setCheck([modify, before, sectionNumber](const std::string& typed) {
        // A group left as it was is no new text to judge.
        if (modify && trimmed(typed) == before) return std::string();
        return GroupTextCheck::refusal(typed, sectionNumber);
    });
    // Esc or the close box cancels.
    if (dialog.DoModal() != 1) return false;
    text = dialog.text();
    return true;
}

bool TabWMOGrid::refusedAtEndOfPart(int sectionNumber, const char* command) {
    // The end section (numbered above 99) holds the part's "=" alone.
    if (sectionNumber <= 99) return false;
    const std::string name(command);
    const std::string reason =
        name == "Modify" || name == "Delete"
            ? "\"=\" cannot be " + std::string(name == "Modify" ? "modified" : "deleted") +
                  ": it ends the part, which would have no end without it."
            : name + " cannot put a group beside \"=\": \"=\" ends the part "
                     "and stands alone at its end.\nInsert After on the group "
                     "before \"=\" adds a group at the end of the part.";
    MsgBox(reason, nullptr).DoModal();
    return true;
}

void TabWMOGrid::onDelete() {
    if (!doc_ || !doc_->wmoMessage()) return;
    if (refusedWhileTransmitting()) return;
    if (refusedAtEndOfPart(sectionNumberAt(true), "Delete")) return;
    if (layout_.deleteAt(*doc_->wmoMessage(), grid_->row(), grid_->col(), deleted_))
        finishCommand();
}

void TabWMOGrid::insert(bool after) {
    if (!doc_ || !doc_->wmoMessage()) return;
    if (refusedWhileTransmitting()) return;
    WMOMessage& message = *doc_->wmoMessage();
    std::string current;
    if (!layout_.groupText(message, grid_->row(), grid_->col(), current)) return;
    // The new group goes into the section of the group it is put beside.
    const int section = sectionNumberAt(true);
    if (refusedAtEndOfPart(section, after ? "Insert After" : "Insert Before")) return;
    std::string text;
    if (!editGroup(text, section, false)) return;
    // An empty text is no group.
    if (trimmed(text).empty()) {
        MsgBox("No group was inserted: the text is empty.", nullptr).DoModal();
        return;
    }
    if (layout_.insertAt(message, grid_->row(), grid_->col(), after, trimmed(text)))
        finishCommand();
}

void TabWMOGrid::onInsertBefore() { insert(false); }

void TabWMOGrid::onInsertAfter() { insert(true); }

void TabWMOGrid::onModify() {
    if (!doc_ || !doc_->wmoMessage()) return;
    if (refusedWhileTransmitting()) return;
    std::string text;
    WMOMessage& message = *doc_->wmoMessage();
    if (!layout_.groupText(message, grid_->row(), grid_->col(), text)) return;
    // Esc or the close box leaves the group as it is; so does an empty
    // text (Delete removes a group).
    const int section = sectionNumberAt(true);
    if (refusedAtEndOfPart(section, "Modify")) return;
    std::string edited = text;
    if (!editGroup(edited, section, true)) return;
    if (trimmed(edited).empty()) {
        MsgBox("The group was not changed: the text is empty.\nDelete removes a group.", nullptr)
            .DoModal();
        return;
    }
    if (layout_.modifyAt(message, grid_->row(), grid_->col(), trimmed(edited))) finishCommand();
}

void TabWMOGrid::onRestore() {
    if (!doc_ || !doc_->wmoMessage()) return;
    if (refusedWhileTransmitting()) return;
    WMOMessage& message = *doc_->wmoMessage();
    WMOGridLayout::Entry entry;
    bool fromLeft = false;
    if (!layout_.selectedGroup(grid_->row(), grid_->col(), false, entry, fromLeft)) return;
    const WMOGroup* group = WMOGridLayout::groupOf(message, entry);
    if (!group) return;
    // Restore gives a group back the text it was made with (an inserted
    // group the text it was inserted with); a group that has it still
    // changes nothing, and the operator is told so.
    if (group->text() == group->originalText()) {
        MsgBox(group->isInserted()
                   ? "Restore changes nothing: this group was inserted and still has the text it "
                     "was inserted with.\nDelete removes an inserted group."
                   : "Restore changes nothing: this group still has the text it was coded with.",
               nullptr)
            .DoModal();
        return;
    }
    if (layout_.restoreAt(message, grid_->row(), grid_->col())) finishCommand();
}

void TabWMOGrid::onPrint() {
    if (doc_ && doc_->view()) doc_->view()->filePrint();
}

void TabWMOGrid::onSave() {
    if (doc_ && doc_->view()) doc_->view()->fileSave();
}

PrintPageList* TabWMOGrid::printPages() {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    ProcessingRun* run = doc_ ? doc_->processingRun() : nullptr;
    if (!message || !run) return nullptr;
    PrintPageList* pages = message->printPages();
    if (!pages) return nullptr;
    WMOMessageText::decoratePages(*pages, run->wmoEntryCount(), countEditedGroups(), printTitle_,
                                  doc_->stampText());
    return pages;
}

bool TabWMOGrid::save(ConfigSet* set) {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    if (!message) {
        if (doc_) MsgBox(MessageAbsence::reason(*doc_), nullptr).DoModal();
        return false;
    }
    const OutputKind& kind = OutputKinds::of(OutputKind::WMO);
    // The extension without its dot is the name's default suffix.
    SaveFileDialog dialog(stringOption(set, OptionName::WmoSaveDir), doc_->path(),
                          messageSaveFilters(kind), kind.messageExtension + 1,
                          "Specify the file for saving the WMO message");
    if (!dialog.accepted()) return false;
    const int index = dialog.filterIndex();
    if (index == -1) {
        // Said with the one type this Save writes, so that the operator
        // knows what to give instead.
        MsgBox("Don't know how to create a file of type ." + dialog.extension() +
                   "\nThe WMO message is saved as " + kind.messageSaveLabel + " (*" +
                   kind.messageExtension + "): a name ending in " + kind.messageExtension +
                   ", or one without an extension.",
               nullptr)
            .DoModal();
        return false;
    }
    if (index != 0) {
        MsgBox("File output not yet implemented for type ." + dialog.extension(), nullptr)
            .DoModal();
        return false;
    }
    // Written whole or not at all: a file that was there stays as it was
    // when anything fails, and the sounding's own file is never replaced.
    SaveTarget file(dialog.path());
    std::string reason;
    if (!file.open(reason)) {
        MsgBox("Cannot create the file " + dialog.path() + "\n" + reason, nullptr).DoModal();
        return false;
    }
    message->write(file.stream(), boolOption(set, OptionName::TempAppendNNNN));
    if (!file.commit(reason)) {
        MsgBox("Error writing the file " + dialog.path() + "\n" + reason, nullptr).DoModal();
        return false;
    }
    if (set) {
        if (ConfigOption* o = set->option(OptionName::WmoSaveDir)) o->setString(dialog.directory());
        ConfigSave::save(*set, true);
    }
    return true;
}

void TabWMOGrid::email() {
    WMOMessage* message = doc_ ? doc_->wmoMessage() : nullptr;
    if (!message) {
        if (doc_) MsgBox(MessageAbsence::reason(*doc_), nullptr).DoModal();
        return;
    }
    ConfigSet* set = doc_->configSet();
    const std::string subject = WMOMessageText::mailSubject(*message);
    const std::string body =
        WMOMessageText::mailBody(*message, boolOption(set, OptionName::TempAppendNNNN));

    MailSession probe;
    if (!probe.isInstalled()) {
        MsgBox("Mapi is not installed on this machine\n" + MailSession::notInstalledReason(),
               nullptr)
            .DoModal();
        return;
    }
    MailMessage mail;
    mail.addRecipients(stringOption(set, OptionName::TempEmailAddress), MailMessage::To);
    // Every entry reaches the composer unless it is neither a mail address
    // nor a local name: those are named before the composer opens.
    const std::vector<std::string> unusable = MailSession::unusableRecipients(mail);
    if (!unusable.empty()) {
        std::string text = "The e-mail goes without " +
                           std::string(unusable.size() == 1 ? "this entry" : "these entries") +
                           " of TempEmailAddress, which " +
                           (unusable.size() == 1 ? "is" : "are") +
                           " neither a mail address nor a local name:";
        for (const std::string& entry : unusable) text += "\n\"" + entry + "\"";
        MsgBox(text, nullptr).DoModal();
    }
    mail.setSubject(subject);
    mail.setBody(body);

    MailSession session;
    if (!session.logon()) {
        char text[96];
        std::snprintf(text, sizeof text, "Couldn't login to MAPI!, Error:%u", session.lastError());
        MsgBox(text, nullptr).DoModal();
        return;
    }
    if (!session.send(mail, false, true, nullptr)) {
        char text[96];
        std::snprintf(text, sizeof text, "Couldn't send message!\nError:%u", session.lastError());
        const std::string& why = session.failureReason();
        MsgBox(why.empty() ? std::string(text) : text + ("\n" + why), nullptr).DoModal();
    }
}

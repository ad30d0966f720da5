#include "dialogs/MessageDialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

MessageDialog::MessageDialog(const std::string& text, bool question, bool withButtons,
                             QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Dialog"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("WARNING"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    heading->setAlignment(Qt::AlignHCenter);
    layout->addWidget(heading);

    auto* message = new QLabel(QString::fromStdString(text), this);
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(false);
    message->setObjectName(QStringLiteral("message"));
    layout->addWidget(message);

    notice_ = !withButtons;
    if (withButtons) {
        const QDialogButtonBox::StandardButtons buttons =
            question ? QDialogButtonBox::Yes | QDialogButtonBox::No : QDialogButtonBox::Ok;
        auto* box = new QDialogButtonBox(buttons, this);
        box->setObjectName(QStringLiteral("buttons"));
        connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
        layout->addWidget(box);
    }
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::addCancel()
{
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QPushButton* no = box ? box->button(QDialogButtonBox::No) : nullptr;
    if (!no) return;
    // No is an answer of its own; rejected (Cancel, Esc, close box) is not.
    disconnect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(no, &QPushButton::clicked, this, [this] { done(AnsweredNo); });
    QPushButton* cancel = box->addButton(QDialogButtonBox::Cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
}

void MessageDialog::reject()
{
    if (!notice_) QDialog::reject();
}

void MessageDialog::closeEvent(QCloseEvent* event)
{
    if (notice_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

/*
 * Shows a bold WARNING heading over a message sized to the screen, with Yes/No, OK or no buttons
 * at all. The width and height are worked out from the available screen area. A text taller than
 * the room scrolls in a fixed-size area. addCancel and makeNoDefault change the Yes/No box after
 * it is built, and reject and closeEvent keep a buttonless notice from being dismissed by Esc or
 * the close box.
 */
#include "dialogs/MessageDialog.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include "dialogs/ReadingTabOrder.h"
#include "dialogs/WrappingLabel.h"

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

    // The text is broken into lines to fit the screen; what is still too
    // tall for it scrolls, so that the box and its buttons always fit.
    auto* message = new WrappingLabel(QString::fromStdString(text), this);
    message->setObjectName(QStringLiteral("message"));
    // Uses the parent's screen when it has one, else the primary screen, else an assumed 1024 by
    // 768 area.
    const QScreen* screen = parent && parent->screen() ? parent->screen()
                                                       : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    const QMargins margins = layout->contentsMargins();
    const int frame = margins.left() + margins.right() + 40;
    // With room width 1920 and margins 9 and 9, frame is 58 and the cap is min(1862, 800) = 800,
    // so a text with natural width 1200 wraps at 800; the floor of 160 applies only on very narrow
    // screens.
    const int width = std::min(message->naturalWidth(), std::max(160, std::min(room.width() - frame, 800)));
    const int height = message->heightForWidth(width);
    message->setFixedSize(width, height);
    // Room height 1040 gives 820; anything taller than that scrolls.
    const int tallest = std::max(80, room.height() - 220);
    if (height > tallest) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(QStringLiteral("messageScroll"));
        scroll->setWidget(message);
        scroll->setWidgetResizable(false);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Space is added for the vertical scroll bar and both frame edges, so the wrapped text is
        // never covered.
        scroll->setFixedSize(width + scroll->verticalScrollBar()->sizeHint().width() +
                                 2 * scroll->frameWidth(),
                             tallest);
        layout->addWidget(scroll);
    } else {
        layout->addWidget(message);
    }
    setMaximumSize(room.size());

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
    ReadingTabOrder::apply(this);
}

MessageDialog::~MessageDialog() = default;

void MessageDialog::addCancel()
{
    // Found by object name, so this does nothing for a dialog built without buttons or without No.
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QPushButton* no = box ? box->button(QDialogButtonBox::No) : nullptr;
    if (!no) return;
    // No is an answer of its own; rejected (Cancel, Esc, close box) is not.
    disconnect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // No now ends the dialog with AnsweredNo instead of going through reject.
    connect(no, &QPushButton::clicked, this, [this] { done(AnsweredNo); });
    QPushButton* cancel = box->addButton(QDialogButtonBox::Cancel);
    connect(cancel, &QPushButton::clicked, this, [this] { done(Cancelled); });
}

void MessageDialog::makeNoDefault()
{
    auto* box = findChild<QDialogButtonBox*>(QStringLiteral("buttons"));
    QPushButton* no = box ? box->button(QDialogButtonBox::No) : nullptr;
    if (!no) return;
    // Return clicks the button with the focus when it is a push button,
    // else the default one: No is both.
    if (QPushButton* yes = box->button(QDialogButtonBox::Yes)) yes->setDefault(false);
    no->setDefault(true);
    no->setFocus();
}

void MessageDialog::reject()
{
    // A notice has no buttons, so Esc does not close it.
    if (!notice_) QDialog::reject();
}

void MessageDialog::closeEvent(QCloseEvent* event)
{
    if (notice_) {
        // The close box is ignored too: only accept() or done() ends a notice.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

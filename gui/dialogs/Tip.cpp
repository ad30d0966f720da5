/*
 * A tool-tip-style window that shows one plain-text label and hides and deletes itself on events
 * from the widgets it watches. The constructor filters events of the parent and of the parent's
 * top window, and dismisses the tip when the application stops being active. hideOnLeave adds one
 * area whose Leave also dismisses it.
 */
#include "dialogs/Tip.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>

Tip::Tip(const std::string& text, QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowTransparentForInput),
      label_(new QLabel(QString::fromStdString(text), this))
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setForegroundRole(QPalette::ToolTipText);
    setBackgroundRole(QPalette::ToolTipBase);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 1, 3, 1);
    label_->setTextFormat(Qt::PlainText);
    label_->setForegroundRole(QPalette::ToolTipText);
    layout->addWidget(label_);
    if (parent) {
        parent->installEventFilter(this);
        // The top window is watched separately only when it differs from the parent, so one widget
        // is never filtered twice.
        if (parent->window() != parent) parent->window()->installEventFilter(this);
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive) dismiss();
            });
}

void Tip::hideOnLeave(QWidget* area)
{
    // Only one leave area is watched; the previous area stops being filtered.
    if (area_) area_->removeEventFilter(this);
    area_ = area;
    if (area_) area_->installEventFilter(this);
}

bool Tip::eventFilter(QObject* watched, QEvent* event)
{
    // Leave counts only for area_, while Hide, WindowDeactivate and Close count for every watched
    // object.
    if (watched == area_ && event->type() == QEvent::Leave) dismiss();
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::Close:
        dismiss();
        break;
    default:
        break;
    }
    // Events are never consumed here; they go on to the watched widget.
    return QWidget::eventFilter(watched, event);
}

void Tip::dismiss()
{
    hide();
    deleteLater();
}

Tip::~Tip() = default;

bool Tip::Create()
{
    adjustSize();
    // Placed 12 pixels right of and below the cursor, so that the tip is not under it.
    const QPoint at = QCursor::pos() + QPoint(12, 12);
    move(at);
    show();
    raise();
    return isVisible();
}

void Tip::moveTo(int globalX, int globalY)
{
    move(globalX, globalY);
    raise();
}

std::string Tip::text() const
{
    return label_->text().toStdString();
}

void Tip::setText(const std::string& text)
{
    label_->setText(QString::fromStdString(text));
}

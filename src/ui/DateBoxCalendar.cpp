#include "ui/DateBoxCalendar.h"

#include "ui/HeldOnFrame.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCalendarWidget>
#include <QCursor>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

DateBox::Calendar::Calendar(DateBox *box) : QFrame(box, Qt::Popup), box_(box)
{
    setFrameShape(QFrame::StyledPanel);
    calendar = new QCalendarWidget(this);
    calendar->setLocale(QLocale(QLocale::English));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    // Its own date entry reads the locale's month-first order: what is typed goes to the box.
    calendar->setDateEditEnabled(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(calendar);
}

bool DateBox::Calendar::event(QEvent *event)
{
    return typedIntoBox(this, event) || QFrame::event(event);
}

bool DateBox::Calendar::eventFilter(QObject *watched, QEvent *event)
{
    // The year field gives the keyboard back to the days when it closes.
    if (event->type() == QEvent::Hide && qobject_cast<QAbstractSpinBox *>(watched) &&
        static_cast<QWidget *>(watched)->hasFocus())
        calendar->setFocus(Qt::OtherFocusReason);
    return typedIntoBox(watched, event) || QFrame::eventFilter(watched, event);
}

void DateBox::Calendar::showEvent(QShowEvent *event)
{
    // Every part of the calendar, also one made since it last opened, is watched for typing.
    for (QWidget *part : findChildren<QWidget *>())
        part->installEventFilter(this);
    QFrame::showEvent(event);
}

void DateBox::Calendar::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QFrame::keyPressEvent(event);
}

void DateBox::Calendar::mousePressEvent(QMouseEvent *event)
{
    const QPoint global = event->globalPosition().toPoint();
    // The click on the box's arrow that closes the calendar must not open it again.
    if (box_->arrowRect().contains(box_->mapFromGlobal(global)))
        setAttribute(Qt::WA_NoMouseReplay);
    // A press on a child window's frame (its close button) is the frame's once the calendar has
    // closed; a click into a control only closes the calendar.
    QPointer<QMdiSubWindow> frame;
    if (!rect().contains(event->position().toPoint()))
        frame = frameAt(global);
    if (!frame) {
        QFrame::mousePressEvent(event);
        return;
    }
    // Whether Qt replays the press that closed a popup differs between versions and platforms,
    // and the frame would take a replayed press for one on nothing: Qt is told to replay none and
    // the frame is given the press. Hidden, not closed as a popup closes itself: closing destroys
    // the calendar's native window, and the release of a quick click, which the window system
    // sent there while the calendar still held the pointer, would be dropped unseen.
    setAttribute(Qt::WA_NoMouseReplay);
    event->accept();
    hide();
    HeldOnFrame::press(frame, global, event->button());
}

void DateBox::Calendar::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    setAttribute(Qt::WA_NoMouseReplay, false);
    box_->update();
    const QPoint pointer = QCursor::pos();
    if (QMdiSubWindow *frame = frameAt(pointer))
        HeldOnFrame::pointAt(frame, pointer);
}

// A character, a paste or an erase while the calendar is open closes it and goes to the box, typed
// by the box's rules as if the calendar had not been open. The calendar keeps its own keys
// (arrows, pages, Home, End, Enter, Esc); its open year field and month menu keep theirs, which
// only turn it to another month.
bool DateBox::Calendar::typedIntoBox(QObject *watched, QEvent *event)
{
    if (!isVisible() || qobject_cast<QMenu *>(watched))
        return false;
    for (auto *part = qobject_cast<QWidget *>(watched); part && part != this;
         part = part->parentWidget())
        if (qobject_cast<QAbstractSpinBox *>(part) && part->isVisible())
            return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        if (!edits(static_cast<QKeyEvent *>(event)))
            return false;
        event->accept();
        return true;
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (!edits(key))
            return false;
        QKeyEvent typed(QEvent::KeyPress, key->key(), key->modifiers(), key->text(),
                        key->isAutoRepeat(), ushort(key->count()));
        closeForTyping();
        QCoreApplication::sendEvent(box_, &typed);
        return true;
    }
    case QEvent::InputMethod: {
        // What is still being composed waits for its commit.
        const QString commit = static_cast<QInputMethodEvent *>(event)->commitString();
        if (!commit.isEmpty()) {
            QInputMethodEvent typed;
            typed.setCommitString(commit);
            closeForTyping();
            QCoreApplication::sendEvent(box_, &typed);
        }
        return true;
    }
    default:
        return false;
    }
}

void DateBox::Calendar::closeForTyping()
{
    hide();
    if (!box_->hasFocus())
        box_->setFocus(Qt::PopupFocusReason);
}

// A child window's frame (title bar, buttons, border) at that point of the box's window. The frame
// tells its buttons apart by the pointer's moves, which the open calendar takes: left so, it takes
// the next press for one on nothing, and a click on its close button is lost.
QMdiSubWindow *DateBox::Calendar::frameAt(const QPoint &global) const
{
    auto *frame = qobject_cast<QMdiSubWindow *>(QApplication::widgetAt(global));
    return frame && frame->window() == box_->window() ? frame : nullptr;
}

#include "ui/HeldOnFrame.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>

namespace {

void sendMouse(QWidget *to, QEvent::Type type, const QPoint &global, Qt::MouseButton button,
               Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent event(type, to->mapFromGlobal(QPointF(global)), QPointF(global), button, buttons,
                      QGuiApplication::keyboardModifiers());
    QCoreApplication::sendEvent(to, &event);
}

} // namespace

void HeldOnFrame::press(QMdiSubWindow *frame, const QPoint &global, Qt::MouseButton button)
{
    // The frame may close at any of these.
    QPointer<QMdiSubWindow> held(frame);
    sendMouse(held, QEvent::MouseMove, global, Qt::NoButton);
    if (held)
        sendMouse(held, QEvent::MouseButtonPress, global, button, button);
    if (held)
        new HeldOnFrame(held, button);
}

void HeldOnFrame::pointAt(QMdiSubWindow *frame, const QPoint &global)
{
    sendMouse(frame, QEvent::MouseMove, global, Qt::NoButton);
}

HeldOnFrame::HeldOnFrame(QMdiSubWindow *frame, Qt::MouseButton button)
    : QObject(frame), frame_(frame), button_(button)
{
    qApp->installEventFilter(this);
}

HeldOnFrame::~HeldOnFrame()
{
    qApp->removeEventFilter(this);
}

bool HeldOnFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Each of the user's mouse events reaches a window first, then its widgets: taken there.
    if (!watched->isWindowType() || !event->spontaneous())
        return false;
    // A menu the press opened (the frame's window menu) takes the rest itself.
    if (QApplication::activePopupWidget()) {
        finish();
        return false;
    }
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // Released where the application never heard of it: off its windows, off the button.
        if (!(mouse->buttons() & button_)) {
            finish();
            return false;
        }
        sendMouse(frame_, QEvent::MouseMove, mouse->globalPosition().toPoint(), Qt::NoButton,
                  mouse->buttons());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != button_)
            return false;
        // The release may close the frame's window: nothing of this is used after it.
        QMdiSubWindow *frame = frame_;
        finish();
        sendMouse(frame, QEvent::MouseButtonRelease, mouse->globalPosition().toPoint(), button_,
                  mouse->buttons());
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        finish();
        return false;
    default:
        return false;
    }
}

void HeldOnFrame::finish()
{
    qApp->removeEventFilter(this);
    deleteLater();
}

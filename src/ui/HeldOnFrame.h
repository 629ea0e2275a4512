#pragma once

#include <QObject>
#include <QPoint>
#include <Qt>

class QMdiSubWindow;

// The rest of a press on a child window's frame that a popup took: the pointer's moves and the
// release, where they happen, go to the frame as they would have without the popup, so that its
// button acts only on a release over it. Qt itself hands them to no widget once the popup that had
// the press is gone. Lives no longer than the frame.
class HeldOnFrame : public QObject
{
public:
    // Hands the frame the press, where the pointer is, and the rest of it as it comes.
    static void press(QMdiSubWindow *frame, const QPoint &global, Qt::MouseButton button);
    // Tells the frame where the pointer is: it tells its buttons apart by the pointer's moves,
    // which an open popup takes.
    static void pointAt(QMdiSubWindow *frame, const QPoint &global);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    HeldOnFrame(QMdiSubWindow *frame, Qt::MouseButton button);
    ~HeldOnFrame() override;
    void finish();

    QMdiSubWindow *frame_;
    Qt::MouseButton button_;
};

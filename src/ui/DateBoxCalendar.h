#pragma once

#include "ui/DateBox.h"

#include <QFrame>

class QMdiSubWindow;

// The date box's drop-down: a calendar to pick from, closed by a click outside it, Esc, a pick or
// a character typed, which goes to the box.
class DateBox::Calendar : public QFrame
{
public:
    explicit Calendar(DateBox *box);

    QCalendarWidget *calendar = nullptr;

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    bool typedIntoBox(QObject *watched, QEvent *event);
    void closeForTyping();
    QMdiSubWindow *frameAt(const QPoint &global) const;

    DateBox *box_;
};

#pragma once

#include "circulation/SearchPanelPages.h"

#include <QFrame>
#include <QList>
#include <array>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QModelIndex;
class QTimer;
class RecordList;

// A card or book search panel laid over a circulation window: four prefix filter boxes above a
// list. Every keystroke runs the query afresh (once for keystrokes that arrive together: only the
// last text counts) and the list shows its first page; further pages are read as the list scrolls
// or its keys go past the rows held, End reading to the end. A key for the list acts on the list
// for all the text typed before it. The row the user selected stays selected by its key where the
// new rows hold it. F4 in the host's number box opens the panel as it was left. Picking the
// selected row hands the record's number to the host (picked), which writes it into its box, runs
// its own look-up and hides the panel. Used by the issue and return windows and the ledger.
class SearchPanel : public QFrame
{
    Q_OBJECT

public:
    enum class Kind {
        Card, // fraSearch: Name, Group, Father, Roll No.; picks a CardNo on Enter or double-click
        Book, // fraSearch2: Title, Author, Subject, Publisher; picks an AccessionNo on Enter only
    };

    // Placed at the given left and top of the host (twips), hidden.
    SearchPanel(Kind kind, QWidget *host, int leftTwips, int topTwips);

    Kind kind() const { return kind_; }
    RecordList *list() const { return list_; }
    QLineEdit *filter(int index) const { return filters_.value(index); }

    // Shows the panel as it was last left and puts the focus into its first filter box.
    void open();
    // LvLoadCardSerch / LvLoadBookSerch: runs the query for the four filters afresh.
    void reload();
    // Whether every row the query lists is in the list.
    bool listedWhole() const { return pages_.complete(); }

signals:
    // The picked record's CardNo or AccessionNo as text.
    void picked(const QString &number);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void pick(const QModelIndex &row);
    // Reads the rows after those held: a page, or with toEnd all the query lists.
    void readMore(bool toEnd);
    // Whether a key for the list goes past the rows held.
    bool passesRowsHeld(const QKeyEvent *key) const;
    void showRows(ListRows rows, bool keepCurrent);

    Kind kind_;
    SearchPanelPages pages_;
    QTimer *reloadTimer_ = nullptr;
    QLabel *header_ = nullptr;
    QList<QLineEdit *> filters_;
    RecordList *list_ = nullptr;
    // After a failed read nothing reads until the user's next key, click or scroll: the list's
    // own move after the key (End to the last row held) would wait for the lock and fail again.
    bool readsHeld_ = false;
};

#pragma once

#include "CirculationFixture.h"
#include "SearchQueries.h"

#include "circulation/SearchPanel.h"
#include "circulation/SearchPanelPages.h"
#include "ui/RecordList.h"

#include <QApplication>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QWidget>

#include <memory>

// A book and a card search panel on a window of their own, and what a fresh query of the table
// lists for the texts typed, to check the lists against.
class SearchPanelTest : public CirculationTest
{
protected:
    void SetUp() override
    {
        CirculationTest::SetUp();
        host = std::make_unique<QWidget>();
        host->resize(900, 700);
        books = new SearchPanel(SearchPanel::Kind::Book, host.get(), 0, 0);
        cards = new SearchPanel(SearchPanel::Kind::Card, host.get(), 0, 0);
        host->show();
    }
    void TearDown() override
    {
        host.reset();
        CirculationTest::TearDown();
    }

    static QList<QStringList> texts(const RecordList *list)
    {
        QList<QStringList> all;
        for (int row = 0; row < list->records()->size(); ++row)
            all << list->records()->row(row).texts;
        return all;
    }
    // What the table's query under the four patterns lists, filled as the list fills.
    static QList<QStringList> queried(SearchPanel::Kind kind, const std::array<QString, 4> &typed)
    {
        RecordList reference;
        if (kind == SearchPanel::Kind::Book) {
            Recordset rs = SearchQueries::books(db(), typed);
            reference.fill(rs,
                           {"BookID", "title", "Author", "Publisher", "Subject", "OT11", "OT12"});
        } else {
            Recordset rs = SearchQueries::cards(db(), typed);
            reference.fill(rs, {"CardID", "Name", "GroupName", "RollNo", "CardNo", "OT11", "OT13"});
        }
        return texts(&reference);
    }
    void expectQueried(SearchPanel *panel, const std::array<QString, 4> &typed)
    {
        for (int box = 0; box < 4; ++box)
            panel->filter(box)->setText(typed[size_t(box)]);
        panel->reload(); // at once, instead of after the keystrokes waiting
        EXPECT_EQ(texts(panel->list()), queried(panel->kind(), typed))
            << typed[0].toStdString() << "|" << typed[1].toStdString() << "|"
            << typed[2].toStdString() << "|" << typed[3].toStdString();
    }

    // Keys as a fast typist or a scanner sends them: each to the control that has the focus at
    // that moment, with nothing in between that QTest does not do itself.
    static void burst(const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    }
    static void burst(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }

    // Whether the list shows what a fresh query lists now, as far as it is read: its first page
    // at least, and all of it once it holds the query's last row.
    static bool listsAfresh(const SearchPanel *panel)
    {
        std::array<QString, 4> typed;
        for (int i = 0; i < 4; ++i)
            typed[size_t(i)] = panel->filter(i)->text();
        const QList<QStringList> all = queried(panel->kind(), typed);
        const QList<QStringList> shown = texts(panel->list());
        const bool read =
            panel->listedWhole()
                ? shown.size() == all.size()
                : shown.size() >= std::min<qsizetype>(all.size(), SearchPanelPages::PageRows);
        return read && shown == all.mid(0, shown.size());
    }
    // Each key listed once.
    static bool keysOnce(const RecordList *list)
    {
        QSet<QString> keys;
        for (int row = 0; row < list->records()->size(); ++row)
            keys.insert(list->records()->text(row, 0));
        return keys.size() == list->records()->size();
    }
    // Books whose titles begin with "Go" in several ways, keys spread far enough for parts.
    void addGoBooks()
    {
        Transaction transaction(db());
        for (int i = 1; i <= 300; ++i) {
            const int id = i * 97 % 40009;
            db().execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                         "Publisher) VALUES (?, ?, ?, 'Author', 'Subject', 'Publisher')",
                         {id, QString("A-%1").arg(id),
                          i % 5 == 0 ? QString(i % 2 ? "GODAN" : "godan")
                                     : QString("Gora %1").arg(i * 7919 % 301)});
        }
        transaction.commit();
    }
    // F4 in the window's box (or the panel opened as F4 opens it), the title typed over in the
    // panel, and the list once it shows the text and is read to its end by End; then Esc.
    static QList<QStringList> searched(QLineEdit *box, SearchPanel *panel, const QString &title)
    {
        if (box) {
            box->setFocus();
            burst(Qt::Key_F4);
        } else {
            panel->open();
        }
        EXPECT_TRUE(panel->isVisible());
        burst(Qt::Key_A, Qt::ControlModifier);
        if (title.isEmpty())
            burst(Qt::Key_Backspace);
        burst(title);
        QCoreApplication::processEvents(); // the reload waiting for the keys typed together
        EXPECT_TRUE(listsAfresh(panel)) << title.toStdString();
        // The list read to its end.
        panel->list()->setFocus(Qt::TabFocusReason);
        burst(Qt::Key_End);
        EXPECT_TRUE(panel->listedWhole());
        const QList<QStringList> listed = texts(panel->list());
        if (box)
            burst(Qt::Key_Escape);
        else
            panel->hide();
        EXPECT_FALSE(panel->isVisible());
        return listed;
    }

    std::unique_ptr<QWidget> host;
    SearchPanel *books = nullptr;
    SearchPanel *cards = nullptr;
};

#include "AnotherProgram.h"
#include "PatternSamples.h"
#include "SearchPanelFixture.h"

#include "circulation/CirculationRules.h"
#include "circulation/frmBookIssue.h"
#include "circulation/frmBookReceipt.h"
#include "controls/button/StyledButton.h"

#include <QScrollBar>
#include <QSignalSpy>

#include <algorithm>
#include <numeric>
#include <random>

// The panels list what the table's query lists, in its order (equal titles and names in key
// order), on tricky texts: letter case, accents, pattern characters, missing values.
TEST_F(SearchPanelTest, ListsWhatTheQueryListsInItsOrder)
{
    // Equal titles in several letter cases, beside the filters' tricky texts.
    const QStringList titles =
        QStringList{"Godan", "GODAN", "godan", "Godan"} + PatternSamples::texts();
    // Keys written out of order, so the table's order is not the order of writing.
    std::vector<int> keys(size_t(titles.size()));
    std::iota(keys.begin(), keys.end(), 1);
    std::shuffle(keys.begin(), keys.end(), std::mt19937(7));
    for (int i = 0; i < titles.size(); ++i)
        addBook(keys[size_t(i)], QString::number(keys[size_t(i)]), titles[i],
                i % 2 ? "Premchand" : "premchand", i % 3 ? "Stories" : "Poems",
                i % 4 ? "Rupa" : "NBT");
    addBook(100, "100", "Godan", "Premchand", "Stories", "Rupa");
    db().execute("UPDATE Book SET title = NULL WHERE BookID = 100");
    addBook(101, "101", "Godan", "Premchand", "Stories", "Rupa");
    db().execute("UPDATE Book SET Publisher = NULL WHERE BookID = 101");
    addGroup(1, "Class 5", 3);
    const int cardKeys[] = {5, 2, 8, 1, 7, 3};
    const char *names[] = {"Ravi", "RAVI", "ravi kumar", "Élan", "Asha", "Ravi"};
    for (int i = 0; i < 6; ++i)
        addCard(cardKeys[i], 100 + cardKeys[i], 1, QString::fromUtf8(names[i]),
                QString("R%1").arg(i), i == 5 ? QVariant() : QVariant("Father"));

    const QStringList typedTexts =
        PatternSamples::typed() + QStringList{"g", "GO", "godan", "'", "prem", "r"};
    // Also in a company that could not yet gain the indexes of the typed beginnings.
    for (const bool indexed : {true, false}) {
        if (!indexed) {
            // By another connection, as a company opened while another desk wrote.
            const auto other = Database::open(db().path());
            other->execute("DROP INDEX BookTitle");
            other->execute("DROP INDEX CardName");
        }
        for (const QString &typed : typedTexts) {
            expectQueried(books, {typed, "", "", ""});
            expectQueried(books, {"", typed, "", ""});
            expectQueried(books, {"", "", typed, ""});
            expectQueried(books, {"", "", "", typed});
            expectQueried(cards, {typed, "", "", ""});
            expectQueried(cards, {"", typed, "", ""});
            expectQueried(cards, {"", "", typed, ""});
            expectQueried(cards, {"", "", "", typed});
        }
        expectQueried(books, {"g", "p", "s", "r"});
    }
}

// Keystrokes that arrive together reload the list once, for the last text; a change to the table
// by this connection shows at the next keystroke, one by another program at the next keystroke
// or, when the rows were read just before, a moment after.
TEST_F(SearchPanelTest, ReloadsOnceForTheLastKeystrokeAndSeesChanges)
{
    addBook(1, "1", "Godan");
    addBook(2, "2", "Gaban");
    books->open();
    QSignalSpy resets(books->list()->records(), &QAbstractItemModel::modelReset);
    QTest::keyClicks(books->filter(0), "god");
    ASSERT_TRUE(waitFor([&] { return resets.count() > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(books->list()->records()->size(), 1);

    addBook(3, "3", "Godavari");
    books->filter(0)->setText("goda");
    ASSERT_TRUE(waitFor([&] { return books->list()->records()->size() == 2; }));
    {
        auto other = Database::open(db().path());
        other->execute("UPDATE Book SET title = 'Gods' WHERE BookID = 1");
    }
    books->filter(0)->setText("god");
    const auto expected = queried(SearchPanel::Kind::Book, {"god", "", "", ""});
    ASSERT_TRUE(waitFor([&] { return texts(books->list()) == expected; }));
    EXPECT_EQ(books->list()->records()->text(0, 1), "Godavari");
}

// Down, Enter and every key after them act on the list filtered for all the text typed before
// them, also after another program's save.
TEST_F(SearchPanelTest, KeysInABurstActOnAllTheTextTypedBeforeThem)
{
    addBook(1, "G-1", "Gaban");
    addBook(2, "G-2", "godavari tales");
    addBook(3, "G-3", "Godan");
    addBook(4, "G-4", "Gitanjali");
    EXPECT_TRUE(activate(host.get()));
    QSignalSpy picked(books, &SearchPanel::picked);

    // The list showing "G": "od", Down and Enter come before the list reloads.
    books->open();
    burst("G");
    ASSERT_TRUE(waitFor([&] { return books->list()->records()->size() == 4; }));
    ASSERT_EQ(books->list()->records()->text(0, 1), "Gaban");
    burst("od");
    burst(Qt::Key_Down);
    burst(Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked[0][0].toString(), "G-3");
    EXPECT_EQ(QApplication::focusWidget(), books->list());

    // After another program's save, F4 and the whole burst pick from the file as it is now.
    const auto other = Database::open(db().path());
    const QString insert = "INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                           "Publisher) VALUES (?, ?, ?, 'Author', 'Subject', 'Publisher')";
    other->execute(insert, {5, "G-5", "Godaan Retold"});
    books->hide();
    books->open();
    ASSERT_EQ(QApplication::focusWidget(), books->filter(0));
    burst(Qt::Key_A, Qt::ControlModifier);
    burst("God");
    burst(Qt::Key_Down);
    burst(Qt::Key_Return);
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked[1][0].toString(), "G-5"); // "Godaan Retold" before "Godan"
    EXPECT_EQ(books->list()->records()->size(), 3);

    // With no title typed: the author alone.
    other->execute(insert, {7, "G-7", "Gaban Again"});
    books->open();
    burst(Qt::Key_A, Qt::ControlModifier);
    burst(Qt::Key_Delete);
    QTest::mouseClick(books->filter(1), Qt::LeftButton);
    burst("Auth");
    burst(Qt::Key_Down);
    burst(Qt::Key_Return);
    ASSERT_EQ(picked.count(), 3);
    EXPECT_EQ(picked[2][0].toString(), "G-7");
    EXPECT_EQ(books->list()->records()->size(), 2);
}

// In the issue window, F4 and the keys in one burst: Enter picks the book of the text typed
// and closes the panel.
TEST_F(SearchPanelTest, IssueWindowF4AndABurstOfKeysPickTheBookTyped)
{
    addBook(1, "11", "Gaban");
    addBook(2, "12", "Godan");
    addBook(3, "13", "Gitanjali");
    auto *window = WindowRegistry::show<frmBookIssue>("frmBookIssue");
    EXPECT_TRUE(activate(window));
    auto *accessionNo = window->findChild<QLineEdit *>("txtAccessionNo");
    auto *panel = window->findChild<SearchPanel *>("fraSearch2");
    accessionNo->setFocus();
    burst(Qt::Key_F4);
    ASSERT_TRUE(panel->isVisible());
    burst("God");
    burst(Qt::Key_Down);
    burst(Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !panel->isVisible(); }));
    EXPECT_EQ(accessionNo->text(), "12");
    EXPECT_EQ(window->findChild<QLineEdit *>("txtTitle")->text(), "Godan");
    EXPECT_EQ(QApplication::focusWidget(), accessionNo);
}

// Another program's commits between F4s, before or after the window's own save: the next F4 and
// keystroke list what a fresh query lists.
TEST_F(SearchPanelTest, AnotherProgramsCommitAfterTheWindowsSaveShowsAtTheNextF4)
{
    addGoBooks();
    const auto other = Database::open(db().path());
    EXPECT_TRUE(activate(host.get()));
    for (int round = 1; round <= 4; ++round) {
        EXPECT_EQ(searched(nullptr, books, "go"),
                  queried(SearchPanel::Kind::Book, {"go", "", "", ""}));
        const bool ownSaveFirst = round % 2;
        if (ownSaveFirst)
            addBook(41000 + round, QString("O-%1").arg(round), QString("Gold %1").arg(round));
        other->execute("UPDATE Book SET title = ? WHERE BookID = 97",
                       {QString("Gobind %1").arg(round)});
        other->execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                       "Publisher) VALUES (?, ?, ?, 'A', 'S', 'P')",
                       {2 + round, QString("T-%1").arg(round), QString("Goa %1").arg(round)});
        other->execute("DELETE FROM Book WHERE BookID = ?", {90 + round});
        if (!ownSaveFirst)
            addBook(41000 + round, QString("O-%1").arg(round), QString("Gold %1").arg(round));
        EXPECT_EQ(searched(nullptr, books, "go"),
                  queried(SearchPanel::Kind::Book, {"go", "", "", ""}))
            << round;
    }
}

// Another program committing while the user types: every keystroke lists what a fresh query lists
// at that moment; a commit after the last keystroke shows at the next one, not before.
TEST_F(SearchPanelTest, AnotherProgramsCommitsShowAtTheNextKeystroke)
{
    addGoBooks();
    const auto other = Database::open(db().path());
    EXPECT_TRUE(activate(host.get()));
    int added = 0;
    const auto commit = [&] {
        ++added;
        other->execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                       "Publisher) VALUES (?, ?, ?, 'A', 'S', 'P')",
                       {43000 + added, QString("B-%1").arg(added), QString("Godan %1").arg(added)});
        other->execute("UPDATE Book SET title = ? WHERE BookID = ?",
                       {QString("Gone %1").arg(added), 97 * added});
    };
    books->open();
    burst(Qt::Key_A, Qt::ControlModifier);
    QString typed;
    for (const char letter : QByteArray("godan")) {
        commit();
        typed += QChar(letter);
        burst(QString(QChar(letter)));
        QCoreApplication::processEvents(); // the reload waiting for the key
        EXPECT_TRUE(listsAfresh(books)) << typed.toStdString();
    }
    const QList<QStringList> shown = texts(books->list());
    commit();
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(books->list()), shown);
    burst(Qt::Key_Backspace);
    QCoreApplication::processEvents();
    EXPECT_TRUE(listsAfresh(books));
}

// Lists longer than a page, while another desk commits between the keys: every keystroke shows the
// first page of a fresh query; Down, Page Down and a scroll to the bottom read on past the rows
// held, and End to the end. Titles changed, rows deleted, added below the highest key, written
// whole again or given another key never show a key twice nor a row the query no longer lists:
// after each page read the list is what a fresh query lists then, and after End all of it. The
// same for the card panel and for an author typed alone, which passes over the table.
TEST_F(SearchPanelTest, PagesReadOnAsTheListMovesAndEqualAFreshQueryWhileAnotherDeskCommits)
{
    addGroup(1, "Class 5", 50);
    {
        Transaction transaction(db());
        for (int i = 1; i <= 1500; ++i) {
            const int id = i * 7919 % 100003;
            db().execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                         "Publisher) VALUES (?, ?, ?, ?, 'Subject', 'Publisher')",
                         {id, QString("A-%1").arg(id),
                          i % 7 == 0 ? QString(i % 2 ? "GODAN" : "godan")
                                     : QString("Go %1").arg(i * 31 % 1501, 4),
                          i % 3 ? "Premchand" : "Tagore"});
        }
        for (int i = 1; i <= 400; ++i)
            db().execute("INSERT INTO Card (CardID, CardNo, GroupID, GroupName, RollNo, Name, "
                         "OT11) VALUES (?, ?, 1, 'Class 5', 'R', ?, 'Father')",
                         {i * 613 % 4001, i, QString("Member %1").arg(i * 17 % 401, 3)});
        transaction.commit();
    }
    const auto other = Database::open(db().path());
    EXPECT_TRUE(activate(host.get()));
    std::mt19937 random(4242);
    const auto any = [&](int size) { return int(random() % unsigned(size)); };
    int fresh = 200000;
    // A change of another desk, mostly to a row listed.
    const auto commit = [&](SearchPanel *panel) {
        const bool book = panel->kind() == SearchPanel::Kind::Book;
        const RecordList *list = panel->list();
        const int listed = list->records()->size()
                               ? list->records()->text(any(list->records()->size()), 0).toInt()
                               : 1;
        const QString table = book ? "Book" : "Card";
        const QString key = book ? "BookID" : "CardID";
        const QString sorted = book ? "title" : "Name";
        const QString text = QString(book ? "Go %1" : "Member %1").arg(any(1600), 4);
        switch (any(5)) {
        case 0:
            other->execute(QString("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(table, sorted, key),
                           {text, listed});
            break;
        case 1:
            other->execute(QString("DELETE FROM %1 WHERE %2 = ?").arg(table, key), {listed});
            break;
        case 2: // below the highest key, under any title
            other->execute(book ? "INSERT OR IGNORE INTO Book (BookID, AccessionNo, title, "
                                  "Author, Subject, Publisher) VALUES (?, 'N', ?, 'Premchand', "
                                  "'Subject', 'Publisher')"
                                : "INSERT OR IGNORE INTO Card (CardID, CardNo, GroupID, "
                                  "GroupName, RollNo, Name, OT11) VALUES (?, 9, 1, 'Class 5', "
                                  "'R', ?, 'Father')",
                           {1 + any(3000), text});
            break;
        case 3:
            other->execute(book ? "INSERT OR REPLACE INTO Book (BookID, AccessionNo, title, "
                                  "Author, Subject, Publisher) VALUES (?, 'R', ?, 'Premchand', "
                                  "'Subject', 'Publisher')"
                                : "INSERT OR REPLACE INTO Card (CardID, CardNo, GroupID, "
                                  "GroupName, RollNo, Name, OT11) VALUES (?, 9, 1, 'Class 5', "
                                  "'R', ?, 'Father')",
                           {listed, text});
            break;
        default:
            other->execute(QString("UPDATE OR IGNORE %1 SET %2 = ? WHERE %2 = ?").arg(table, key),
                           {any(2) ? ++fresh : 1 + any(3000), listed});
        }
    };
    const std::array<std::array<QString, 2>, 5> searches = {
        {{"g", ""}, {"go 1", ""}, {"", ""}, {"", "prem"}, {"m", ""}}};
    for (int round = 0; round < 15; ++round) {
        const auto &[title, author] = searches[size_t(round % 5)];
        SearchPanel *panel = round % 5 == 4 ? cards : books;
        RecordList *list = panel->list();
        const std::string where = "round " + std::to_string(round);
        panel->open();
        for (int box = 0; box < 2; ++box) {
            QTest::mouseClick(panel->filter(box), Qt::LeftButton);
            burst(Qt::Key_A, Qt::ControlModifier);
            burst(Qt::Key_Delete);
            // Each keystroke lists the first page of what the file holds then.
            for (const QChar c : box == 0 ? title : author) {
                commit(panel);
                burst(QString(c));
                QCoreApplication::processEvents(); // the reload waiting for the key
                ASSERT_TRUE(listsAfresh(panel)) << where << " " << box;
            }
        }
        QCoreApplication::processEvents();
        ASSERT_TRUE(listsAfresh(panel)) << where;
        ASSERT_FALSE(panel->listedWhole()) << where;
        list->setFocus(Qt::TabFocusReason);
        burst(Qt::Key_Down);
        bool committed = false;
        for (int step = 0; step < 40 && !panel->listedWhole(); ++step) {
            if (any(3) == 0) {
                commit(panel);
                committed = true;
            }
            const int held = list->records()->size();
            QSignalSpy resets(list->records(), &QAbstractItemModel::modelReset);
            switch (any(4)) {
            case 0:
                for (int press = any(40); press >= 0; --press)
                    burst(Qt::Key_Down);
                break;
            case 1:
                for (int press = any(12); press >= 0; --press)
                    burst(Qt::Key_PageDown);
                break;
            case 2: // the scroll bar dragged to its end
                list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                break;
            default:
                burst(Qt::Key_Up);
            }
            QCoreApplication::processEvents(); // the page of a scroll
            EXPECT_TRUE(keysOnce(list)) << where << ", step " << step;
            const bool read = resets.count() > 0 || list->records()->size() != held;
            if (read || !committed) {
                ASSERT_TRUE(listsAfresh(panel)) << where << ", step " << step;
                committed = false;
            }
        }
        // A commit once every row is read shows at the next keystroke, as after the last one.
        const bool whole = panel->listedWhole();
        const QList<QStringList> shown = texts(list);
        if (any(2))
            commit(panel);
        burst(Qt::Key_End);
        EXPECT_TRUE(panel->listedWhole()) << where;
        if (whole)
            EXPECT_EQ(texts(list), shown) << where;
        else
            ASSERT_TRUE(listsAfresh(panel)) << where;
        EXPECT_EQ(list->currentIndex().row(), list->records()->size() - 1) << where;
        panel->hide();
    }
}

// A user at the issue and return windows, all by keys: the window's save, F4 and a letter, another
// program's commit, the next letter and Down at once. Down and the keys after it act on the rows a
// fresh query lists, also within the moment after a read in which the list holds back another
// program's commits while the user types.
TEST_F(SearchPanelTest, AfterTheWindowsSaveTheListKeysActOnWhatAFreshQueryLists)
{
    addGroup(1, "Class 5", 50);
    addCard(1, 101, 1, "Asha Verma", "R7");
    addGoBooks();
    addBook(45000, "9001", "Gone Again");
    auto *issue = WindowRegistry::show<frmBookIssue>("frmBookIssue");
    auto *receipt = WindowRegistry::show<frmBookReceipt>("frmBookReceipt");
    const auto other = Database::open(db().path());
    const auto typeInto = [](QWidget *window, const char *name, const QString &text) {
        window->findChild<QLineEdit *>(name)->setFocus();
        burst(Qt::Key_A, Qt::ControlModifier);
        burst(text);
        burst(Qt::Key_Return);
    };
    int round = 0;
    {
        for (QWidget *window : {static_cast<QWidget *>(issue), static_cast<QWidget *>(receipt)}) {
            ++round;
            const std::string where = window->objectName().toStdString();
            ASSERT_TRUE(activate(window));
            window->findChild<QLineEdit *>("txtSrNo")->setFocus(Qt::TabFocusReason);
            burst(Qt::Key_Return);
            typeInto(window, "txtCardNo", "101");
            typeInto(window, "txtAccessionNo", "9001");
            dialogs->expectOk();
            dialogs->answers << Dialogs::Answer::No; // no slip printed
            window->findChild<StyledButton *>("cmdsave")->setFocus(Qt::TabFocusReason);
            burst(Qt::Key_Return);
            ASSERT_EQ(bookField(45000, "Status").toString(),
                      window == issue ? "Issue" : "Available")
                << where << ": " << dialogs->texts().join('|').toStdString();

            auto *panel = window->findChild<SearchPanel *>("fraSearch2");
            window->findChild<QLineEdit *>("txtAccessionNo")->setFocus();
            burst(Qt::Key_F4);
            ASSERT_TRUE(panel->isVisible()) << where;
            burst(Qt::Key_A, Qt::ControlModifier);
            burst("g");
            QCoreApplication::processEvents();
            // A title that comes first among those beginning with "go".
            other->execute(
                "INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                "Publisher) VALUES (?, ?, ?, 'A', 'S', 'P')",
                {46000 + round, QString("N-%1").arg(round), QString("Go %1 First").arg(round)});
            burst("o");
            burst(Qt::Key_Down);
            ASSERT_TRUE(waitFor([&] { return QApplication::focusWidget() == panel->list(); }))
                << where;
            EXPECT_TRUE(listsAfresh(panel)) << where;
            EXPECT_EQ(panel->list()->currentIndex().row(), 0) << where;
            burst(Qt::Key_Escape);
            EXPECT_FALSE(panel->isVisible()) << where;
        }
    }
}

// Two desks on one library, the user at the issue and return windows with keys and the mouse: F4,
// "B"; the other desk retitles a book of the "Ba" list; "a"; it retitles the 11th row; Backspace
// and "a"; a click on the third row and Enter at once. Every keystroke lists what a fresh query
// lists, Enter picks the book clicked (by its key, read afresh) and the panel closes. A commit
// after the last keystroke shows at the next one, and a clicked book deleted meanwhile is no pick.
TEST_F(SearchPanelTest, EnterPicksTheBookClickedWhileAnotherDeskCommits)
{
    addGroup(1, "Class 5", 50);
    addCard(1, 101, 1, "Asha Verma", "R7");
    for (int i = 0; i < 30; ++i)
        addBook(1 + i * 17 % 30, QString::number(5000 + i), QString("Ba %1").arg(i * 7 % 30, 3));
    addBook(31, "6001", "Bo Peep");
    addBook(32, "6002", "Cat Tales");
    auto *issue = WindowRegistry::show<frmBookIssue>("frmBookIssue");
    auto *receipt = WindowRegistry::show<frmBookReceipt>("frmBookReceipt");
    const auto other = Database::open(db().path());
    const auto retitle = [&](const QString &key, const QString &title) {
        other->execute("UPDATE Book SET title = ? WHERE BookID = ?", {title, key.toInt()});
    };
    int round = 0;
    {
        for (QWidget *window : {static_cast<QWidget *>(issue), static_cast<QWidget *>(receipt)}) {
            ++round;
            const std::string where = window->objectName().toStdString();
            auto *accessionNo = window->findChild<QLineEdit *>("txtAccessionNo");
            auto *panel = window->findChild<SearchPanel *>("fraSearch2");
            RecordList *list = panel->list();
            const auto listsAfresh = [&](const QString &typed) {
                return texts(list) == queried(SearchPanel::Kind::Book, {typed, "", "", ""})
                                          .mid(0, SearchPanelPages::PageRows);
            };
            ASSERT_TRUE(activate(window)) << where;
            accessionNo->setFocus();
            burst(Qt::Key_F4);
            ASSERT_TRUE(panel->isVisible()) << where;
            burst(Qt::Key_A, Qt::ControlModifier);
            burst("B");
            ASSERT_TRUE(waitFor([&] { return listsAfresh("B"); })) << where;
            retitle(list->records()->text(5, 0), QString("Ba %1 Retitled").arg(round));
            burst("a");
            QCoreApplication::processEvents(); // the reload waiting for the key
            EXPECT_TRUE(listsAfresh("Ba")) << where;
            retitle(list->records()->text(10, 0), QString("Zz %1").arg(round));
            burst(Qt::Key_Backspace);
            burst("a");
            QCoreApplication::processEvents();
            EXPECT_TRUE(listsAfresh("Ba")) << where;

            // A commit after the last keystroke: the list stays until the next one.
            retitle(list->records()->text(0, 0), QString("Zy %1").arg(round));
            QCoreApplication::processEvents();
            EXPECT_FALSE(listsAfresh("Ba")) << where;
            const QString clicked = list->records()->text(2, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->records()->index(2, 1)).center());
            if (window == receipt)
                dialogs->expectOk(); // a book on the shelf: the look-up refuses it
            burst(Qt::Key_Return);
            EXPECT_FALSE(panel->isVisible()) << where;
            EXPECT_EQ(accessionNo->text(), bookField(clicked.toInt(), "AccessionNo").toString())
                << where;

            // The next F4 and keystroke show that commit; a book clicked and then deleted by the
            // other desk is no pick: the panel stays as it is.
            accessionNo->setFocus();
            burst(Qt::Key_F4);
            burst(Qt::Key_Backspace);
            burst("a");
            QCoreApplication::processEvents();
            EXPECT_TRUE(listsAfresh("Ba")) << where;
            const QString gone = list->records()->text(1, 0);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualRect(list->records()->index(1, 1)).center());
            other->execute("DELETE FROM Book WHERE BookID = ?", {gone.toInt()});
            accessionNo->setText(QString());
            burst(Qt::Key_Return);
            EXPECT_TRUE(panel->isVisible()) << where;
            EXPECT_EQ(accessionNo->text(), QString()) << where;
            EXPECT_EQ(list->currentIndex().row(), 1) << where;
            burst(Qt::Key_Escape);
            ASSERT_FALSE(panel->isVisible()) << where;
        }
    }
}

// The card panel picks on a double-click too: F4 in Card No., "M"; the other desk renames a card
// of the list; "e"; it renames "Member 1", the first row; Backspace and "e"; a double-click on the
// first row picks "Member 10", the card a fresh query lists first, in the issue and return windows.
TEST_F(SearchPanelTest, ADoubleClickPicksTheCardAFreshQueryListsWhileAnotherDeskCommits)
{
    addGroup(1, "Class 5", 50);
    for (int id = 1; id <= 60; ++id)
        addCard(id, 100 + id, 1, QString("Member %1").arg(id), QString("R%1").arg(id));
    auto *issue = WindowRegistry::show<frmBookIssue>("frmBookIssue");
    auto *receipt = WindowRegistry::show<frmBookReceipt>("frmBookReceipt");
    const auto other = Database::open(db().path());
    int round = 0;
    for (QWidget *window : {static_cast<QWidget *>(issue), static_cast<QWidget *>(receipt)}) {
        ++round;
        const std::string where = window->objectName().toStdString();
        auto *cardNo = window->findChild<QLineEdit *>("txtCardNo");
        auto *panel = window->findChild<SearchPanel *>("fraSearch");
        RecordList *list = panel->list();
        const auto listsAfresh = [&](const QString &typed) {
            return texts(list) == queried(SearchPanel::Kind::Card, {typed, "", "", ""})
                                      .mid(0, SearchPanelPages::PageRows);
        };
        // Every card under its own name again.
        for (int id = 1; id <= 60; ++id)
            db().execute("UPDATE Card SET Name = ? WHERE CardID = ?",
                         {QString("Member %1").arg(id), id});
        ASSERT_TRUE(activate(window)) << where;
        cardNo->setFocus();
        burst(Qt::Key_F4);
        ASSERT_TRUE(panel->isVisible()) << where;
        burst(Qt::Key_A, Qt::ControlModifier);
        burst("M");
        ASSERT_TRUE(waitFor([&] { return listsAfresh("M"); })) << where;
        other->execute("UPDATE Card SET Name = ? WHERE CardID = 40", {QString("Mx %1").arg(round)});
        burst("e");
        QCoreApplication::processEvents(); // the reload waiting for the key
        EXPECT_TRUE(listsAfresh("Me")) << where;
        other->execute("UPDATE Card SET Name = 'Qx B' WHERE CardID = 1");
        burst(Qt::Key_Backspace);
        burst("e");
        QCoreApplication::processEvents();
        EXPECT_TRUE(listsAfresh("Me")) << where;
        EXPECT_EQ(list->records()->text(0, 1), "Member 10") << where;

        // A double-click as the window system delivers it: a click, then the double-click.
        const QPoint first = list->visualRect(list->records()->index(0, 1)).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
        EXPECT_FALSE(panel->isVisible()) << where;
        EXPECT_EQ(cardNo->text(), "110") << where;
        EXPECT_EQ(window->findChild<QLineEdit *>("txtName")->text(), "Member 10") << where;
    }
}

// A seeded session on both panels, the user typing, clicking, moving and picking while the window
// saves and another program commits: after every keystroke the list is what a fresh query lists and
// the row the user selected is still selected by its key, or none is once it is not listed; keys
// for the list and saves or commits change no row of it; a pick by Enter, a click or a double-click
// hands over the record of the row chosen as it stands, nothing for a record gone or no row chosen,
// and the book list picks nothing on a double-click. Titles and names share beginnings in several
// letter cases and scripts, the Kelvin sign among them, which the filters fold to "k".
TEST_F(SearchPanelTest, ARandomSessionListsAFreshQueryAndPicksTheRowChosen)
{
    const QStringList beginnings =
        QString::fromUtf8("Ka ka \u212Aa Kb Go go G\u00f6 Ga ia IA").split(' ');
    const QString typable = QString::fromUtf8("kKaAgGoO\u00f6\u212AiIb ");
    const auto other = Database::open(db().path());
    addGroup(1, "Class 5", 50);
    EXPECT_TRUE(activate(host.get()));
    int next = 1;
    {
        std::mt19937 random(7919);
        const auto any = [&](int size) { return int(random() % unsigned(size)); };
        // A row written, changed or deleted, by this window's connection or the other program's.
        const auto write = [&](Database &on, SearchPanel::Kind kind, int key) {
            const QString text = beginnings[any(beginnings.size())] + QString::number(any(10));
            const QVariant maybe = any(8) == 0 ? QVariant() : QVariant("Same");
            const bool books = kind == SearchPanel::Kind::Book;
            switch (any(5)) {
            case 0:
                if (books)
                    on.execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                               "Publisher) VALUES (?, ?, ?, ?, 'Same', 'Same')",
                               {next, QString("A-%1").arg(next), text, maybe});
                else
                    on.execute("INSERT INTO Card (CardID, CardNo, GroupID, GroupName, RollNo, "
                               "Name, OT11) VALUES (?, ?, 1, 'Same', 'Same', ?, ?)",
                               {next, 1000 + next, text, maybe});
                ++next;
                break;
            case 1:
                on.execute(
                    books ? "UPDATE Book SET title = ?, AccessionNo = ? WHERE BookID = ?"
                          : "UPDATE Card SET Name = ?, CardNo = ? WHERE CardID = ?",
                    {text, books ? QVariant(QString("U-%1").arg(key)) : QVariant(2000 + key), key});
                break;
            case 2: // a row written whole again, its old one removed without a trigger
                if (books)
                    on.execute("INSERT OR REPLACE INTO Book (BookID, AccessionNo, title, Author, "
                               "Subject, Publisher) VALUES (?, ?, ?, 'Same', 'Same', 'Same')",
                               {key % next, QString("R-%1").arg(key), text});
                else
                    on.execute("INSERT OR REPLACE INTO Card (CardID, CardNo, GroupID, GroupName, "
                               "RollNo, Name, OT11) VALUES (?, ?, 1, 'Same', 'Same', ?, 'Same')",
                               {key % next, 3000 + key, text});
                break;
            case 3: // a key changed
                on.execute(books ? "UPDATE OR IGNORE Book SET BookID = ? WHERE BookID = ?"
                                 : "UPDATE OR IGNORE Card SET CardID = ? WHERE CardID = ?",
                           {next++, key});
                break;
            default:
                on.execute(books ? "DELETE FROM Book WHERE BookID = ?"
                                 : "DELETE FROM Card WHERE CardID = ?",
                           {key});
            }
        };
        for (int i = 0; i < 150; ++i) {
            write(db(), SearchPanel::Kind::Book, any(next + 2));
            write(db(), SearchPanel::Kind::Card, any(next + 2));
        }

        SearchPanel *panel = nullptr;
        for (int step = 0; step < 400; ++step) {
            const std::string where = "step " + std::to_string(step);
            SearchPanel *wanted = any(2) ? books : cards;
            if (wanted != panel) {
                if (panel)
                    panel->hide();
                panel = wanted;
                panel->open();
            }
            RecordList *list = panel->list();
            // The reload waiting for the keys typed together.
            const auto settle = [] { QCoreApplication::processEvents(); };
            settle();
            const QList<QStringList> shown = texts(list);
            const QModelIndex current = list->currentIndex();
            const bool selected = current.isValid() && list->selectionModel()->isSelected(current);
            const QString chosen = selected ? list->records()->text(current.row(), 0) : QString();
            QSignalSpy picked(panel, &SearchPanel::picked);
            QSignalSpy resets(list->records(), &QAbstractItemModel::modelReset);
            // A point on a row in sight, or now and then anywhere in the list, and the row there.
            QPoint point(30, any(list->viewport()->height()));
            if (list->records()->size() > 0 && any(5)) {
                const QModelIndex row =
                    list->records()->index(any(std::min(list->records()->size(), 8)), 1);
                if (list->viewport()->rect().contains(list->visualRect(row).center()))
                    point = list->visualRect(row).center();
            }
            const QModelIndex under = list->indexAt(point);
            const auto expectPickOf = [&](const QModelIndex &row) {
                std::optional<QString> number;
                if (row.isValid()) {
                    const double key = list->records()->text(row.row(), 0).toDouble();
                    Database &fresh = *other;
                    number = panel->kind() == SearchPanel::Kind::Book
                                 ? CirculationRules::pickedAccessionNo(fresh, key)
                                 : CirculationRules::pickedCardNo(fresh, key);
                }
                if (number) {
                    ASSERT_EQ(picked.count(), 1) << where;
                    EXPECT_EQ(picked[0][0].toString(), *number) << where;
                } else {
                    EXPECT_EQ(picked.count(), 0) << where;
                }
            };

            switch (const int action = any(10)) {
            case 0:
            case 1:
            case 2:
            case 3: { // a keystroke in a filter box, mostly the first
                int boxIndex = any(3) ? 0 : 1 + any(3);
                // A list that shows nothing makes the user take back a letter.
                bool erase = action == 3;
                if (shown.isEmpty())
                    for (int i = 0; i < 4; ++i)
                        if (!panel->filter(i)->text().isEmpty() && (!erase || any(2))) {
                            boxIndex = i;
                            erase = true;
                        }
                QLineEdit *box = panel->filter(boxIndex);
                const QString before = box->text();
                QTest::mouseClick(box, Qt::LeftButton);
                // Mostly the next letter of a title or name listed, in either case.
                QStringList going;
                for (const QString &text :
                     boxIndex ? QStringList{"Same"} : beginnings + QStringList{"Go1", "Ka2"})
                    if (text.size() > before.size() &&
                        text.left(before.size()).toLower() == before.toLower())
                        going << text;
                QChar c = typable[any(typable.size())];
                if (!going.isEmpty() && any(4)) {
                    c = going[any(going.size())][before.size()];
                    c = any(2) ? c.toUpper() : c.toLower();
                }
                if (erase || before.size() > 3)
                    burst(Qt::Key_Backspace);
                else if (c.unicode() < 0x80)
                    burst(QString(c));
                else // a key of another keyboard layout
                    QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c),
                                        Qt::NoModifier);
                settle();
                if (box->text() == before) { // a Backspace in an empty box changes nothing
                    EXPECT_EQ(resets.count(), 0) << where;
                    break;
                }
                std::array<QString, 4> typed;
                for (int i = 0; i < 4; ++i)
                    typed[size_t(i)] = panel->filter(i)->text();
                ASSERT_TRUE(listsAfresh(panel)) << where;
                bool stillListed = false;
                for (int row = 0; row < list->records()->size() && !chosen.isEmpty(); ++row)
                    stillListed |= list->records()->text(row, 0) == chosen;
                const QModelIndex now = list->currentIndex();
                if (stillListed) {
                    ASSERT_TRUE(now.isValid()) << where;
                    EXPECT_EQ(list->records()->text(now.row(), 0), chosen) << where;
                    EXPECT_TRUE(list->selectionModel()->isSelected(now)) << where;
                } else {
                    EXPECT_FALSE(now.isValid()) << where;
                    EXPECT_TRUE(list->selectionModel()->selectedRows().isEmpty()) << where;
                }
                break;
            }
            case 4: // the window's own save, or another program's commit, often of the row chosen
                if (current.isValid() && any(2))
                    (any(2) ? db() : *other)
                        .execute(panel->kind() == SearchPanel::Kind::Book
                                     ? "DELETE FROM Book WHERE BookID = ?"
                                     : "DELETE FROM Card WHERE CardID = ?",
                                 {list->records()->text(current.row(), 0).toInt()});
                else
                    write(any(2) ? db() : *other, panel->kind(), any(next + 2));
                QCoreApplication::processEvents();
                EXPECT_EQ(texts(list), shown) << where;
                break;
            case 5: // a click on a row, or below the rows
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
                EXPECT_EQ(list->currentIndex().isValid(), under.isValid() || current.isValid())
                    << where;
                break;
            case 6: // keys for the list
                list->setFocus(Qt::MouseFocusReason);
                burst(any(2) ? Qt::Key_Down : Qt::Key_Up);
                settle();
                // Past the rows held a page is read: added to them, or the list read afresh
                // where the file changed since.
                if (resets.count() == 0)
                    EXPECT_EQ(texts(list).mid(0, shown.size()), shown) << where;
                else
                    EXPECT_TRUE(listsAfresh(panel)) << where;
                EXPECT_TRUE(keysOnce(list)) << where;
                break;
            case 7:
            case 8: // Enter on the row chosen, maybe clicked first
                if (action == 8 && under.isValid())
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                                      list->visualRect(under).center());
                list->setFocus(Qt::MouseFocusReason);
                burst(Qt::Key_Return);
                settle();
                EXPECT_EQ(resets.count(), 0) << where;
                expectPickOf(list->currentIndex());
                break;
            default: // a double-click as the window system delivers it
                if (under.isValid()) {
                    const QPoint at = list->visualRect(under).center();
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
                    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
                    settle();
                    EXPECT_EQ(list->currentIndex().row(), under.row()) << where;
                    if (panel->kind() == SearchPanel::Kind::Card)
                        expectPickOf(under);
                    else
                        EXPECT_EQ(picked.count(), 0) << where;
                }
            }
            if (HasFatalFailure())
                return;
        }
        panel->hide();
    }
}

// Another desk deletes the selected book, or takes it out of the filter, and the list is read
// again at the next page: the cursor stays where it stood, on the book now there or on the last
// one, selected, so that Enter picks that book and Down goes on from it.
TEST_F(SearchPanelTest, TheCursorStaysWhereItStoodWhenAnotherDeskRemovesItsRow)
{
    {
        Transaction transaction(db());
        for (int i = 0; i < 200; ++i)
            addBook(i * 37 % 211 + 1, QString("B-%1").arg(i),
                    QString("Go %1").arg(i, 3, 10, QChar('0')));
        transaction.commit();
    }
    const auto other = Database::open(db().path());
    EXPECT_TRUE(activate(host.get()));
    RecordList *list = books->list();
    QSignalSpy picked(books, &SearchPanel::picked);
    const auto key = [&](int row) { return list->records()->text(row, 0).toInt(); };
    const auto scrollToTheBottom = [&] {
        list->verticalScrollBar()->setValue(0);
        list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::processEvents(); // the page of a scroll
    };
    books->open();
    burst("go");
    QCoreApplication::processEvents();
    burst(Qt::Key_Down);
    for (int press = 0; press < 10; ++press)
        burst(Qt::Key_Down);
    ASSERT_EQ(list->currentIndex().row(), 10);
    ASSERT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    const int gone = key(10);
    const int below = key(11);
    other->execute("DELETE FROM Book WHERE BookID = ?", {gone});
    scrollToTheBottom();
    ASSERT_GT(list->records()->size(), SearchPanelPages::PageRows);
    ASSERT_TRUE(list->currentIndex().isValid());
    EXPECT_EQ(list->currentIndex().row(), 10);
    EXPECT_EQ(key(10), below);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    burst(Qt::Key_Return);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toString(), bookField(below, "AccessionNo").toString());
    books->open();
    list->setFocus(Qt::TabFocusReason);
    burst(Qt::Key_Down);
    EXPECT_EQ(list->currentIndex().row(), 11);

    // Taken out of the filter with most of the list: the cursor stays on the last row.
    for (int press = 0; press < 80; ++press)
        burst(Qt::Key_Down);
    const int row = list->currentIndex().row();
    ASSERT_EQ(row, 91);
    ASSERT_FALSE(books->listedWhole());
    other->execute("UPDATE Book SET title = 'Ha ' || title WHERE title > 'Go 060'");
    scrollToTheBottom();
    ASSERT_TRUE(books->listedWhole());
    ASSERT_EQ(list->records()->size(), 60);
    EXPECT_EQ(list->currentIndex().row(), 59);
    EXPECT_TRUE(list->selectionModel()->isSelected(list->currentIndex()));
    burst(Qt::Key_Up);
    EXPECT_EQ(list->currentIndex().row(), 58);
    burst(Qt::Key_Return);
    ASSERT_EQ(picked.size(), 1);
    EXPECT_EQ(picked.takeFirst().at(0).toString(), bookField(key(58), "AccessionNo").toString());
}

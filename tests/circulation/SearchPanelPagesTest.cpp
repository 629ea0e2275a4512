#include "LockHolder.h"
#include "ScriptedDialogs.h"
#include "SearchPanelFixture.h"

#include <QCursor>
#include <QScrollBar>
#include <QWheelEvent>

#include <functional>
#include <optional>
#include <random>

namespace {

using Texts = QList<QStringList>;

// Whether the list is what a query that lists all lists, as far as the list is read: its first
// page at least, and all of it once the panel holds the query's last row.
bool readFrom(const SearchPanel *panel, const Texts &shown, const Texts &all)
{
    const bool read =
        panel->listedWhole()
            ? shown.size() == all.size()
            : shown.size() >= std::min<qsizetype>(all.size(), SearchPanelPages::PageRows);
    return read && shown == all.mid(0, shown.size());
}

std::array<QString, 4> typedInto(const SearchPanel *panel)
{
    std::array<QString, 4> typed;
    for (int box = 0; box < 4; ++box)
        typed[size_t(box)] = panel->filter(box)->text();
    return typed;
}

// Runs an action in the panel's reads: after the file's version is taken, before the call-th
// statement that reads rows.
class BetweenReads
{
public:
    BetweenReads()
    {
        SearchPanelPages::setBeforeEachReadForTest([this] {
            ++reads_;
            if (action_ && ++calls_ == at_)
                std::exchange(action_, nullptr)();
        });
    }
    ~BetweenReads() { SearchPanelPages::setBeforeEachReadForTest(nullptr); }

    void arm(int at, std::function<void()> action)
    {
        at_ = at;
        calls_ = 0;
        action_ = std::move(action);
    }
    void disarm() { action_ = nullptr; }
    // The statements that read rows so far.
    int reads() const { return reads_; }

private:
    int reads_ = 0;
    int at_ = 0;
    int calls_ = 0;
    std::function<void()> action_;
};

// Boxes answered as the test's own are, and whether the wait cursor was set as each showed.
class DialogsSeeingTheCursor : public ScriptedDialogs
{
public:
    QList<bool> waitCursorOverBox;

    Dialogs::Answer message(const Dialogs::Message &message) override
    {
        waitCursorOverBox << (QApplication::overrideCursor() != nullptr);
        return ScriptedDialogs::message(message);
    }
};

} // namespace

// Another desk commits in the moment between the file's version and a page's read, or between the
// stretches of a typed beginning ("k", then the Kelvin sign that the filter folds to "k"). Every
// list the panel shows is one that a single state of the file lists, each key once, after
// keystrokes, Down, Page Down, a scroll to the bottom and End, in either journal mode. Where the
// commit cannot get in, it lands right after the read.
TEST_F(SearchPanelTest, ACommitRightBeforeAReadLeavesAListOfOneStateOfTheFile)
{
    const auto other = Database::open(db().path());
    BetweenReads between;
    std::mt19937 random(6906);
    const auto any = [&](int size) { return int(random() % unsigned(size)); };
    RecordList *list = books->list();
    // Once in WAL, the file stays so while the other connection is open.
    for (const QString journal : {"delete", "wal"}) {
        ASSERT_EQ(db().scalar("PRAGMA journal_mode = " + journal).toString(), journal);
        {
            Transaction transaction(db());
            db().execute("DELETE FROM Book");
            for (int i = 1; i <= 500; ++i) {
                const int id = i * 7919 % 10007;
                const int n = i * 31 % 501;
                const QString title = i % 5 == 0   ? QString("k %1").arg(n, 3)
                                      : i % 5 == 1 ? QString::fromUtf8("\u212A %1").arg(n, 3)
                                                   : QString("Go %1").arg(n, 3);
                db().execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                             "Publisher) VALUES (?, ?, ?, 'Author', 'Subject', 'Publisher')",
                             {id, QString("A-%1").arg(id), title});
            }
            transaction.commit();
        }
        int landed = 0;
        int waited = 0;
        std::function<void()> pending;
        Texts before;
        // A change that a page read across it shows: a held row moved just past the last one
        // held, a row after them moved to the top, a row of the first stretch moved into the
        // second, a held row deleted.
        const auto change = [&] {
            const int held = list->records()->size();
            if (held == 0)
                return;
            const QString first = list->records()->text(0, 0);
            const QString firstTitle = list->records()->text(0, 1);
            const QString lastTitle = list->records()->text(held - 1, 1);
            const Texts all = queried(SearchPanel::Kind::Book, typedInto(books));
            const QString next = all.value(held).value(0, first);
            switch (any(4)) {
            case 0:
                pending = [=, &other] {
                    other->execute("UPDATE Book SET title = ? WHERE BookID = ?",
                                   {lastTitle + "~", first.toInt()});
                };
                break;
            case 1:
                pending = [=, &other] {
                    other->execute("UPDATE Book SET title = ? WHERE BookID = ?",
                                   {firstTitle, next.toInt()});
                };
                break;
            case 2:
                pending = [=, &other] {
                    other->execute(
                        "UPDATE Book SET title = ? WHERE BookID = ?",
                        {QString::fromUtf8("\u212A") + firstTitle.mid(1), first.toInt()});
                };
                break;
            default:
                pending = [=, &other] {
                    other->execute("DELETE FROM Book WHERE BookID = ?", {first.toInt()});
                };
            }
            before = queried(SearchPanel::Kind::Book, typedInto(books));
            try {
                Transaction transaction(*other, Transaction::Wait::Never);
                pending();
                transaction.commit();
                pending = nullptr;
                ++landed;
            } catch (const AppError &) {
                ++waited; // the read holds the file: the commit waits for its end
            }
        };

        EXPECT_TRUE(activate(host.get()));
        books->open();
        burst("g");
        QCoreApplication::processEvents();
        // The list shows an older state of the file, and rightly, until the next read.
        bool older = false;
        for (int step = 0; step < 160; ++step) {
            const std::string where = journal.toStdString() + ", step " + std::to_string(step);
            before.clear();
            const int reads = between.reads();
            between.arm(1 + any(3), change);
            switch (any(8)) {
            case 0: // a keystroke: "g" or "k", one stretch or two
                books->filter(0)->setFocus();
                burst(Qt::Key_A, Qt::ControlModifier);
                burst(any(2) ? "k" : "g");
                QCoreApplication::processEvents();
                break;
            case 1:
            case 2:
                list->setFocus(Qt::TabFocusReason);
                for (int press = any(60); press >= 0; --press)
                    burst(Qt::Key_Down);
                break;
            case 3:
            case 4:
                list->setFocus(Qt::TabFocusReason);
                for (int press = any(8); press >= 0; --press)
                    burst(Qt::Key_PageDown);
                break;
            case 5:
                list->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
                QCoreApplication::processEvents(); // the page of a scroll
                break;
            case 6:
                list->setFocus(Qt::TabFocusReason);
                burst(Qt::Key_End);
                break;
            default:
                list->setFocus(Qt::TabFocusReason);
                burst(Qt::Key_Up);
            }
            between.disarm();
            const Texts shown = texts(list);
            ASSERT_TRUE(keysOnce(list)) << where;
            const Texts after = queried(SearchPanel::Kind::Book, typedInto(books));
            if (between.reads() > reads) {
                ASSERT_TRUE(readFrom(books, shown, after) ||
                            (!before.isEmpty() && readFrom(books, shown, before)))
                    << where;
                older = !readFrom(books, shown, after);
            } else if (!older) {
                ASSERT_TRUE(readFrom(books, shown, after)) << where;
            }
            if (pending) {
                Transaction transaction(*other);
                std::exchange(pending, nullptr)();
                transaction.commit();
                older = true;
            }
        }
        // The rollback journal keeps every commit out of a read; a WAL file lets it land beside.
        if (journal == "delete")
            EXPECT_GT(waited, 20);
        else
            EXPECT_GT(landed, 20);
        books->hide();
    }
}

// Titles that another tool stored as blobs or as text that is not UTF-8 (this program writes
// neither), many alike across page boundaries: a page goes on from the value as it is stored, so
// the pages and End list exactly what a fresh query lists, with the box empty and with a typed
// beginning. End, which reads the whole catalogue, shows the wait cursor while it reads.
TEST_F(SearchPanelTest, TitlesStoredAsBlobsOrNotUtf8ListAsAFreshQueryDoes)
{
    {
        Transaction transaction(db());
        const auto add = [&](int id, const QString &titleSql, const QVariant &title) {
            db().execute("INSERT INTO Book (BookID, AccessionNo, title, Author, Subject, "
                         "Publisher) VALUES (?, ?, " +
                             titleSql + ", 'Author', 'Subject', 'Publisher')",
                         {id, QString("A-%1").arg(id), title});
        };
        for (int i = 0; i < 190; ++i) {
            const int id = (i * 7919) % 1009 + 1;
            if (i < 40)
                add(id, "?", QString("Go %1").arg(i, 3));
            else if (i < 120) // "Go \xff": one value over the first two pages' boundaries
                add(id, "CAST(? AS TEXT)", QByteArray("Go \xff", 4));
            else if (i < 130) // past the highest byte of UTF-8
                add(id, "CAST(? AS TEXT)", QByteArray("go\xff\xfe") + QByteArray::number(i));
            else if (i < 140)
                add(id, "?", QString("Ha %1").arg(i));
            else // blobs come after every text
                add(id, "?", i < 180 ? QByteArray("Go blob") : QByteArray("\x80\xff") + char(i));
        }
        transaction.commit();
    }
    ASSERT_EQ(db().scalar("SELECT count(*) FROM Book WHERE typeof(title) = 'blob'").toInt(), 50);
    EXPECT_TRUE(activate(host.get()));
    RecordList *list = books->list();
    BetweenReads between;
    for (const QString typed : {"", "go", "G", "h"}) {
        const std::string where = "\"" + typed.toStdString() + "\"";
        const Texts all = queried(SearchPanel::Kind::Book, {typed, "", "", ""});
        ASSERT_GT(all.size(), typed == "h" ? 9 : 50) << where;
        books->open();
        burst(Qt::Key_A, Qt::ControlModifier);
        burst("x");
        burst(Qt::Key_Backspace);
        burst(typed);
        QCoreApplication::processEvents();
        ASSERT_TRUE(readFrom(books, texts(list), all)) << where;
        // Page by page.
        burst(Qt::Key_Down);
        for (int press = 0; press < 30 && !books->listedWhole(); ++press) {
            burst(Qt::Key_PageDown);
            ASSERT_TRUE(keysOnce(list)) << where;
            ASSERT_TRUE(readFrom(books, texts(list), all)) << where;
        }
        EXPECT_TRUE(books->listedWhole()) << where;
        EXPECT_EQ(texts(list), all) << where;

        // Read to the end at once, the wait cursor showing while it reads.
        books->filter(0)->setFocus();
        burst(Qt::Key_A, Qt::ControlModifier);
        burst("x");
        burst(Qt::Key_Backspace);
        burst(typed);
        QCoreApplication::processEvents();
        list->setFocus(Qt::TabFocusReason);
        const bool whole = books->listedWhole();
        std::optional<Qt::CursorShape> cursor;
        between.arm(1, [&] {
            cursor = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape()
                                                    : Qt::ArrowCursor;
        });
        burst(Qt::Key_End);
        between.disarm();
        EXPECT_EQ(cursor.value_or(Qt::BlankCursor), whole ? Qt::BlankCursor : Qt::WaitCursor)
            << where;
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;
        EXPECT_EQ(texts(list), all) << where;
        EXPECT_EQ(list->currentIndex().row(), all.size() - 1) << where;
        books->hide();
    }
}

// Another program holds the file's write lock for longer than a read waits. End, Page Down near
// the last row held, Down on the last row and a scroll to the bottom each show the error once, with
// no wait cursor over it nor left after it: the list's own move to its last row after the key
// reads nothing more. Once the lock is gone, End reads to the end under the wait cursor.
TEST_F(SearchPanelTest, AReadThatAnotherProgramsLockFailsShowsOneBoxWithoutTheWaitCursor)
{
    {
        Transaction transaction(db());
        for (int i = 0; i < 400; ++i)
            addBook(i * 7919 % 401 + 1, QString("B-%1").arg(i),
                    QString("Go %1").arg(i * 31 % 400, 3, 10, QChar('0')));
        transaction.commit();
    }
    auto *dialogs = static_cast<DialogsSeeingTheCursor *>(
        installScriptedDialogs(std::make_unique<DialogsSeeingTheCursor>()));
    EXPECT_TRUE(activate(host.get()));
    RecordList *list = books->list();
    QScrollBar *bar = list->verticalScrollBar();
    books->open();
    burst("go");
    QCoreApplication::processEvents(); // the reload waiting for the keys typed together
    burst(Qt::Key_Down);
    // Down, row by row, to half a page above the last row held: the next Page Down goes past the
    // rows held, to the last row, which the view does not show yet. Nothing is read on the way.
    const int held = list->records()->size();
    const int page = list->viewport()->height() / list->visualRect(list->currentIndex()).height();
    while (list->currentIndex().row() < held - 1 - page / 2)
        burst(Qt::Key_Down);
    QCoreApplication::processEvents();
    ASSERT_FALSE(books->listedWhole());
    ASSERT_EQ(list->records()->size(), held);
    ASSERT_LT(bar->value(), bar->maximum());

    const auto turnWheel = [&](int delta) {
        const QPointF at(20, 20);
        QWheelEvent wheel(at, list->viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(list->viewport(), &wheel);
        QCoreApplication::processEvents(); // the page of a scroll
    };
    const auto oneBox = [&](const char *where, const std::function<void()> &input) {
        const int before = dialogs->boxes.size();
        dialogs->expectOk();
        input();
        QCoreApplication::processEvents(); // a read that the list's own scroll would start
        EXPECT_EQ(dialogs->boxes.size(), before + 1) << where;
        for (int box = before; box < dialogs->boxes.size(); ++box) {
            EXPECT_TRUE(dialogs->boxes[box].text.contains("database is locked")) << where;
            EXPECT_FALSE(dialogs->waitCursorOverBox[box]) << where;
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << where;
        EXPECT_EQ(list->records()->size(), held) << where;
    };
    {
        LockHolder other(db().path(), "BEGIN EXCLUSIVE", 120000);
        oneBox("Page Down", [&] { burst(Qt::Key_PageDown); });
        EXPECT_EQ(list->currentIndex().row(), held - 1);
        EXPECT_EQ(bar->value(), bar->maximum());

        burst(Qt::Key_Home);
        QCoreApplication::processEvents();
        ASSERT_EQ(bar->value(), 0);
        oneBox("End", [&] { burst(Qt::Key_End); });
        EXPECT_EQ(list->currentIndex().row(), held - 1);

        oneBox("Down on the last row", [&] { burst(Qt::Key_Down); });

        burst(Qt::Key_Home);
        QCoreApplication::processEvents();
        oneBox("a scroll to the bottom", [&] {
            while (bar->value() < bar->maximum())
                turnWheel(-120);
        });
    }

    // The file free again: the next scroll reads on, and End reads to the end under the wait
    // cursor and takes it away after.
    turnWheel(120);
    turnWheel(-120);
    EXPECT_EQ(list->records()->size(), held + SearchPanelPages::PageRows);
    BetweenReads between;
    std::optional<bool> waitCursor;
    between.arm(1, [&] { waitCursor = QApplication::overrideCursor() != nullptr; });
    burst(Qt::Key_End);
    EXPECT_EQ(waitCursor, true);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(books->listedWhole());
    EXPECT_EQ(list->records()->size(), 400);
    EXPECT_EQ(list->currentIndex().row(), 399);
    EXPECT_EQ(dialogs->boxes.size(), 4);
}

// Issue saves, the pending-books list, the registers and the search panels on a large library:
// 100,000 books, 20,000 cards and 200,000 vouchers, every table written in random key order and
// edited after. Pinned to one or two cores, the registers and the search panels are a school's PC:
//   taskset -c 6,7 bench_CirculationBench --benchmark_filter='IssueRegister|SearchPanel'
// Commits compared side by side: tools/bench-side-by-side.sh. With LD_BENCH_DATA_DIR set, the
// filled company file is kept there and shared by every binary built from the same schema.
#include "BenchData.h"
#include "BenchMain.h"
#include "BenchScreen.h"

#include "circulation/CirculationRules.h"
#include "circulation/IssuePrintout.h"
#include "circulation/ReceiptPrintout.h"
#include "circulation/ReturnRules.h"
#include "circulation/SearchPanel.h"
#include "circulation/frmLedger.h"
#include "circulation/frmPendingBooks.h"
#include "circulation/frmVoucherRegister.h"
#include "controls/button/StyledButton.h"

#include "core/Pattern.h"
#include "ui/DateBox.h"
#include "ui/RecordList.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProcess>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>
#include <sched.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int Books = 100000;
constexpr int Cards = 20000;
constexpr int Vouchers = 200000;

std::vector<int> shuffled(int count, QRandomGenerator &random)
{
    std::vector<int> keys(static_cast<size_t>(count));
    std::iota(keys.begin(), keys.end(), 1);
    std::shuffle(keys.begin(), keys.end(), random);
    return keys;
}

void fillCardsAndVouchers(Database &db)
{
    static const QStringList names = {"Asha Verma", "Ravi Kumar", "Meena Sharma", "Arjun Singh",
                                      "Priya Nair", "Kiran Rao",  "Sunil Thakur", "Neha Gupta"};
    static const QStringList fathers = {"Ramesh Chand Verma",    "Suresh Kumar", "Mahesh Sharma",
                                        "Rajinder Singh Thakur", "Vijay Nair",   "Anil Kumar Rao",
                                        "Deepak Thakur",         "Sanjay Gupta", "Harish Chand"};
    QRandomGenerator random(7);
    Transaction transaction(db);
    for (int g = 1; g <= 10; ++g)
        db.execute(
            "INSERT INTO Group1 (GroupID, GroupName, FinePerDay, MaxBooks, MaxDays, Remarks) "
            "VALUES (?, ?, 1, 0, 14, 'Return within two weeks')",
            {g, QString("Class %1").arg(g)});
    for (int id : shuffled(Cards, random))
        db.execute("INSERT INTO Card (CardID, CardNo, GroupID, GroupName, RollNo, Name, Contact1, "
                   "Contact2, OT11, OT12, OT13, OT14, OT15, Remarks, OD1) VALUES (?, ?, ?, ?, ?, "
                   "?, '9816012345', '0177-2654321', ?, ?, 'Shimla', 'Shimla Rural', ?, "
                   "'Admitted in April, fees paid', '2027-03-31')",
                   {id, 1000 + id, 1 + id % 10, QString("Class %1").arg(1 + id % 10),
                    QString("R%1").arg(id % 60), names[id % names.size()],
                    fathers[(id * 7) % fathers.size()],
                    QString("House %1, Ward %2, near the Mall Road").arg(id % 300).arg(id % 12),
                    QString("Photos/Card %1.jpg").arg(1000 + id)});
    // A fifth of the cards edited after, in random order: a new phone, a note.
    for (int id : shuffled(Cards / 5, random))
        db.execute("UPDATE Card SET Contact1 = ?, Remarks = ? WHERE CardID = ?",
                   {QString("98160%1").arg(id * 13 % 100000, 5, 10, QLatin1Char('0')),
                    "Moved to the hostel, new phone number given by the class teacher",
                    1 + (id * 7919) % Cards});
    // Half issues, half returns, keys written in random order.
    for (int id : shuffled(Vouchers, random)) {
        const bool issue = id % 2 == 1;
        const int book = 1 + (id * 7919) % Books;
        const int card = 1 + id % Cards;
        BenchData::insertVoucher(db, {id,
                                      issue ? "Issue" : "Receipt",
                                      QDate(2024, 4, 1).addDays(id % 700).toString(Qt::ISODate),
                                      (id + 1) / 2,
                                      card,
                                      1000 + card,
                                      book,
                                      1 + card % 10,
                                      QString("Class %1").arg(1 + card % 10),
                                      names[card % names.size()],
                                      QString("R%1").arg(card % 60),
                                      "9816012345",
                                      "0177-2654321",
                                      book,
                                      "Collected Essays of the Modern World",
                                      "Ruskin Bond",
                                      "Literature",
                                      "Rupa Publications",
                                      "2nd",
                                      "2019",
                                      "240",
                                      "Vol 1",
                                      issue ? QVariant() : QVariant(id - 1),
                                      issue ? QVariant() : QVariant(3),
                                      issue ? QVariant() : QVariant(3.0),
                                      issue ? QVariant() : QVariant(id),
                                      "No remarks"});
    }
    // A tenth of the vouchers edited after, in random order, as a fine received later is noted.
    for (int id : shuffled(Vouchers / 10, random))
        db.execute("UPDATE Voucher SET Remarks = ? WHERE VoucherID = ?",
                   {"Fine received at the counter, receipt given", 1 + (id * 7919) % Vouchers});
    transaction.commit();
}

Database &library()
{
    static const bool ready = [] {
        benchProgramFolder();
        const QString folder = Module::programPath("Data/Data 1");
        QDir().mkpath(folder);
        BenchData::makeFilledCompany(
            Module::programPath("DB/Vevezidora12_Backup.mdb"), Module::companyDatabasePath(folder),
            QStringLiteral("circulation-as-used"), [](Database &db) {
                db.execute("INSERT INTO Company (CompanyName, Address, city, phone) VALUES "
                           "('Green Valley School', 'Mall Road', 'Shimla', '0177')");
                BenchData::fillBooks(db, Books, 20261209, BenchData::Writing::AsUsed);
                fillCardsAndVouchers(db);
            });
        Module::CompanyDb = Database::open(Module::companyDatabasePath(folder));
        return true;
    }();
    (void)ready;
    return *Module::CompanyDb;
}

// One issue as the save button runs it: card and copy read again, checks, voucher and copy in
// one transaction, then the slip staged. Each round lends another copy that is on the shelf.
void IssueSave(benchmark::State &state)
{
    Database &db = library();
    QStringList shelf;
    for (Recordset rs = db.query("SELECT AccessionNo FROM Book WHERE Status = 'Available' "
                                 "ORDER BY BookID DESC LIMIT 20000");
         !rs.eof(); rs.moveNext())
        shelf << rs.text("AccessionNo");
    int next = 0;
    for (auto _ : state) {
        const QString accessionNo = shelf[next++ % shelf.size()];
        const QString cardNo = QString::number(1000 + 1 + next % Cards);
        const auto result = CirculationRules::saveIssue(
            db, {0, QDate(2026, 3, 5), QString::number(*CirculationRules::nextSerial(db, "Issue")),
                 cardNo, accessionNo});
        if (result.refusal != CirculationRules::Refusal::None)
            state.SkipWithError("the issue was refused");
        IssuePrintout::Slip slip;
        slip.date = result.voucher.date;
        slip.srNo = QString::number(result.voucher.srNo);
        slip.cardNo = cardNo;
        slip.accessionNo = accessionNo;
        slip.groupId = QString::number(result.voucher.card.groupId);
        slip.name = result.voucher.card.name;
        slip.bookId = QString::number(result.voucher.book.bookId);
        slip.title = result.voucher.book.title;
        IssuePrintout::stage(slip);
    }
}
BENCHMARK(IssueSave)->Unit(benchmark::kMillisecond)->Iterations(500);

// One return as the save button runs it, after both look-ups: card and copy read again, checks,
// voucher and shelf state in one transaction, then the receipt staged. The copies are lent first,
// outside the timing.
void ReceiptSave(benchmark::State &state)
{
    Database &db = library();
    constexpr int Rounds = 500;
    std::vector<ReturnRules::ReceiptEntry> entries;
    Recordset shelf = db.query("SELECT AccessionNo FROM Book WHERE Status = 'Available' "
                               "ORDER BY BookID LIMIT ?",
                               {Rounds});
    for (int round = 0; !shelf.eof(); shelf.moveNext(), ++round) {
        const QString accessionNo = shelf.text("AccessionNo");
        const QString cardNo = QString::number(1000 + 1 + round % Cards);
        const auto issued =
            CirculationRules::saveIssue(db, {0, QDate(2026, 3, 1), "1", cardNo, accessionNo});
        if (issued.refusal != CirculationRules::Refusal::None)
            continue;
        ReturnRules::ReceiptEntry e;
        e.date = QDate(2026, 3, 10);
        e.cardNo = cardNo;
        e.accessionNo = accessionNo;
        e.card = issued.voucher.card;
        e.book = issued.voucher.book;
        e.daysDelayed = "9";
        e.totalFine = "9";
        entries.push_back(e);
    }
    if (entries.empty()) {
        state.SkipWithError("no copy could be lent");
        return;
    }
    size_t next = 0;
    for (auto _ : state) {
        ReturnRules::ReceiptEntry &e = entries[next++ % entries.size()];
        e.srNo = QString::number(*CirculationRules::nextSerial(db, "Receipt"));
        if (ReturnRules::saveReceipt(db, e).refusal != ReturnRules::Refusal::None)
            state.SkipWithError("the return was refused");
        ReceiptPrintout::Slip slip;
        slip.date = e.date;
        slip.srNo = e.srNo;
        slip.cardNo = e.cardNo;
        slip.accessionNo = e.accessionNo;
        slip.groupId = QString::number(e.card.groupId);
        slip.name = e.card.name;
        slip.title = e.book.title;
        slip.daysDelayed = e.daysDelayed;
        slip.totalFine = e.totalFine;
        ReceiptPrintout::stage(slip);
    }
}
BENCHMARK(ReceiptSave)->Unit(benchmark::kMillisecond)->Iterations(500);

void PendingListLoad(benchmark::State &state)
{
    library();
    frmPendingBooks window;
    for (auto _ : state)
        window.Lv1Load();
    state.counters["rows"] = double(window.findChild<QLineEdit *>("txtV1")->text().toInt());
}
BENCHMARK(PendingListLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One keystroke in the title filter per round: "C", "Co", ... "Collec", then "C" again.
void PendingListFilterKeystroke(benchmark::State &state)
{
    library();
    frmPendingBooks window;
    window.findChild<QComboBox *>("cboSearch")->setCurrentText("Title");
    auto *filter = window.findChild<QLineEdit *>("txtSearch");
    const QString typed = "Collec";
    int round = 0;
    for (auto _ : state)
        filter->setText(typed.left(1 + round++ % int(typed.size())));
    state.counters["rows"] = double(window.findChild<QLineEdit *>("txtV1")->text().toInt());
}
BENCHMARK(PendingListFilterKeystroke)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The issue register over one month (about 4,300 issues), as OK reloads it.
void IssueRegisterMonth(benchmark::State &state)
{
    library();
    frmVoucherRegister window(VoucherRegister::Kind::Issue);
    window.findChild<DateBox *>("dtpFromDate")->setDate(QDate(2025, 1, 1));
    window.findChild<DateBox *>("dtpToDate")->setDate(QDate(2025, 1, 31));
    for (auto _ : state)
        window.Lv1Load();
    state.counters["rows"] = double(window.findChild<QLineEdit *>("txtV1")->text().toInt());
}
BENCHMARK(IssueRegisterMonth)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The issue register over every issue on file (some 100,000), as OK reloads it.
void IssueRegisterYear(benchmark::State &state)
{
    library();
    frmVoucherRegister window(VoucherRegister::Kind::Issue);
    window.findChild<DateBox *>("dtpFromDate")->setDate(QDate(2024, 1, 1));
    window.findChild<DateBox *>("dtpToDate")->setDate(QDate(2026, 12, 31));
    for (auto _ : state)
        window.Lv1Load();
    state.counters["rows"] = double(window.findChild<QLineEdit *>("txtV1")->text().toInt());
}
BENCHMARK(IssueRegisterYear)->Apply(singleRuns<10>);

// The issue register's first load over every issue on file on a fresh connection, as the user sees
// it: the window open in the main window's area on its first date, the dates set, then OK, until
// the screen stops changing; firstRowsMs until the list first paints rows of the year, and the
// processor time until then.
void IssueRegisterYearFirstLoadOnScreen(benchmark::State &state)
{
    const QString path = library().path();
    for (auto _ : state) {
        Module::CompanyDb.reset();
        Module::CompanyDb = Database::open(path);
        auto *window = new frmVoucherRegister(VoucherRegister::Kind::Issue);
        QMdiSubWindow *frame = BenchScreen::showInArea(window);
        window->findChild<DateBox *>("dtpFromDate")->setDate(QDate(2024, 1, 1));
        window->findChild<DateBox *>("dtpToDate")->setDate(QDate(2026, 12, 31));
        BenchScreen::settle(frame);
        auto *lv1 = window->findChild<RecordList *>("Lv1");
        QElapsedTimer started;
        started.start();
        BenchScreen::FirstPaint firstRows(started);
        // The list before OK holds the latest day's issues alone.
        const QString latest = lv1->records()->text(0, 1);
        firstRows.watch(lv1->viewport(), [lv1, latest] {
            return lv1->records()->size() > 0 && lv1->records()->text(0, 1) != latest;
        });
        emit window->findChild<StyledButton *>("cmdOK")->Click();
        state.SetIterationTime(BenchScreen::settle(started, frame) / 1000);
        state.counters["firstRowsMs"] = firstRows.wait();
        state.counters["processor_ms"] = firstRows.processorMs();
        state.counters["rows"] = lv1->records()->size();
        delete frame;
    }
}
BENCHMARK(IssueRegisterYearFirstLoadOnScreen)->UseManualTime()->Apply(singleRuns<7>);

// The search panels (F4 in the issue and return windows), timed as the user meets them: from F4 or
// a key until the list shows what a fresh query lists for the boxes' texts. The judge holds for a
// panel that lists every row its boxes select and for one that lists a first page of them.

constexpr int JudgedRows = 50; // more than the list shows at once
constexpr int QuietMs = 50;    // how long a list judged settled must then stay unchanged

// What a fresh query lists for a panel's four boxes: its first keys, how many rows it selects and
// its last key. Read on a connection of the benchmark's own with a small cache, so the panel's
// connection finds its pages as the program left them and the memory measured stays the
// program's. Kept per texts: the benchmarks change only books' remarks, which no panel lists.
struct FreshList
{
    QStringList firstKeys;
    int matching = 0;
    QString lastKey;
};

const FreshList &freshList(SearchPanel::Kind kind, const QStringList &texts)
{
    static const std::shared_ptr<Database> own = [] {
        auto made = Database::open(library().path());
        made->execute("PRAGMA cache_size = -2048");
        return made;
    }();
    static std::map<QString, FreshList> known;
    const bool books = kind == SearchPanel::Kind::Book;
    const QString id = QString::number(int(books)) + texts.join(QChar(0x1f));
    if (const auto found = known.find(id); found != known.end())
        return found->second;
    const QString key = books ? "BookID" : "CardID";
    const QString sorted = books ? "title" : "Name";
    const QString from =
        books ? "FROM Book WHERE Pattern(title, ?) AND Pattern(Author, ?) AND "
                "Pattern(Subject, ?) AND Pattern(Publisher, ?)"
              : "FROM Card WHERE Pattern(Name, ?) AND Pattern(GroupName, ?) AND Pattern(OT11, ?) "
                "AND Pattern(RollNo, ?)";
    QVariantList patterns;
    for (const QString &text : texts)
        patterns << Pattern::prefix(text);
    FreshList fresh;
    for (Recordset rs = own->query(QString("SELECT %1 %2 ORDER BY %3, %1 LIMIT %4")
                                       .arg(key, from, sorted)
                                       .arg(JudgedRows),
                                   patterns);
         !rs.eof(); rs.moveNext())
        fresh.firstKeys << rs.field(0).toString();
    fresh.matching = own->scalar("SELECT count(*) " + from, patterns).toInt();
    fresh.lastKey =
        own->scalar(
               QString("SELECT %1 %2 ORDER BY %3 DESC, %1 DESC LIMIT 1").arg(key, from, sorted),
               patterns)
            .toString();
    return known.emplace(id, fresh).first->second;
}

QStringList boxTexts(const SearchPanel *panel)
{
    QStringList texts;
    for (int box = 0; box < 4; ++box)
        texts << panel->filter(box)->text();
    return texts;
}

qint64 processorNs()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// The start of a timed span: the wall clock and the processor time of every thread of the process.
struct SpanStart
{
    SpanStart() : processor(processorNs()) { wall.start(); }
    QElapsedTimer wall;
    qint64 processor;
};

struct Settled
{
    bool ok = false;
    double ms = 0;              // until the list last changed into what it must show
    double processorMs = 0;     // the process's processor time over the same span
    double windowBlockedMs = 0; // the longest the window's thread spent on one event meanwhile
};

// Runs action, then the event loop until the list shows what shows() asks and has stayed so for
// QuietMs; with afterReset, only once the list was reset after the action began, as a keystroke's
// new list is (the first rows of "" and "A" are the same books). A list is judged after each event
// of the window's thread, when its change can be painted. The loop sleeps until an event comes,
// as the program's does, so that no core is taken from a thread of the panel.
Settled settleList(RecordList *list, const SpanStart &start, bool afterReset,
                   const std::function<bool()> &shows, const std::function<void()> &action)
{
    BenchApplication *app = BenchApplication::instance();
    Settled settled;
    bool reset = !afterReset;
    bool changed = false;
    QElapsedTimer quiet;
    quiet.start();
    const auto judge = [&] {
        changed = false;
        quiet.restart();
        settled.ok = reset && shows();
        if (settled.ok) {
            settled.ms = double(start.wall.nsecsElapsed()) / 1e6;
            settled.processorMs = double(processorNs() - start.processor) / 1e6;
            settled.windowBlockedMs = double(app->longestEventNs()) / 1e6;
        }
    };
    RecordListModel *model = list->records();
    const auto change = [&changed] { changed = true; };
    const QList<QMetaObject::Connection> links = {
        QObject::connect(model, &QAbstractItemModel::modelReset, [&] { reset = changed = true; }),
        QObject::connect(model, &QAbstractItemModel::rowsInserted, change),
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, change),
        QObject::connect(model, &QAbstractItemModel::layoutChanged, change),
        QObject::connect(model, &QAbstractItemModel::dataChanged, change),
        QObject::connect(list->selectionModel(), &QItemSelectionModel::currentChanged, change)};
    app->restartLongestEvent();
    app->afterEvent = [&] {
        if (changed)
            judge();
    };
    action();
    // What the action's own calls changed outside an event, or a list it left as it must be.
    if (changed || !settled.ok)
        judge();
    QTimer wake;
    wake.start(5);
    QElapsedTimer waited;
    waited.start();
    while ((!settled.ok || quiet.elapsed() < QuietMs) && waited.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    app->afterEvent = nullptr;
    for (const QMetaObject::Connection &link : links)
        QObject::disconnect(link);
    return settled;
}

// Whether the list begins with the fresh query's rows: its first keys, and all of them where it
// selects no more than those.
std::function<bool()> showsFirstRows(const SearchPanel *panel, const FreshList &fresh)
{
    return [model = panel->list()->records(), &fresh] {
        const int judged = std::min(JudgedRows, fresh.matching);
        if (model->size() < judged || (fresh.matching <= JudgedRows && model->size() != judged))
            return false;
        for (int row = 0; row < judged; ++row)
            if (model->text(row, 0) != fresh.firstKeys[row])
                return false;
        return true;
    };
}

// One letter typed into a box as the user types it (the key to the box, its text changed, the
// panel's reload after), until the list shows the first rows of fresh, the list for the new text.
Settled typeInto(SearchPanel *panel, int box, char letter, const FreshList &fresh,
                 const SpanStart &start)
{
    return settleList(panel->list(), start, true, showsFirstRows(panel, fresh),
                      [panel, box, letter] { QTest::keyClick(panel->filter(box), letter); });
}

// The panel as the user leaves it before Esc: every box emptied, or the list reloaded where they
// are, until the list shows its first rows. Untimed.
bool showAll(SearchPanel *panel)
{
    const FreshList &all = freshList(panel->kind(), QStringList(4, QString()));
    return settleList(panel->list(), SpanStart(), true, showsFirstRows(panel, all),
                      [panel] {
                          bool emptied = false;
                          for (int box = 0; box < 4; ++box) {
                              if (!panel->filter(box)->text().isEmpty()) {
                                  panel->filter(box)->clear();
                                  emptied = true;
                              }
                          }
                          if (!emptied)
                              panel->reload();
                      })
        .ok;
}

bool report(benchmark::State &state, const Settled &settled)
{
    if (!settled.ok) {
        state.SkipWithError("the list did not settle");
        return false;
    }
    state.SetIterationTime(settled.ms / 1000);
    state.counters["processor_ms"] = settled.processorMs;
    state.counters["windowBlockedMs"] = settled.windowBlockedMs;
    return true;
}

// The book search panel of the issue window, as it lives on with the window, shown while a
// benchmark uses it: a hidden window watches no changes. Goes with the application: a widget must
// not outlive it.
class BookPanel
{
public:
    BookPanel()
    {
        library();
        static QWidget *host = [] {
            auto *made = new QWidget;
            made->resize(1000, 800);
            qAddPostRoutine([] { delete host; });
            return made;
        }();
        static SearchPanel *panel = new SearchPanel(SearchPanel::Kind::Book, host, 0, 0);
        panel_ = panel;
        host->show();
        QCoreApplication::processEvents();
    }
    ~BookPanel()
    {
        panel_->hide();
        panel_->parentWidget()->hide();
    }
    SearchPanel *operator->() const { return panel_; }
    SearchPanel *get() const { return panel_; }

private:
    SearchPanel *panel_;
};

// Another program on the same file, as another desk runs it: this binary again in its "commit"
// role, on the cores this process does not run on where there are any (another desk's PC).
class OtherProgram
{
public:
    // Changes a book's remarks every everyMs milliseconds, or once and exits with 0.
    OtherProgram(int everyMs, int firstBook)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_BENCH_ROLE", "commit");
        process_.setProcessEnvironment(environment);
        cpu_set_t mine;
        cpu_set_t others;
        CPU_ZERO(&others);
        if (sched_getaffinity(0, sizeof mine, &mine) == 0) {
            for (int cpu = 0; cpu < std::min<long>(CPU_SETSIZE, sysconf(_SC_NPROCESSORS_ONLN));
                 ++cpu)
                if (!CPU_ISSET(cpu, &mine))
                    CPU_SET(cpu, &others);
        }
        if (CPU_COUNT(&others) > 0)
            process_.setChildProcessModifier(
                [others] { sched_setaffinity(0, sizeof others, &others); });
        process_.start(QCoreApplication::applicationFilePath(),
                       {library().path(), QString::number(everyMs), QString::number(firstBook)});
    }
    ~OtherProgram() { finish(); }

    // After its first commit.
    bool ready()
    {
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(30000))
                return false;
        return process_.readLine().trimmed() == "ready";
    }
    // Its input closed, it stops; its commits, those refused and its milliseconds.
    QList<QByteArray> finish()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.closeWriteChannel();
            process_.waitForFinished(30000);
        }
        return process_.readAll().trimmed().split(' ');
    }

private:
    QProcess process_;
};

// The other program's role: opens the company file (argument 1) with the program's key and changes
// a book's remarks every argument 2 milliseconds until its input closes, or once with 0, from book
// argument 3 on. Prints "ready" after its first commit, and at the end its commits, those refused
// and its milliseconds.
int commitRole(const QStringList &arguments)
{
    const auto db = Database::open(arguments.value(0));
    const int everyMs = arguments.value(1).toInt();
    const int firstBook = arguments.value(2).toInt();
    std::atomic<bool> stop = everyMs <= 0;
    std::thread inputWatch;
    if (!stop)
        inputWatch = std::thread([&stop] {
            char byte = 0;
            while (std::fread(&byte, 1, 1, stdin) == 1) {
            }
            stop = true;
        });
    int commits = 0;
    int refused = 0;
    QElapsedTimer running;
    running.start();
    for (int round = 0;; ++round) {
        try {
            db->execute("UPDATE Book SET Remarks = ? WHERE BookID = ?",
                        {QString("Seen at the second desk, round %1").arg(round),
                         1 + (firstBook + round * 7919) % Books});
            ++commits;
        } catch (const AppError &) {
            ++refused; // the file stayed locked past the wait; the next round tries again
        }
        if (round == 0) {
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
        }
        if (stop)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(everyMs));
    }
    if (inputWatch.joinable())
        inputWatch.join();
    std::printf("%d %d %lld\n", commits, refused, running.elapsed());
    return 0;
}
LD_BENCH_ROLE("commit", commitRole);

// The first F4 of a session and the letter "A", on a fresh connection and a new panel, as after the
// login: from F4 until the list shows the titles beginning with "A".
void SearchPanelFirstOpen(benchmark::State &state)
{
    const QString path = library().path();
    const FreshList &typedA = freshList(SearchPanel::Kind::Book, {"A", "", "", ""});
    for (auto _ : state) {
        state.PauseTiming();
        Module::CompanyDb.reset();
        Module::CompanyDb = Database::open(path);
        QWidget host;
        host.resize(1000, 800);
        auto *panel = new SearchPanel(SearchPanel::Kind::Book, &host, 0, 0);
        host.show();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const SpanStart start;
        panel->open();
        QCoreApplication::processEvents();
        if (!report(state, typeInto(panel, 0, 'A', typedA, start)))
            break;
        state.counters["rows"] = typedA.matching;
    }
}
BENCHMARK(SearchPanelFirstOpen)->UseManualTime()->MeasureProcessCPUTime()->Apply(singleRuns<7>);

// F4 and the letter "A" in a panel that lives on, from F4 until the list shows the titles
// beginning with "A": since = 0 with nothing written since the last search, 1 right after the
// window's own save (a book changed on the window's connection), 2 right after another program's
// commit (a second process that changes a book and exits). The panel before: as Esc leaves it.
void SearchPanelOpen(benchmark::State &state)
{
    const BookPanel panel;
    const FreshList &typedA = freshList(SearchPanel::Kind::Book, {"A", "", "", ""});
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panel->open();
        bool ready = showAll(panel.get());
        panel->hide();
        ++round;
        if (state.range(0) == 1) {
            Module::CompanyDb->execute("UPDATE Book SET Remarks = ? WHERE BookID = ?",
                                       {QString("Checked %1").arg(round), 1 + round % Books});
        } else if (state.range(0) == 2) {
            OtherProgram other(0, round);
            ready = ready && other.ready();
            other.finish();
        }
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the panel could not be made ready");
            break;
        }
        const SpanStart start;
        panel->open();
        QCoreApplication::processEvents();
        if (!report(state, typeInto(panel.get(), 0, 'A', typedA, start)))
            break;
        state.counters["rows"] = typedA.matching;
    }
}
BENCHMARK(SearchPanelOpen)
    ->DenseRange(0, 2)
    ->ArgName("since")
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Apply(singleRuns<5>);

// F4 and the letters "A", "Ad" while another program commits a change every everyMs milliseconds
// (a book's remarks, which the panel does not list): from F4 until the list shows the titles for
// "A", plus from "d" until it shows those for "Ad" (aMs, adMs); the user types "d" once the list
// shows "A". commitsPerSecond: what the other program managed meanwhile.
void SearchPanelWhileAnotherProgramCommits(benchmark::State &state)
{
    const BookPanel panel;
    const FreshList &typedA = freshList(SearchPanel::Kind::Book, {"A", "", "", ""});
    const FreshList &typedAd = freshList(SearchPanel::Kind::Book, {"Ad", "", "", ""});
    OtherProgram other(int(state.range(0)), 0);
    if (!other.ready()) {
        state.SkipWithError("the other program did not start");
        return;
    }
    QElapsedTimer running;
    running.start();
    for (auto _ : state) {
        state.PauseTiming();
        panel->open();
        const bool ready = showAll(panel.get());
        panel->hide();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the panel could not be made ready");
            break;
        }
        const SpanStart start;
        panel->open();
        QCoreApplication::processEvents();
        const Settled a = typeInto(panel.get(), 0, 'A', typedA, start);
        Settled both = a.ok ? typeInto(panel.get(), 0, 'd', typedAd, SpanStart()) : a;
        state.counters["aMs"] = a.ms;
        state.counters["adMs"] = both.ms;
        both.ms += a.ms;
        both.processorMs += a.processorMs;
        both.windowBlockedMs = std::max(both.windowBlockedMs, a.windowBlockedMs);
        if (!report(state, both))
            break;
    }
    const QList<QByteArray> made = other.finish();
    if (made.size() == 3 && made[2].toDouble() > 0) {
        state.counters["commitsPerSecond"] = made[0].toDouble() * 1000 / made[2].toDouble();
        state.counters["refusedCommits"] = made[1].toDouble();
    }
}
BENCHMARK(SearchPanelWhileAnotherProgramCommits)
    ->Arg(10)
    ->Arg(1)
    ->ArgName("everyMs")
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Apply(singleRuns<5>);

// End in the book list with every box empty: the panel open and showing its first rows, the list
// entered on its first row, End pressed, until the list's last row is the last book of the panel's
// order and is the current row.
void SearchPanelBookEnd(benchmark::State &state)
{
    const BookPanel panel;
    const FreshList &all = freshList(SearchPanel::Kind::Book, {"", "", "", ""});
    RecordList *list = panel->list();
    const auto atEnd = [list, &all] {
        const int last = list->records()->size() - 1;
        return last >= 0 && list->records()->text(last, 0) == all.lastKey &&
               list->currentIndex().row() == last;
    };
    for (auto _ : state) {
        state.PauseTiming();
        panel->open();
        const bool ready = showAll(panel.get());
        list->clearSelection();
        list->setCurrentIndex(QModelIndex());
        list->scrollToTop();
        // Into the list as the user goes: Down in the title box, which makes the first row current.
        panel->filter(0)->setFocus();
        QTest::keyClick(panel->filter(0), Qt::Key_Down);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the panel could not be made ready");
            break;
        }
        const SpanStart start;
        if (!report(state, settleList(list, start, false, atEnd,
                                      [list] { QTest::keyClick(list, Qt::Key_End); })))
            break;
        state.counters["rows"] = list->records()->size();
    }
}
BENCHMARK(SearchPanelBookEnd)->UseManualTime()->MeasureProcessCPUTime()->Apply(singleRuns<5>);

// One keystroke in the author, subject or publisher box (box 1, 2, 3) with the title box empty:
// the first letter of an author ("R": three in ten books), a subject ("G": one in ten) or a
// publisher ("O": one in six), until the list shows the first rows. windowBlockedMs: the longest
// the window's thread was kept from the user's keys meanwhile, the keystroke's handling.
void SearchPanelOtherBox(benchmark::State &state)
{
    const BookPanel panel;
    const int box = int(state.range(0));
    const char letter = "-RGO"[box];
    QStringList texts(4, QString());
    texts[box] = QChar::fromLatin1(letter);
    const FreshList &typed = freshList(SearchPanel::Kind::Book, texts);
    for (auto _ : state) {
        state.PauseTiming();
        panel->open();
        const bool ready = showAll(panel.get());
        panel->filter(box)->setFocus();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the panel could not be made ready");
            break;
        }
        const SpanStart start;
        if (!report(state, typeInto(panel.get(), box, letter, typed, start)))
            break;
        state.counters["rows"] = typed.matching;
    }
}
BENCHMARK(SearchPanelOtherBox)
    ->DenseRange(1, 3)
    ->ArgName("box")
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Apply(singleRuns<5>);

// One keystroke in the title box per repetition until the list shows it: "A", "Ad", ...
// "Advanced M", then "A" again. The panel lives on, as in the window.
void SearchPanelBookKeystroke(benchmark::State &state)
{
    const BookPanel panel;
    const QString typed = "Advanced M";
    std::vector<const FreshList *> fresh;
    for (int length = 1; length <= typed.size(); ++length)
        fresh.push_back(&freshList(SearchPanel::Kind::Book, {typed.left(length), "", "", ""}));
    static int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int at = round++ % int(typed.size());
        bool ready = true;
        if (!panel->isVisible() ||
            boxTexts(panel.get()) != QStringList{typed.left(at), "", "", ""}) {
            panel->open();
            ready = showAll(panel.get());
            for (int length = 1; ready && length <= at; ++length)
                ready = typeInto(panel.get(), 0, typed[length - 1].toLatin1(),
                                 *fresh[size_t(length - 1)], SpanStart())
                            .ok;
        }
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("the panel could not be made ready");
            break;
        }
        const SpanStart start;
        if (!report(state,
                    typeInto(panel.get(), 0, typed[at].toLatin1(), *fresh[size_t(at)], start)))
            break;
        state.counters["rows"] = fresh[size_t(at)]->matching;
    }
}
BENCHMARK(SearchPanelBookKeystroke)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Apply(singleRuns<20>);

// A figure of this process's memory from /proc/self/status, in MiB ("VmRSS", "VmHWM").
double memoryMiB(const char *field)
{
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field) + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

// The memory of a session's work: the pending books' list opened, three searches in the book
// panel each right after a save, and the issue register's whole range loaded, the windows shown as
// the program shows them. peakMiB: the highest the resident memory went above what the process
// held before; heldMiB: what it still holds after; closedMiB: what it holds once the company is
// closed; beforeMiB and highestMiB: what the process held before, and the highest it held, whole.
// Compare commits by highestMiB, each run alone on a company file read from LD_BENCH_DATA_DIR: an
// allocator that keeps what filling the company used starts the session higher, and its peak
// above that start then reads lower than it is. Processor time is that of every thread.
void SessionMemoryPeak(benchmark::State &state)
{
    Database &db = library();
    const BookPanel panel;
    const FreshList &typedA = freshList(SearchPanel::Kind::Book, {"A", "", "", ""});
    freshList(SearchPanel::Kind::Book, {"", "", "", ""});
    // A panel other benchmarks left with a text: emptied before the session begins.
    if (boxTexts(panel.get()) != QStringList(4, QString())) {
        panel->open();
        showAll(panel.get());
        panel->hide();
    }
    for (auto _ : state) {
        const double before = memoryMiB("VmRSS:");
        QFile peak("/proc/self/clear_refs");
        if (peak.open(QIODevice::WriteOnly))
            peak.write("5"); // the peak starts again from here
        peak.close();

        auto *pending = new frmPendingBooks;
        QMdiSubWindow *shown = BenchScreen::showInArea(pending);
        BenchScreen::settle(shown);
        delete shown;
        for (int round = 0; round < 3; ++round) {
            db.execute("UPDATE Book SET Remarks = ? WHERE BookID = ?",
                       {QString("Session %1").arg(round), 1 + round});
            panel->open();
            if (!typeInto(panel.get(), 0, 'A', typedA, SpanStart()).ok || !showAll(panel.get()))
                state.SkipWithError("the list did not settle");
            panel->hide();
        }
        auto *window = new frmVoucherRegister(VoucherRegister::Kind::Issue);
        QMdiSubWindow *frame = BenchScreen::showInArea(window);
        window->findChild<DateBox *>("dtpFromDate")->setDate(QDate(2024, 1, 1));
        window->findChild<DateBox *>("dtpToDate")->setDate(QDate(2026, 12, 31));
        emit window->findChild<StyledButton *>("cmdOK")->Click();
        BenchScreen::settle(frame);
        delete frame;

        state.counters["peakMiB"] = memoryMiB("VmHWM:") - before;
        state.counters["heldMiB"] = memoryMiB("VmRSS:") - before;
        state.counters["beforeMiB"] = before;
        state.counters["highestMiB"] = memoryMiB("VmHWM:");
        // The company closed, as when another is chosen: what its connections held goes back.
        const QString path = db.path();
        Module::CompanyDb.reset();
        state.counters["closedMiB"] = memoryMiB("VmRSS:") - before;
        Module::CompanyDb = Database::open(path);
    }
}
BENCHMARK(SessionMemoryPeak)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// One card's ledger over every date, each issue beside its return, as "(See Ledger)" loads it.
void CardLedgerLoad(benchmark::State &state)
{
    library();
    frmLedger window;
    window.findChild<DateBox *>("dtpFromDate")->setDate(QDate(2024, 1, 1));
    window.findChild<DateBox *>("dtpToDate")->setDate(QDate(2026, 12, 31));
    int next = 0;
    for (auto _ : state) {
        window.findChild<QLineEdit *>("txtCardNo")->setText(QString::number(1001 + next++ % Cards));
        window.GetCardDetail();
        window.Lv1Load();
    }
}
BENCHMARK(CardLedgerLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace

LD_BENCHMARK_MAIN();

#include "ProgramTest.h"
#include "WaitFor.h"

#include "core/CompanyDatabase.h"
#include "core/Database.h"
#include "core/Module.h"

#include <QElapsedTimer>
#include <QFile>
#include <atomic>
#include <limits>
#include <optional>
#include <thread>

class CompanyDatabaseTest : public ProgramTest
{
protected:
    // A company as the release before made it: today's template and columns, a book and a card,
    // and the log of the books and cards changed, made as that release's upgrade made it, with
    // entries in it.
    QString makeCompanyWithRowChangeLog()
    {
        makeCompany(path("Data/Data 1"));
        Database &db = *Module::CompanyDb;
        CompanyDatabase::UpgradeDatabaseSchema(db);
        db.execute("CREATE TABLE RowChange (Seq INTEGER PRIMARY KEY AUTOINCREMENT, TableName TEXT "
                   "COLLATE NOCASE, RowKey INTEGER)");
        db.execute("CREATE TRIGGER RowChangeKept AFTER INSERT ON RowChange WHEN NEW.Seq % 1000 = 0 "
                   "BEGIN DELETE FROM RowChange WHERE Seq <= NEW.Seq - 5000; END");
        for (const auto &[table, key] :
             {std::pair{"Book", "BookID"}, std::pair{"Card", "CardID"}}) {
            const QString logged = "INSERT INTO RowChange (TableName, RowKey) ";
            db.execute(QString("CREATE TRIGGER %1Changed AFTER UPDATE ON %1 BEGIN %3VALUES ('%1', "
                               "NEW.%2); %3SELECT '%1', OLD.%2 WHERE OLD.%2 <> NEW.%2; END")
                           .arg(table, key, logged));
            db.execute(QString("CREATE TRIGGER %1Removed AFTER DELETE ON %1 BEGIN %3VALUES ('%1', "
                               "OLD.%2); END")
                           .arg(table, key, logged));
        }
        db.execute("INSERT INTO Book (BookID, AccessionNo, title, Status) VALUES (1, '1', 'Godan', "
                   "'Available'), (2, '2', 'Gaban', 'Available')");
        db.execute("INSERT INTO Card (CardID, CardNo, Name) VALUES (1, 101, 'Asha')");
        db.execute("UPDATE Book SET Author = 'Premchand'");
        db.execute("UPDATE Card SET RollNo = 'R7'");
        EXPECT_EQ(logLeft().size(), 7) << qPrintable(logLeft().join(", "));
        return db.path();
    }

    // What is left of the log in the company's file, read afresh: its table, its triggers and
    // its row of the AUTOINCREMENT counters.
    QStringList logLeft()
    {
        const auto fresh = Database::open(Module::CompanyDb->path());
        QStringList left;
        for (Recordset rs = fresh->query("SELECT name FROM sqlite_master WHERE name IN "
                                         "('RowChange', 'BookChanged', 'BookRemoved', "
                                         "'CardChanged', 'CardRemoved', 'RowChangeKept') "
                                         "ORDER BY name");
             !rs.eof(); rs.moveNext())
            left << rs.text("name");
        if (fresh->hasTable("sqlite_sequence") &&
            fresh->scalar("SELECT count(*) FROM sqlite_sequence WHERE name = 'RowChange'").toInt())
            left << "sqlite_sequence";
        return left;
    }

    // The indexes that speed reads up, each with the number of its columns.
    QStringList speedIndexes()
    {
        const auto fresh = Database::open(Module::CompanyDb->path());
        QStringList indexes;
        for (const char *index : {"VoucherTypeSrNo", "BookPending", "BookTitle", "CardName"}) {
            int columns = 0;
            for (Recordset rs = fresh->query(QString("PRAGMA index_info(%1)").arg(index));
                 !rs.eof(); rs.moveNext())
                ++columns;
            indexes << QString("%1 %2").arg(index).arg(columns);
        }
        return indexes;
    }
};

const QStringList todaysIndexes = {"VoucherTypeSrNo 2", "BookPending 12", "BookTitle 1",
                                   "CardName 1"};

TEST_F(CompanyDatabaseTest, UpgradeAddsItsColumnsOnceAndSilently)
{
    makeCompany(path("Data/Data 1"));
    Database &db = *Module::CompanyDb;
    CompanyDatabase::UpgradeDatabaseSchema(db);
    const QStringList warning = db.columns("Warning");
    EXPECT_EQ(warning.size(), 12);
    EXPECT_TRUE(warning.contains("Event"));
    EXPECT_TRUE(warning.contains("OT5"));
    EXPECT_TRUE(db.columns("DbInfo").contains("ON5"));
    const QStringList year = db.columns("FinancialYear");
    EXPECT_TRUE(year.contains("OT10"));
    EXPECT_TRUE(year.contains("ON1"));

    const int before = db.columns("FinancialYear").size();
    CompanyDatabase::UpgradeDatabaseSchema(db);
    EXPECT_EQ(db.columns("FinancialYear").size(), before);
    EXPECT_EQ(db.columns("Warning").size(), 12);
    EXPECT_TRUE(dialogs->boxes.isEmpty());
}

TEST_F(CompanyDatabaseTest, DataSourceHoldsOneEntryForTheLastCompany)
{
    // Another data source in the file stays as it is.
    QFile ini(CompanyDatabase::dataSourceFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Other]\nDriver = x\n");
    ini.close();

    CompanyDatabase::RegisterCompanyDataSource("/srv/data/Data 1");
    CompanyDatabase::RegisterCompanyDataSource("  /srv/data/Data 2 ");
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(ini.readAll());
    EXPECT_EQ(text.count("[Vantrel 10]"), 1);
    EXPECT_TRUE(text.contains("[Other]\nDriver = x"));
    // Blanks go at the two ends of the whole path only: the blank before the file name stays.
    EXPECT_TRUE(text.contains("DBQ = /srv/data/Data 2 /Vevezidora12.mdb\n"));
    EXPECT_TRUE(text.contains("Database = /srv/data/Data 2 /Vevezidora12.mdb\n"));
    EXPECT_TRUE(text.contains("PWD = quietmaple"));
    EXPECT_FALSE(text.contains("Data 1"));
}

TEST_F(CompanyDatabaseTest, AHostileFolderNameNeverReachesTheDataSourceFile)
{
    const QByteArray before =
        "[Other]\nDriver = x\n\n[Vantrel 10]\nDBQ = /srv/old/Vevezidora12.mdb\n";
    QFile ini(CompanyDatabase::dataSourceFile());
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(before);
    ini.close();

    for (const QString &folder :
         {QString("/srv/x\n[Evil]\nDriver = /tmp/evil.so\n"), QString("/srv/x\r[Evil]"),
          QString("/srv/[Evil]"), QString("/srv/x\u2028y")}) {
        try {
            CompanyDatabase::RegisterCompanyDataSource(folder);
            ADD_FAILURE() << "written: " << qPrintable(folder);
        } catch (const AppError &error) {
            EXPECT_TRUE(error.description().contains("line break or a square bracket"))
                << qPrintable(error.description());
            EXPECT_FALSE(error.description().contains('\n'));
        }
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(), before);
        ini.close();
    }

    // A file that cannot be read is not replaced by one that lost its other entries.
    ASSERT_TRUE(ini.setPermissions(QFileDevice::WriteOwner));
    if (!ini.open(QIODevice::ReadOnly)) {
        EXPECT_THROW(CompanyDatabase::RegisterCompanyDataSource("/srv/data/Data 1"), AppError);
        ini.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
        EXPECT_EQ(ini.readAll(), before);
    } // else running as root: every file reads
}

TEST_F(CompanyDatabaseTest, UpgradeIsOneTransactionThatWaitsOnceAndReports)
{
    makeCompany(path("Data/Data 1"));
    const QString file = Module::CompanyDb->path();
    auto other = Database::open(file);
    other->execute("BEGIN IMMEDIATE"); // another program writing

    QElapsedTimer timer;
    timer.start();
    try {
        CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb);
        ADD_FAILURE() << "the upgrade passed a lock silently";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), 5);
    }
    EXPECT_LT(timer.elapsed(), 15000);
    EXPECT_FALSE(Module::CompanyDb->hasTable("Warning"));

    other->execute("COMMIT");
    CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb);
    EXPECT_EQ(Module::CompanyDb->columns("Warning").size(), 12);

    // Up to date: nothing is written, so the lock costs no wait.
    other->execute("BEGIN IMMEDIATE");
    timer.restart();
    EXPECT_NO_THROW(CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb));
    EXPECT_LT(timer.elapsed(), 1000);
    other->execute("COMMIT");
}

// The log of the books and cards changed goes at the next opening of a company that has it; the
// rows and the indexes stay, and a later change of a book or a card logs nothing.
TEST_F(CompanyDatabaseTest, AnOlderCompanyLosesItsRowChangeLogAtItsNextOpening)
{
    makeCompanyWithRowChangeLog();
    Database &db = *Module::CompanyDb;
    CompanyDatabase::UpgradeDatabaseSchema(db);
    EXPECT_EQ(logLeft(), QStringList());
    EXPECT_EQ(speedIndexes(), todaysIndexes);
    EXPECT_EQ(
        db.scalar("SELECT group_concat(BookID || title || Author, ', ') FROM Book").toString(),
        "1GodanPremchand, 2GabanPremchand");
    EXPECT_EQ(db.scalar("SELECT CardNo || Name || RollNo FROM Card").toString(), "101AshaR7");

    // Had a trigger stayed, these would fail on the log's missing table.
    EXPECT_NO_THROW(db.execute("UPDATE Book SET BookID = 3 WHERE BookID = 2"));
    EXPECT_NO_THROW(db.execute("DELETE FROM Book WHERE BookID = 1"));
    EXPECT_NO_THROW(db.execute("UPDATE Card SET Name = 'Asha Rani'"));
    EXPECT_NO_THROW(db.execute("DELETE FROM Card"));
    EXPECT_EQ(db.scalar("SELECT group_concat(BookID || title, ', ') FROM Book").toString(),
              "3Gaban");
    CompanyDatabase::UpgradeDatabaseSchema(db);
    EXPECT_EQ(logLeft(), QStringList());
    EXPECT_EQ(speedIndexes(), todaysIndexes);
}

// While another desk writes, the company opens at once with its log, which goes at an opening once
// the file is free.
TEST_F(CompanyDatabaseTest, AnotherDesksWriteLeavesTheRowChangeLogForALaterOpening)
{
    const QString file = makeCompanyWithRowChangeLog();
    auto writer = Database::open(file);
    writer->execute("BEGIN IMMEDIATE");
    writer->execute("INSERT INTO Card (CardID, CardNo, Name) VALUES (2, 102, 'Ravi')");
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb));
    EXPECT_LT(timer.elapsed(), 2000);
    EXPECT_EQ(logLeft().size(), 7);

    writer->execute("COMMIT");
    CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb);
    EXPECT_EQ(logLeft(), QStringList());
    EXPECT_EQ(Module::CompanyDb->scalar("SELECT count(*) FROM Card").toInt(), 2);
}

// While another desk reads, the company opens at once with its log: its upgrade neither waits at
// its commit nor, meanwhile, keeps a third desk from starting a read.
TEST_F(CompanyDatabaseTest, AnotherDesksReadLeavesTheRowChangeLogForALaterOpening)
{
    const QString file = makeCompanyWithRowChangeLog();
    auto other = Database::open(file);
    std::optional<Recordset> reading = other->query("SELECT BookID FROM Book");
    ASSERT_FALSE(reading->eof()); // its first row read, no more: the file is being read

    // A third desk reads again and again, beside the opening.
    std::atomic<bool> stop{false};
    std::atomic<int> reads{0};
    std::atomic<qint64> longest{0};
    std::thread third([&file, &stop, &reads, &longest] {
        const auto db = Database::open(file);
        QElapsedTimer read;
        while (!stop) {
            read.start();
            try {
                db->scalar("SELECT count(*) FROM Book");
            } catch (const AppError &) {
                longest = std::numeric_limits<qint64>::max(); // gave up waiting
            }
            longest = std::max<qint64>(longest, read.elapsed());
            ++reads;
        }
    });
    EXPECT_TRUE(waitFor([&reads] { return reads > 0; }));
    QElapsedTimer timer;
    timer.start();
    EXPECT_NO_THROW(CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb));
    EXPECT_LT(timer.elapsed(), 2000);
    const int readsBefore = reads;
    EXPECT_TRUE(waitFor([&reads, readsBefore] { return reads > readsBefore; }));
    stop = true;
    third.join();
    EXPECT_LT(longest, 1000);
    EXPECT_EQ(logLeft().size(), 7);

    reading.reset();
    CompanyDatabase::UpgradeDatabaseSchema(*Module::CompanyDb);
    EXPECT_EQ(logLeft(), QStringList());
}

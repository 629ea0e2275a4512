/*
 * Tests the circulation rules directly against the fixture's company database. The tests cover
 * these rules: voucher keys and per-type serials; the refusals a save checks; serials stored as
 * whole 64-bit numbers; correcting and deleting issue vouchers and what happens to the copies;
 * rollback when a write to Book fails; the pending-books and card search queries; and the schema
 * upgrade that adds indexes. Each test starts from one group that allows two books, cards 101 and
 * 102, and books with accession numbers "12B", "7" and "30" (BookIDs 1 to 3).
 */
#include "CirculationFixture.h"
#include "SearchQueries.h"

#include "circulation/CirculationRules.h"
#include "circulation/PendingBooks.h"
#include "core/CompanyDatabase.h"

#include <limits>

namespace Rules = CirculationRules;

namespace {

class CirculationRulesTest : public CirculationTest
{
protected:
    void SetUp() override
    {
        CirculationTest::SetUp();
        addGroup(1, "Class 5", 2);
        addCard(1, 101, 1, "Asha Verma");
        addCard(2, 102, 1, "Ravi Kumar");
        addBook(1, "12B", "Blue Umbrella");
        addBook(2, "7", "Malgudi Days");
        addBook(3, "30", "Wings of Fire");
    }
    // Passing a voucherId of 0 saves a new voucher, and a nonzero one corrects that voucher. The
    // date is fixed at 2026-03-05, which the date checks below rely on.
    Rules::IssueResult issue(const QString &cardNo, const QString &accessionNo,
                             double voucherId = 0, const QString &srNo = "1")
    {
        return Rules::saveIssue(db(), {voucherId, QDate(2026, 3, 5), srNo, cardNo, accessionNo});
    }
};

} // namespace

// Voucher 9 is a Receipt with serial 40. The next key is the highest key plus one (10), while the
// issue serial keeps counting from 5 to 6 and the receipt serial goes to 41.
TEST_F(CirculationRulesTest, KeysAndSerialsCountFromOneSerialsPerType)
{
    EXPECT_EQ(Rules::nextVoucherId(db()), 1);
    EXPECT_EQ(Rules::nextSerial(db(), Rules::IssueType), 1);
    ASSERT_EQ(issue("101", "7", 0, "5").refusal, Rules::Refusal::None);
    db().execute(
        "INSERT INTO Voucher (VoucherID, TransactionType, SrNO) VALUES (9, 'Receipt', 40)");
    EXPECT_EQ(Rules::nextVoucherId(db()), 10);
    EXPECT_EQ(Rules::nextSerial(db(), Rules::IssueType), 6);
    EXPECT_EQ(Rules::nextSerial(db(), Rules::ReceiptType), 41);
    // Counted in 64 bits to the end: past a double's 53 bits, after a fraction, and none after
    // the largest a voucher keeps.
    db().execute("UPDATE Voucher SET SrNO = 9007199254740993 WHERE VoucherID = 9");
    // 9007199254740993 is 2^53 + 1, which no double holds, so getting ...994 shows that the
    // increment is done in integers.
    EXPECT_EQ(Rules::nextSerial(db(), Rules::ReceiptType), 9007199254740994LL);
    db().execute("UPDATE Voucher SET SrNO = 40.5 WHERE VoucherID = 9");
    // The fraction 40.5 leads to 41, not to 40.5 + 1.
    EXPECT_EQ(Rules::nextSerial(db(), Rules::ReceiptType), 41);
    db().execute("UPDATE Voucher SET SrNO = 9223372036854775806 WHERE VoucherID = 9");
    EXPECT_EQ(Rules::nextSerial(db(), Rules::ReceiptType), std::numeric_limits<qint64>::max());
    db().execute("UPDATE Voucher SET SrNO = 9223372036854775807 WHERE VoucherID = 9");
    // At the qint64 maximum there is no next serial, and the empty result tests false. 1e19, which
    // is past qint64, gives the same.
    EXPECT_FALSE(Rules::nextSerial(db(), Rules::ReceiptType));
    db().execute("UPDATE Voucher SET SrNO = 1e19 WHERE VoucherID = 9");
    EXPECT_FALSE(Rules::nextSerial(db(), Rules::ReceiptType));
    // Puts serial 40 back before the next issue.
    db().execute("UPDATE Voucher SET SrNO = 40 WHERE VoucherID = 9");
    // The first voucher took key 1 and stored the leading value of "12B"-style numbers.
    ASSERT_EQ(issue("102", "12B", 0, "6").refusal, Rules::Refusal::None);
    // Key 10 follows voucher 9, and "12B" is stored as its leading number, 12.
    EXPECT_EQ(voucherField(10, "AccessionNo").toInt(), 12);
    EXPECT_EQ(voucherField(10, "\"Date\"").toString(), "2026-03-05");
    // The voucher keeps an ISO date, while the book's IssueDate is formatted as dd-MMM-yy.
    EXPECT_EQ(bookField(1, "IssueDate").toString(), "05-Mar-26");
    EXPECT_EQ(bookField(1, "IssueID").toInt(), 10);
    EXPECT_EQ(bookField(1, "Name").toString(), "Ravi Kumar");
}

// Each refused save comes before any write, as the voucher count of 0 afterwards shows.
TEST_F(CirculationRulesTest, SaveRefusesFromWhatIsTypedNow)
{
    EXPECT_EQ(issue("101", "").refusal, Rules::Refusal::EnterAccessionNo);
    // "A12" has no leading number, so it counts as no accession number entered.
    EXPECT_EQ(issue("101", "A12").refusal, Rules::Refusal::EnterAccessionNo);
    // A card number of "0" counts as none entered. "101abc" is taken as an unknown card, not as
    // 101.
    EXPECT_EQ(issue("0", "7").refusal, Rules::Refusal::EnterCardNo);
    EXPECT_EQ(issue("999", "7").refusal, Rules::Refusal::InvalidCard);
    EXPECT_EQ(issue("101abc", "7").refusal, Rules::Refusal::InvalidCard);
    EXPECT_EQ(issue("101", "77").refusal, Rules::Refusal::InvalidBook);
    EXPECT_EQ(vouchers(), 0);

    ASSERT_EQ(issue("101", "7").refusal, Rules::Refusal::None);
    EXPECT_EQ(issue("102", "7").refusal, Rules::Refusal::AlreadyIssued);
    // "12b" finds the copy stored as "12B".
    ASSERT_EQ(issue("101", "12b").refusal, Rules::Refusal::None); // letter case aside
    // The group allows two: the third is refused at the save as well.
    EXPECT_EQ(issue("101", "30").refusal, Rules::Refusal::LimitReached);
    EXPECT_EQ(vouchers(), 2);
    EXPECT_EQ(Rules::booksHeld(db(), 1), 2);

    // A group limit of 0 or none sets no limit.
    db().execute("UPDATE Group1 SET MaxBooks = NULL");
    EXPECT_EQ(issue("101", "30").refusal, Rules::Refusal::None);
    // limitReached(held, max) is false for a max of 0, true when held equals max, and false below
    // it.
    EXPECT_FALSE(Rules::limitReached(5, 0));
    EXPECT_TRUE(Rules::limitReached(2, 2));
    EXPECT_FALSE(Rules::limitReached(1, 2));
}

// The three texts are one past the top and bottom of qint64 and far beyond it. Each one is
// refused, and the book stays on the shelf.
TEST_F(CirculationRulesTest, SerialsAreStoredAsWholeNumbersOrRefusedWhenPast64Bits)
{
    for (const QString past :
         {"9223372036854775808", "-9223372036854775809", "99999999999999999999999"}) {
        SCOPED_TRACE(past.toStdString());
        EXPECT_EQ(issue("101", "7", 0, past).refusal, Rules::Refusal::NotStorable);
    }
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(bookField(2, "Status").toString(), "Available");

    // The largest is kept to the last digit, and read back so.
    const qint64 largest = std::numeric_limits<qint64>::max();
    const auto stored = issue("101", "7", 0, "9223372036854775807");
    ASSERT_EQ(stored.refusal, Rules::Refusal::None);
    // The serial keeps all 19 digits in the result, in the Voucher row and when read back.
    EXPECT_EQ(stored.voucher.srNo, largest);
    EXPECT_EQ(voucherField(1, "SrNO").toLongLong(), largest);
    EXPECT_EQ(Rules::readIssueVoucher(db(), 1)->srNo, largest);

    // Past a double's digits; a fraction or an exponent is not the whole number stored.
    ASSERT_EQ(issue("101", "7", 1, "9007199254740993").refusal, Rules::Refusal::None);
    EXPECT_EQ(voucherField(1, "SrNO").toLongLong(), 9007199254740993LL);
    // A refused correction leaves the serial stored before it in place.
    EXPECT_EQ(issue("101", "7", 1, "2.5").refusal, Rules::Refusal::NotStorable);
    EXPECT_EQ(issue("101", "7", 1, "2e0").refusal, Rules::Refusal::NotStorable);
    EXPECT_EQ(voucherField(1, "SrNO").toLongLong(), 9007199254740993LL);
    // "2.0" is a whole number and is stored as 2, and SQLite's typeof shows an integer, not a
    // real.
    ASSERT_EQ(issue("101", "7", 1, "2.0").refusal, Rules::Refusal::None);
    EXPECT_EQ(voucherField(1, "SrNO").toLongLong(), 2);
    EXPECT_EQ(db().scalar("SELECT typeof(SrNO) FROM Voucher").toString(), "integer");
    // An empty serial is stored as 0.
    ASSERT_EQ(issue("101", "7", 1, "").refusal, Rules::Refusal::None);
    EXPECT_EQ(voucherField(1, "SrNO").toLongLong(), 0);
}

TEST_F(CirculationRulesTest, CorrectingAVoucherMovesTheLoanBetweenCopies)
{
    ASSERT_EQ(issue("101", "7").refusal, Rules::Refusal::None);  // voucher 1, book 2
    ASSERT_EQ(issue("102", "30").refusal, Rules::Refusal::None); // voucher 2, book 3

    // Its own copy is no refusal; a copy out under another voucher is.
    EXPECT_EQ(issue("101", "7", 1).refusal, Rules::Refusal::None);
    EXPECT_EQ(issue("101", "30", 1).refusal, Rules::Refusal::AlreadyIssued);
    EXPECT_EQ(bookField(3, "IssueID").toInt(), 2);

    // Moved to another copy: the old one goes back to the shelf, the key stays.
    const auto moved = issue("101", "12B", 1, "8");
    ASSERT_EQ(moved.refusal, Rules::Refusal::None);
    EXPECT_EQ(moved.voucher.voucherId, 1);
    EXPECT_EQ(vouchers(), 2);
    EXPECT_EQ(voucherField(1, "BookID").toInt(), 1);
    EXPECT_EQ(voucherField(1, "SrNO").toInt(), 8);
    EXPECT_EQ(bookField(2, "Status").toString(), "Available");
    EXPECT_EQ(bookField(2, "CardID").toInt(), 0);
    EXPECT_EQ(bookField(1, "Status").toString(), "Issue");
    EXPECT_EQ(bookField(1, "IssueID").toInt(), 1);

    // A copy lent again since under a later voucher is not freed by correcting the old one.
    db().execute("UPDATE Book SET IssueID = 7 WHERE BookID = 1");
    ASSERT_EQ(issue("101", "7", 1).refusal, Rules::Refusal::None);
    EXPECT_EQ(bookField(1, "Status").toString(), "Issue");
}

TEST_F(CirculationRulesTest, DeletingFreesTheCopyOnlyWhileOutUnderThatVoucher)
{
    ASSERT_EQ(issue("101", "7").refusal, Rules::Refusal::None);
    ASSERT_TRUE(Rules::deleteIssue(db(), 1));
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(bookField(2, "Status").toString(), "Available");
    EXPECT_EQ(bookField(2, "IssueDate").toString(), "");

    // Returned and lent again under voucher 3: deleting voucher 2 leaves the new loan alone.
    ASSERT_EQ(issue("101", "7").refusal, Rules::Refusal::None); // voucher 1 again (empty table)
    db().execute("UPDATE Book SET IssueID = 3 WHERE BookID = 2");
    // The voucher row goes, but the book keeps Status Issue and IssueID 3.
    ASSERT_TRUE(Rules::deleteIssue(db(), 1));
    EXPECT_EQ(bookField(2, "Status").toString(), "Issue");
    EXPECT_EQ(bookField(2, "IssueID").toInt(), 3);

    // A return voucher's key names no issue voucher.
    db().execute(
        "INSERT INTO Voucher (VoucherID, TransactionType, BookID) VALUES (5, 'Receipt', 2)");
    // Key 5 is a Receipt, so deleteIssue returns false, readIssueVoucher finds nothing, and the
    // receipt row remains.
    EXPECT_FALSE(Rules::deleteIssue(db(), 5));
    EXPECT_FALSE(Rules::readIssueVoucher(db(), 5));
    EXPECT_EQ(vouchers(), 1);
}

// The hook is armed again right before each call. Each failure throws AppError, and the checks
// after it show that the voucher and book rows are as they were before the call.
TEST_F(CirculationRulesTest, AFailingWriteLeavesNothingHalfWritten)
{
    Database::setFailureHook({.failOnTable = "Book"});
    EXPECT_THROW(issue("101", "7"), AppError);
    EXPECT_EQ(vouchers(), 0);
    EXPECT_EQ(bookField(2, "Status").toString(), "Available");

    ASSERT_EQ(issue("101", "7").refusal, Rules::Refusal::None);
    Database::setFailureHook({.failOnTable = "Book"});
    // This correction fails while freeing book 2, and voucher 1 still names book 2, which still
    // carries IssueID 1.
    EXPECT_THROW(issue("101", "30", 1), AppError); // the old copy's release fails
    EXPECT_EQ(voucherField(1, "BookID").toInt(), 2);
    EXPECT_EQ(bookField(2, "IssueID").toInt(), 1);

    Database::setFailureHook({.failOnTable = "Book"});
    EXPECT_THROW(Rules::deleteIssue(db(), 1), AppError);
    EXPECT_EQ(vouchers(), 1);
    EXPECT_EQ(bookField(2, "Status").toString(), "Issue");
}

// Books 4 to 7 are out, each with IssueID equal to its BookID. Book 1 has a NULL Status, and it is
// absent from the list.
TEST_F(CirculationRulesTest, PendingBooksComeByLeadingNumberThenTitleUnderBoundFilters)
{
    addBook(4, "10", "Zoology");
    addBook(5, "2", "Poems");
    addBook(6, "10A", "Algebra");
    addBook(7, "O'Neil", "Apostrophe");
    db().execute("UPDATE Book SET Status = 'Issue', Name = 'Asha', IssueID = BookID "
                 "WHERE BookID >= 4");
    db().execute("UPDATE Book SET Status = NULL WHERE BookID = 1"); // an imported copy
    const auto all = PendingBooks::load(db(), {"AccessionNo", ""}, {"Name", ""});
    QStringList order;
    for (int row = 0; row < all.size(); ++row)
        order << all.text(row, 1);
    // "O'Neil" has no leading number and comes first. "2" comes before "10". "10A" (Algebra) and
    // "10" (Zoology) share 10, so they are ordered by title.
    EXPECT_EQ(order, (QStringList{"O'Neil", "2", "10A", "10"}));
    // Column 0 holds the BookID, 7 for "O'Neil", and each row has 11 texts.
    EXPECT_EQ(all.text(0, 0), "7");
    EXPECT_EQ(all.textCount(0), 11);

    // An apostrophe in the filter finds "O'Neil", and "as" finds Asha whatever the case.
    EXPECT_EQ(PendingBooks::load(db(), {"AccessionNo", "O'"}, {"Name", "as"}).size(), 1);
    EXPECT_EQ(PendingBooks::load(db(), {"Title", "*"}, {"Name", ""}).size(), 0); // literal *
    // Only the pending books can match, so "a" finds Apostrophe and Algebra, and all the books
    // have the default author.
    EXPECT_EQ(PendingBooks::load(db(), {"Title", "a"}, {"Author", "ruskin"}).size(), 2);
    // A column name that is not a plain column throws AppError, even with an empty pattern.
    EXPECT_THROW(PendingBooks::load(db(), {"Status = 'x' OR 1", ""}, {"Name", ""}), AppError);
}

// "sm" finds SMALL Tim and Smith Jo, whatever the case, but not Asmita or the two fixture cards.
TEST_F(CirculationRulesTest, SearchPanelsFilterByPrefixAndSkipEmptyColumns)
{
    addCard(3, 103, 1, "SMALL Tim");
    addCard(4, 104, 1, "Smith Jo");
    addCard(5, 105, 1, "Asmita", "R1", QVariant());
    Recordset rs = SearchQueries::cards(db(), {"sm", "", "", ""});
    QStringList names;
    for (; !rs.eof(); rs.moveNext())
        names << rs.text("Name");
    EXPECT_EQ(names, (QStringList{"SMALL Tim", "Smith Jo"}));
    int all = 0;
    for (Recordset every = SearchQueries::cards(db(), {"", "", "", ""}); !every.eof();
         every.moveNext())
        ++all;
    EXPECT_EQ(all, 4); // Asmita has no father's name, so no Father filter passes her

    // Each picked number comes back as stored, "12B" for BookID 1 and "102" for CardID 2. An
    // unknown CardID gives an empty result.
    EXPECT_EQ(Rules::pickedAccessionNo(db(), 1), QString("12B"));
    EXPECT_EQ(Rules::pickedCardNo(db(), 2), QString("102"));
    EXPECT_FALSE(Rules::pickedCardNo(db(), 99));
}

// BookTitle is recreated with the wider column list before the upgrade runs. The upgrade runs
// twice, and the second run finds the indexes already there. Afterwards all four indexes exist,
// and BookTitle covers title alone.
TEST_F(CirculationRulesTest, OlderCompaniesGainTheCirculationIndexesOnOpening)
{
    db().execute("DROP INDEX BookPending");
    db().execute("DROP INDEX VoucherTypeSrNo");
    db().execute("DROP INDEX BookTitle");
    // An earlier release's copy of the listed columns, which doubled every write of a book.
    db().execute("CREATE INDEX BookTitle ON Book (title, BookID, Author, Publisher, Subject, OT11, "
                 "OT12)");
    db().execute("DROP INDEX CardName");
    CompanyDatabase::UpgradeDatabaseSchema(db());
    CompanyDatabase::UpgradeDatabaseSchema(db()); // a second opening finds them there
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                          "('BookPending', 'VoucherTypeSrNo', 'BookTitle', 'CardName')")
                  .toInt(),
              4);
    EXPECT_EQ(db().scalar("SELECT sql FROM sqlite_master WHERE name = 'BookTitle'").toString(),
              "CREATE INDEX BookTitle ON Book (title)");
}

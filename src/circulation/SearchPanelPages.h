#pragma once

#include "core/ListRows.h"
#include "core/ListRowsVersion.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The rows a search panel lists for the four texts typed, read a page at a time in the list's
// order (box 1's column, then the key): each page goes on from the last row held by its sort value
// and key, so a page costs the same wherever it lies. The filters are the table's query under four
// prefix patterns: the typed text taken literally, letter case ignored, a missing value never
// matching. A typed beginning of box 1 is read through that column's index, in stretches that
// hold only the rows it may match.
class SearchPanelPages
{
public:
    struct Source
    {
        const char *table;
        const char *key;                   // the integer primary key
        const char *columns;               // the listed columns in list order, the key first
        int sortedColumn;                  // where box 1's column is among them
        std::array<const char *, 4> tests; // the column each filter box tests
    };

    // About four screenfuls of the list: a keystroke reads no more than it must.
    static constexpr int PageRows = 50;

    explicit SearchPanelPages(const Source &source) : source_(source) {}

    // Starts the query for the texts typed and reads its first page.
    ListRows first(const std::shared_ptr<Database> &db, const std::array<QString, 4> &typed);

    // The rows read after those of first() and of earlier calls.
    struct Next
    {
        ListRows rows;
        // The file changed since the rows held were read: these rows are the list read afresh
        // from its start, as many as were held and the page asked for, and replace them.
        bool replacesHeld = false;
    };
    // The next page, or with toEnd every row up to the query's end.
    Next next(const std::shared_ptr<Database> &db, bool toEnd);

    // Whether the rows held are all the query lists (none left to read); so before any query.
    bool complete() const { return complete_; }

    // Test aid: runs after the file's version is taken and before each statement that reads rows,
    // where another desk's commit must not get between.
    static void setBeforeEachReadForTest(std::function<void()> action);

private:
    // A value of box 1's column as the file stores it, text or blob, bytes unchanged: another tool
    // may have stored a blob or text that is not UTF-8, and a page goes on only past the value
    // itself.
    struct Stored
    {
        QByteArray bytes;
        bool blob = false;
    };
    // A stretch of box 1's index where rows of the typed beginning lie: from a value up to, not
    // including, the end text; the whole order where there is no beginning.
    struct Range
    {
        Stored from;
        std::optional<Stored> end; // none: to the end of the order
    };

    // Reads up to limit rows (all when negative) after the last one read, appending to rows.
    void read(Database &db, int limit, ListRows &rows);
    QString statement(const QString &from, const QString &end, bool limited) const;
    void restart();

    Source source_;
    std::array<QString, 4> typed_;
    std::vector<Range> ranges_;
    bool complete_ = true;
    int held_ = 0;
    // Where the next read goes on: the range, and the sort value and key of the last row read in
    // it.
    size_t range_ = 0;
    bool inRange_ = false;
    Stored lastSorted_;
    qint64 lastKey_ = 0;
    ListRowsVersion version_; // the file as it stood before the rows held were read
};

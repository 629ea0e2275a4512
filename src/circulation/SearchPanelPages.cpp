#include "circulation/SearchPanelPages.h"

#include "core/Database.h"
#include "core/Pattern.h"

#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

std::function<void()> &beforeEachRead()
{
    static std::function<void()> action;
    return action;
}

// A stored value as bound: a blob as its bytes, a text as a text. A text that is not UTF-8 is
// made of its bytes unchanged in the statement, which costs every row's comparison a conversion:
// so only there.
struct Bound
{
    QString sql;
    QVariant value;
};
Bound bound(const QByteArray &bytes, bool blob)
{
    if (blob)
        return {QStringLiteral("?"), bytes};
    QString text = QString::fromUtf8(bytes);
    if (text.toUtf8() == bytes)
        return {QStringLiteral("?"), std::move(text)};
    return {QStringLiteral("CAST(? AS TEXT)"), bytes};
}

// The least text above every text that begins with the given bytes, whatever bytes follow them
// (another tool's text need not be UTF-8): the last byte one higher, which a start made of ASCII
// and whole UTF-8 characters always allows.
QByteArray pastBeginning(QByteArray start)
{
    start.back() = char(uchar(start.back()) + 1);
    return start;
}

// The characters beyond ASCII that a filter folds to an ASCII letter (as U+212A, the Kelvin sign,
// folds to "k"), for each ASCII character, as the running Qt folds them.
const std::array<QString, 128> &foldedIntoAscii()
{
    static const std::array<QString, 128> folded = [] {
        std::array<QString, 128> into;
        for (char32_t unit = 0x80; unit <= 0xFFFF; ++unit) {
            const char16_t lowered = QChar(char16_t(unit)).toLower().unicode();
            if (lowered < 0x80)
                into[lowered] += QChar(char16_t(unit));
        }
        return into;
    }();
    return folded;
}

// Where a typed beginning's rows lie in an index of the column folded as NOCASE folds it (ASCII
// letters only): the UTF-8 starts of the stretches that hold them, in the index's order. A
// stretch ends at the first character the filter folds from beyond ASCII as well (each way of
// writing it is a stretch of its own) or that is not ASCII. None where the text gives no start.
std::optional<QList<QByteArray>> startsOf(const QString &typed)
{
    QByteArray folded;
    QList<QByteArray> others;
    // The typed text as the filter receives it: through UTF-8 and back, each unit lowered.
    for (const QChar c : QString::fromUtf8(typed.toUtf8())) {
        const char16_t lowered = c.toLower().unicode();
        if (lowered >= 0x80)
            break;
        folded += char(lowered);
        if (const QString &beyond = foldedIntoAscii()[lowered]; !beyond.isEmpty()) {
            for (const QChar other : beyond)
                others << folded.chopped(1) + QString(other).toUtf8();
            break;
        }
    }
    if (folded.isEmpty())
        return std::nullopt;
    // The ASCII stretch first: every other start goes on with a byte past ASCII.
    std::sort(others.begin(), others.end());
    others.prepend(folded);
    return others;
}

} // namespace

ListRows SearchPanelPages::first(const std::shared_ptr<Database> &db,
                                 const std::array<QString, 4> &typed)
{
    // Worked out apart, so that a failing read leaves the query held as it was.
    SearchPanelPages fresh(source_);
    fresh.typed_ = typed;
    const std::optional<QList<QByteArray>> starts = startsOf(typed[0]);
    if (starts) {
        for (const QByteArray &start : *starts)
            fresh.ranges_.push_back({{start, false}, Stored{pastBeginning(start), false}});
        // Blobs come after every text, and the filter reads a blob's bytes as text: another
        // tool's blob may begin so too.
        fresh.ranges_.push_back({{QByteArray(), true}, std::nullopt});
    } else {
        fresh.ranges_.push_back({{QByteArray(), false}, std::nullopt});
    }
    // The version and every stretch read in one state of the file.
    ReadTransaction oneState(*db);
    fresh.version_ = ListRowsVersion::of(db);
    ListRows rows;
    fresh.read(*db, PageRows, rows);
    fresh.held_ = rows.size();
    *this = std::move(fresh);
    return rows;
}

SearchPanelPages::Next SearchPanelPages::next(const std::shared_ptr<Database> &db, bool toEnd)
{
    SearchPanelPages after = *this;
    Next result;
    // The version and the page read in one state of the file: a commit between the two would
    // append rows of the new file to those of the old one under the old version.
    ReadTransaction oneState(*db);
    const ListRowsVersion now = ListRowsVersion::of(db);
    if (!(now == version_)) {
        // Rows held may have moved, gone or come before the last one: the list is read afresh
        // so that it holds what the query lists now, each key once.
        after.restart();
        after.version_ = now;
        after.read(*db, toEnd ? -1 : held_ + PageRows, result.rows);
        after.held_ = result.rows.size();
        result.replacesHeld = true;
    } else {
        after.read(*db, toEnd ? -1 : PageRows, result.rows);
        after.held_ += result.rows.size();
    }
    *this = std::move(after);
    return result;
}

void SearchPanelPages::restart()
{
    range_ = 0;
    inRange_ = false;
    lastSorted_ = {};
    lastKey_ = 0;
    complete_ = false;
}

void SearchPanelPages::setBeforeEachReadForTest(std::function<void()> action)
{
    beforeEachRead() = std::move(action);
}

QString SearchPanelPages::statement(const QString &from, const QString &end, bool limited) const
{
    const QString sorted = QLatin1String(source_.tests[0]);
    const QString key = QLatin1String(source_.key);
    // Through box 1's index in its order: a page reads its rows and those the filters pass over,
    // never the rest, and a text that few rows match costs at most one pass over them all.
    QString sql =
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 >= %5 AND (%3 > %5 OR %4 > ?)")
            .arg(QLatin1String(source_.columns), QLatin1String(source_.table), sorted, key, from);
    if (!end.isEmpty())
        sql += QStringLiteral(" AND %1 < %2").arg(sorted, end);
    // An empty box's pattern matches every value there is: said so, the rows need no pattern.
    for (size_t box = 0; box < typed_.size(); ++box)
        sql += (typed_[box].isEmpty() ? QStringLiteral(" AND %1 IS NOT NULL")
                                      : QStringLiteral(" AND Pattern(%1, ?)"))
                   .arg(QLatin1String(source_.tests[box]));
    sql += QStringLiteral(" ORDER BY %1, %2").arg(sorted, key);
    if (limited)
        sql += QStringLiteral(" LIMIT ?");
    return sql;
}

void SearchPanelPages::read(Database &db, int limit, ListRows &rows)
{
    int wanted = limit;
    while (range_ < ranges_.size() && (limit < 0 || wanted > 0)) {
        const Range &range = ranges_[range_];
        // Where the read goes on from is of the stretch's kind.
        const Stored &from = inRange_ ? lastSorted_ : range.from;
        const Bound lower = bound(from.bytes, from.blob);
        QVariantList values{lower.value, lower.value,
                            inRange_ ? lastKey_ : std::numeric_limits<qint64>::min()};
        Bound upper;
        if (range.end) {
            upper = bound(range.end->bytes, range.end->blob);
            values << upper.value;
        }
        for (const QString &text : typed_)
            if (!text.isEmpty())
                values << Pattern::prefix(text);
        if (limit >= 0)
            values << wanted;
        if (beforeEachRead())
            beforeEachRead()();
        Recordset rs = db.query(statement(lower.sql, upper.sql, limit >= 0), values);
        const int columns = rs.columnCount();
        int got = 0;
        bool blob = false;
        for (; !rs.eof(); rs.moveNext()) {
            // The last row a limit takes is where the next read goes on from; asked before its
            // text is read, which may change the type SQLite tells.
            if (got + 1 == wanted)
                blob = rs.storedType(source_.sortedColumn) == SQLITE_BLOB;
            rows.startRow();
            for (int column = 0; column < columns; ++column)
                rs.addDisplayText(column, rows);
            lastKey_ = rs.integer(0);
            ++got;
        }
        rs.close();
        if (got > 0) {
            lastSorted_ = {rows.utf8(rows.size() - 1, source_.sortedColumn).toByteArray(), blob};
            inRange_ = true;
        }
        if (limit < 0 || got < wanted) {
            ++range_;
            inRange_ = false;
        }
        wanted -= got;
    }
    complete_ = range_ >= ranges_.size();
}

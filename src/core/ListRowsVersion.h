#pragma once

#include "core/Database.h"

#include <memory>

// The state of the database that a list's rows were read from: the same open file and no change
// committed since, by this connection or any other. Rows read under an equal version are still
// what a query would return.
class ListRowsVersion
{
public:
    ListRowsVersion() = default;

    static ListRowsVersion of(const std::shared_ptr<Database> &db)
    {
        ListRowsVersion version;
        version.db_ = db;
        version.dataVersion_ = db->scalar(QStringLiteral("PRAGMA data_version")).toLongLong();
        version.written_ = db->rowsWritten();
        return version;
    }

    bool operator==(const ListRowsVersion &other) const
    {
        return sameDatabase(other) && dataVersion_ == other.dataVersion_ &&
               written_ == other.written_;
    }

    // Whether this is the state of the other or a later one, on the same open file: rows read at
    // this version hold every change committed before the other was taken.
    bool isAtLeast(const ListRowsVersion &other) const
    {
        return sameDatabase(other) && dataVersion_ >= other.dataVersion_ &&
               written_ >= other.written_;
    }
    // Taken on an open file that is still open.
    bool isValid() const { return !db_.expired(); }

private:
    bool sameDatabase(const ListRowsVersion &other) const
    {
        return !db_.expired() && !db_.owner_before(other.db_) && !other.db_.owner_before(db_);
    }

    std::weak_ptr<Database> db_;
    qint64 dataVersion_ = -1; // moves on with every commit of another connection
    qint64 written_ = -1;     // moves on with every row this connection writes
};

#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3_stmt;

namespace app {

class SqliteConnection;

/// One prepared statement on a connection, finalized when the object goes. Every value goes
/// in through a bind, numbered from 1; texts travel as UTF-8 (a lone surrogate becomes
/// U+FFFD, as at every UTF-8 edge of the app). A null text binds SQL NULL.
class SqliteStatement {
public:
    enum class Step { Row, Done, Failed };

    /// Prepares the statement; isPrepared() tells whether that worked.
    SqliteStatement(SqliteConnection& connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    bool isPrepared() const noexcept { return mStatement != nullptr; }

    /// False when the value could not be bound (statement not prepared, index out of range).
    bool bind(int index, const common::String& text);
    /// Binds the text as storedText read it: each U+DC80..U+DCFF alone goes back as the one
    /// byte it stood for, so a key read from the file addresses the same row again.
    bool bindStored(int index, const common::String& text);
    bool bind(int index, std::int64_t number);
    bool bindNull(int index);
    /// Binds the value in the column of the other statement's current row exactly as stored:
    /// its kind and bytes unchanged (copying rows between files).
    bool bindValueOf(int index, const SqliteStatement& row, int column);

    /// The next row, the end, or a failure (resultCode and errorMessage tell which).
    Step step();
    /// Steps to the end; true when the statement ran to its end without failing.
    bool run();
    /// Puts the statement back to its start, keeping the bound values.
    void reset();

    bool isNull(int column) const;
    /// The column's text; null for SQL NULL.
    common::String text(int column) const;
    /// The column's text with nothing lost: a byte that is no part of well-formed UTF-8 (a
    /// damaged or foreign file) becomes the lone code unit U+DC80..U+DCFF, never U+FFFD, which
    /// could stand for many. Null for SQL NULL.
    common::String storedText(int column) const;
    /// The column's UTF-8 bytes as SQLite holds them, valid until the next step or reset;
    /// empty for SQL NULL.
    std::string_view utf8(int column) const;
    /// The column as a 64-bit integer (SQLite's conversion for other kinds).
    std::int64_t integer(int column) const;
    /// True when the column holds an INTEGER (not text, real or NULL).
    bool isInteger(int column) const;

    /// The primary result code of the last failure: SQLITE_CONSTRAINT (19) for a broken constraint.
    int resultCode() const noexcept { return mResultCode & 0xff; }
    std::string errorMessage() const;
    /// The statement's own SQL text; empty when it could not be prepared.
    std::string sql() const;

private:
    SqliteConnection& mConnection;
    sqlite3_stmt* mStatement = nullptr;
    int mResultCode = 0;
};

}  // namespace app

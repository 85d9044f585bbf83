#include "app/DB/SqliteStatement.h"

#include "app/DB/SqliteConnection.h"

#include <sqlite3.h>

namespace app {

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql) : mConnection(connection) {
    mResultCode = sqlite3_prepare_v2(connection.handle(), sql.data(), static_cast<int>(sql.size()), &mStatement,
                                     nullptr);
    if (mResultCode != SQLITE_OK) {
        sqlite3_finalize(mStatement);
        mStatement = nullptr;
    }
}

SqliteStatement::~SqliteStatement() { sqlite3_finalize(mStatement); }

bool SqliteStatement::bind(int index, const common::String& text) {
    if (text.isNull()) return bindNull(index);
    if (!mStatement) return false;
    const std::string utf8 = text.toUtf8();
    // The length is given, so texts with U+0000 in them are stored whole.
    mResultCode = sqlite3_bind_text64(mStatement, index, utf8.data(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    return mResultCode == SQLITE_OK;
}

bool SqliteStatement::bind(int index, std::int64_t number) {
    if (!mStatement) return false;
    mResultCode = sqlite3_bind_int64(mStatement, index, number);
    return mResultCode == SQLITE_OK;
}

bool SqliteStatement::bindNull(int index) {
    if (!mStatement) return false;
    mResultCode = sqlite3_bind_null(mStatement, index);
    return mResultCode == SQLITE_OK;
}

SqliteStatement::Step SqliteStatement::step() {
    if (!mStatement) return Step::Failed;
    mResultCode = sqlite3_step(mStatement);
    if (mResultCode == SQLITE_ROW) return Step::Row;
    if (mResultCode == SQLITE_DONE) return Step::Done;
    return Step::Failed;
}

bool SqliteStatement::run() {
    Step result = Step::Row;
    while ((result = step()) == Step::Row) {
    }
    return result == Step::Done;
}

void SqliteStatement::reset() {
    if (mStatement) sqlite3_reset(mStatement);
}

bool SqliteStatement::isNull(int column) const {
    return sqlite3_column_type(mStatement, column) == SQLITE_NULL;
}

common::String SqliteStatement::text(int column) const {
    const unsigned char* bytes = sqlite3_column_text(mStatement, column);
    if (!bytes) return common::String();
    const int size = sqlite3_column_bytes(mStatement, column);
    return common::String::fromUtf8(
        std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
}

std::int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(mStatement, column); }

bool SqliteStatement::isInteger(int column) const {
    return sqlite3_column_type(mStatement, column) == SQLITE_INTEGER;
}

std::string SqliteStatement::errorMessage() const { return mConnection.errorMessage(); }

std::string SqliteStatement::sql() const {
    const char* text = mStatement ? sqlite3_sql(mStatement) : nullptr;
    return text ? text : "";
}

}  // namespace app

#include "app/DB/SqliteStatement.h"

#include "app/DB/SqliteConnection.h"

#include <sqlite3.h>

#include <algorithm>

namespace app {

namespace {

/// The length of the well-formed UTF-8 sequence at the start of the bytes; 0 when there is none.
std::size_t wellFormedLength(std::string_view bytes) {
    const auto byte = [&bytes](std::size_t at) { return static_cast<unsigned char>(bytes[at]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) return 1;
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong form
        if (lead == 0xED) high = 0x9F;  // no surrogate
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;   // no overlong form
        if (lead == 0xF4) high = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (bytes.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t at = 2; at < length; ++at) {
        if (byte(at) < 0x80 || byte(at) > 0xBF) return 0;
    }
    return length;
}

/// UTF-8 decoded with each byte outside a well-formed sequence kept as U+DC00 plus the byte.
common::String decodeKeepingBytes(std::string_view bytes) {
    // ASCII bytes are each a well-formed sequence of their own: decoded as they are.
    if (std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; })) {
        return common::String::fromUtf8(bytes);
    }
    std::string wellFormed;
    std::u16string out;
    const auto flush = [&] {
        out += common::String::fromUtf8(wellFormed).str();
        wellFormed.clear();
    };
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = wellFormedLength(bytes.substr(at));
        if (length > 0) {
            wellFormed.append(bytes.substr(at, length));
            at += length;
            continue;
        }
        flush();
        out.push_back(static_cast<char16_t>(0xDC00 + static_cast<unsigned char>(bytes[at])));
        ++at;
    }
    flush();
    return common::String(std::move(out));
}

/// The reverse of decodeKeepingBytes; other lone surrogates become U+FFFD as everywhere.
std::string encodeKeptBytes(std::u16string_view text) {
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char16_t unit = text[at];
        const bool pairedLow = at > 0 && text[at - 1] >= 0xD800 && text[at - 1] <= 0xDBFF;
        if (unit < 0xDC80 || unit > 0xDCFF || pairedLow) continue;
        out += common::toUtf8(text.substr(start, at - start));
        out.push_back(static_cast<char>(unit - 0xDC00));
        start = at + 1;
    }
    out += common::toUtf8(text.substr(start));
    return out;
}

}  // namespace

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

bool SqliteStatement::bindStored(int index, const common::String& text) {
    if (text.isNull()) return bindNull(index);
    if (!mStatement) return false;
    const std::string bytes = encodeKeptBytes(text.view());
    mResultCode = sqlite3_bind_text64(mStatement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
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

bool SqliteStatement::bindValueOf(int index, const SqliteStatement& row, int column) {
    if (!mStatement || !row.mStatement) return false;
    mResultCode = sqlite3_bind_value(mStatement, index, sqlite3_column_value(row.mStatement, column));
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

common::String SqliteStatement::storedText(int column) const {
    const unsigned char* bytes = sqlite3_column_text(mStatement, column);
    if (!bytes) return common::String();
    const int size = sqlite3_column_bytes(mStatement, column);
    return decodeKeepingBytes(std::string_view(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)));
}

std::string_view SqliteStatement::utf8(int column) const {
    const unsigned char* bytes = sqlite3_column_text(mStatement, column);
    if (!bytes) return {};
    const int size = sqlite3_column_bytes(mStatement, column);
    return {reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(size)};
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

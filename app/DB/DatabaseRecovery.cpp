#include "app/DB/DatabaseRecovery.h"

#include "app/DB/AnnotationAccountSchema.h"
#include "app/DB/AnnotationRefusedSchema.h"
#include "app/DB/AnnotationSchema.h"
#include "app/DB/AnnotationUnsentSchema.h"
#include "app/DB/DownloadSchema.h"
#include "app/DB/PlanProgressSchema.h"
#include "app/DB/PlanSetupSchema.h"
#include "app/DB/PlanStateSchema.h"
#include "app/DB/QuizSchema.h"
#include "app/DB/SqliteConnection.h"
#include "app/DB/SqliteStatement.h"
#include "app/DB/SqliteTransaction.h"
#include "common/io/FileLock.h"
#include "common/lang/Log.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <system_error>
#include <vector>

#include <unistd.h>

namespace app {

namespace {

/// A table of the reader's own, as the app makes it.
struct ReaderTable {
    const char* name;
    const char* create;
    const char* index;
};

constexpr ReaderTable kReaderTables[] = {
    {AnnotationSchema::TABLE, AnnotationSchema::CREATE, AnnotationSchema::CREATE_PAGE_INDEX},
    {AnnotationAccountSchema::TABLE, AnnotationAccountSchema::CREATE, nullptr},
    {AnnotationUnsentSchema::TABLE, AnnotationUnsentSchema::CREATE, nullptr},
    {AnnotationRefusedSchema::TABLE, AnnotationRefusedSchema::CREATE, nullptr},
    {PlanStateSchema::TABLE, PlanStateSchema::CREATE, nullptr},
    {PlanSetupSchema::TABLE, PlanSetupSchema::CREATE, nullptr},
    {PlanProgressSchema::TABLE, PlanProgressSchema::CREATE, nullptr},
    {QuizSchema::TABLE, QuizSchema::CREATE, nullptr},
    {DownloadSchema::TABLE, DownloadSchema::CREATE, nullptr},
};

/// The moment in UTC, "yyyyMMdd-HHmmss".
std::string utcMoment() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    return text;
}

/// The name as an SQL identifier.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

bool hasTable(SqliteConnection& db, const char* table) {
    SqliteStatement statement(db, "SELECT 1 FROM \"sqlite_master\" WHERE \"type\" = 'table' AND \"name\" = ?");
    statement.bind(1, common::String::fromUtf8(table));
    return statement.step() == SqliteStatement::Step::Row;
}

std::vector<std::string> columnsOf(SqliteConnection& db, const char* table) {
    std::vector<std::string> columns;
    SqliteStatement statement(db, "SELECT \"name\" FROM pragma_table_info(?)");
    statement.bind(1, common::String::fromUtf8(table));
    while (statement.step() == SqliteStatement::Step::Row) columns.push_back(statement.text(0).toUtf8());
    return columns;
}

/// Copies the rows of the select (rowid first, then the columns) until the end or the first
/// row that cannot be read; the rowid of the last row read stays in `last`. True at the end.
bool copyRows(SqliteStatement& select, SqliteStatement& insert, std::size_t columns, std::int64_t& last,
              int& copied) {
    SqliteStatement::Step step = SqliteStatement::Step::Row;
    while ((step = select.step()) == SqliteStatement::Step::Row) {
        last = select.integer(0);
        insert.reset();
        for (std::size_t column = 0; column <= columns; ++column) {
            insert.bindValueOf(static_cast<int>(column) + 1, select, static_cast<int>(column));
        }
        // A row the table refuses (a NULL where none may be) is lost, not the others.
        if (insert.run()) ++copied;
    }
    return step == SqliteStatement::Step::Done;
}

/// Copies what reads of one table; the number of rows copied.
int copyTable(SqliteConnection& damaged, SqliteConnection& target, const ReaderTable& table) {
    const std::vector<std::string> known = columnsOf(target, table.name);
    const std::vector<std::string> stored = columnsOf(damaged, table.name);
    std::string list = "rowid";
    std::string places = "?";
    std::size_t columns = 0;
    // The app's own column names only, that the damaged table has too.
    for (const std::string& column : known) {
        if (std::find(stored.begin(), stored.end(), column) == stored.end()) continue;
        list += ", " + quoted(column);
        places += ", ?";
        ++columns;
    }
    const std::string from = " FROM " + quoted(table.name) + " NOT INDEXED ";
    SqliteStatement forward(damaged, "SELECT " + list + from + "ORDER BY rowid");
    SqliteStatement insert(target,
                           "INSERT OR REPLACE INTO " + quoted(table.name) + " (" + list + ") VALUES (" + places + ")");
    if (!insert.isPrepared()) return 0;
    int copied = 0;
    std::int64_t last = std::numeric_limits<std::int64_t>::min();
    if (copyRows(forward, insert, columns, last, copied)) return copied;
    KAV_LOG_WARNING(std::string("the table ") + table.name + " reads only in part: " + forward.errorMessage());
    // The rows past the damage, read from the other end back to it.
    SqliteStatement backward(damaged, "SELECT " + list + from + "WHERE rowid > ? ORDER BY rowid DESC");
    backward.bind(1, last);
    std::int64_t ignored = 0;
    copyRows(backward, insert, columns, ignored, copied);
    return copied;
}

}  // namespace

std::filesystem::path DatabaseRecovery::keptPath(const std::filesystem::path& file, const std::string& moment, int n) {
    std::string name = file.stem().string() + "-damaged-" + moment;
    if (n > 1) name.append("-").append(std::to_string(n));
    return file.parent_path() / (name + file.extension().string());
}

bool DatabaseRecovery::isWhole(const std::filesystem::path& file) {
    std::string problem;
    auto db = SqliteConnection::open(file.string(), SqliteConnection::Mode::ReadOnly, problem);
    return db && db->checkIntegrity(problem) == SqliteConnection::Integrity::Whole;
}

std::optional<std::filesystem::path> DatabaseRecovery::keepAsideAndRecover(const std::filesystem::path& file) {
    // Two programs over one data folder that found the file damaged recover it in turn, and the
    // later one finds it recovered: its building file is never the other's.
    const auto lock = common::FileLock::wait(file.string());
    if (isWhole(file)) {
        KAV_LOG_INFO("the reader's database was recovered by another program meanwhile");
        return std::nullopt;
    }
    const std::filesystem::path building = file.string() + ".recovering";
    std::error_code ignored;
    // What a recovery cut off before left; only ever this function's own file.
    std::filesystem::remove(building, ignored);
    std::filesystem::remove(building.string() + "-journal", ignored);
    if (!copyReadableRows(file, building)) {
        std::filesystem::remove(building, ignored);
        return std::nullopt;
    }
    auto kept = linkAside(file);
    if (!kept) {
        std::filesystem::remove(building, ignored);
        return std::nullopt;
    }
    if (::rename(building.c_str(), file.c_str()) != 0) {
        KAV_LOG_ERROR("the recovered database cannot replace " + file.string() + ": " + std::strerror(errno));
        std::filesystem::remove(building, ignored);
        // The damaged file stays in use: its second name goes, so that it is not kept as if unchanged.
        if (std::filesystem::exists(file, ignored)) {
            std::filesystem::remove(*kept, ignored);
        } else {
            std::filesystem::rename(*kept, file, ignored);
        }
        return std::nullopt;
    }
    KAV_LOG_WARNING("the damaged reader's database is kept as " + kept->string());
    return kept;
}

bool DatabaseRecovery::copyReadableRows(const std::filesystem::path& damaged, const std::filesystem::path& target) {
    std::string error;
    auto from = SqliteConnection::open(damaged.string(), SqliteConnection::Mode::ReadOnly, error);
    auto to = from ? SqliteConnection::open(target.string(), SqliteConnection::Mode::ReadWriteCreate, error) : nullptr;
    if (!to) {
        KAV_LOG_ERROR("cannot recover " + damaged.string() + " (" + error + ")");
        return false;
    }
    // Reading on past what the file's header promises, and past a schema that does not parse:
    // nothing is written through this read-only connection.
    from->execute("PRAGMA writable_schema = ON", error);
    SqliteTransaction transaction(*to);
    for (const ReaderTable& table : kReaderTables) {
        // Every table is there, empty when the damaged file shows none (or its schema is lost).
        if (!to->execute(table.create, error) || (table.index && !to->execute(table.index, error))) {
            KAV_LOG_ERROR(std::string("cannot make the table ") + table.name + " (" + error + ")");
            return false;
        }
        if (!hasTable(*from, table.name)) continue;
        const int copied = copyTable(*from, *to, table);
        KAV_LOG_WARNING(std::string("recovered ") + std::to_string(copied) + " rows of " + table.name);
    }
    if (!transaction.commit()) {
        KAV_LOG_ERROR("cannot write the recovered database (" + transaction.error() + ")");
        return false;
    }
    return true;
}

std::optional<std::filesystem::path> DatabaseRecovery::linkAside(const std::filesystem::path& file) {
    const std::string moment = utcMoment();
    for (int n = 1; n < 100; ++n) {
        const std::filesystem::path kept = keptPath(file, moment, n);
        if (::link(file.c_str(), kept.c_str()) == 0) return kept;
        if (errno == EEXIST) continue;
        // A file system without second links: the file moves to its kept name now.
        std::error_code error;
        if (std::filesystem::exists(kept, error)) continue;
        if (::rename(file.c_str(), kept.c_str()) == 0) return kept;
        KAV_LOG_ERROR("cannot keep the damaged " + file.string() + " as " + kept.string() + ": " + std::strerror(errno));
        return std::nullopt;
    }
    KAV_LOG_ERROR("no free name to keep the damaged " + file.string());
    return std::nullopt;
}

}  // namespace app

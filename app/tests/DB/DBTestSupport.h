#pragma once

// A context over a library in a temporary assets folder (the publication's database goes
// there), a throwaway support folder for the reader's database, and a fresh DBManager. The
// helpers read and write the files with SQLite's own interface, apart from the code under test.

#include "../support/LogLines.h"
#include "../support/TempDataHome.h"
#include "../support/WiredContext.h"

#include "DB/DBManager.h"
#include "ios/AppLibraryIOS.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace dbtest {

using common::String;

/// Runs SQL text on the file (created when missing); a failure fails the test.
inline void runSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK) << file;
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(result, SQLITE_OK) << (error ? error : "") << "\n" << sql;
    sqlite3_free(error);
    sqlite3_close(db);
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

/// The rows of a query, each as its columns joined by "|" (NULL as "<null>"); a query that
/// fails gives the one row "<error: message>".
inline std::vector<std::string> queryRows(const std::filesystem::path& file, const std::string& sql) {
    std::vector<std::string> rows;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return {"<error: cannot open>"};
    }
    // The program under test may be writing: wait for its lock as the program waits for ours.
    sqlite3_busy_timeout(db, 5000);
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        rows.push_back("<error: " + std::string(sqlite3_errmsg(db)) + ">");
    } else {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::string row;
            for (int column = 0; column < sqlite3_column_count(statement); ++column) {
                if (column > 0) row += "|";
                const unsigned char* text = sqlite3_column_text(statement, column);
                row += text ? std::string(reinterpret_cast<const char*>(text),
                                          static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                            : "<null>";
            }
            rows.push_back(row);
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

/// The one value of a one-row, one-column query; "" for no row.
inline std::string queryValue(const std::filesystem::path& file, const std::string& sql) {
    auto rows = queryRows(file, sql);
    return rows.empty() ? "" : rows.front();
}

class DBFixture : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp(testsupport::WiringOptions().inFolder("kav-db").pointingAssetsUrl()));
        wireContext();
    }
    void TearDown() override { unwire(); }

    std::filesystem::path dataFolder() const { return dataHome.path / "org.kav.reader" / "Data"; }
    std::filesystem::path userDb() const { return dataFolder() / "database.db"; }
    std::filesystem::path assetDb() const { return folder / "assets.db"; }

    /// Names the publication's database "assets.db" and makes it from the SQL text.
    void makeAssetDb(const std::string& sql) {
        library->setDatabaseFilename(u"assets.db");
        runSql(assetDb(), sql);
    }
    /// The reader's database located (not seeded: the publication names no database).
    void initialise() { manager.initialiseDatabase(); }

    TempDataHome dataHome;
    app::DBManager manager;
};

}  // namespace dbtest

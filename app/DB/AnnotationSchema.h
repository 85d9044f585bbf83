#pragma once

namespace app {

/// The table "annotations" of the reader's database: one row per annotation id, the newest
/// known state of every annotation ever saved, live (deleted 0) or deleted (1).
struct AnnotationSchema {
    static constexpr const char* TABLE = "annotations";
    // The columns, in the order of the table.
    static constexpr const char* id = "id";            // TEXT: the annotation's id
    static constexpr const char* date = "date";        // TEXT: date modified, DBDateFormat, whole seconds
    static constexpr const char* page = "page";        // TEXT or NULL: "C01|JHN.3", "" without reference
    static constexpr const char* type = "type";        // TEXT: "highlight", "note", "bookmark", "none"
    static constexpr const char* details = "details";  // TEXT or NULL: the other fields as a JSON object
    static constexpr const char* deleted = "deleted";  // INTEGER: 1 deleted, 0 live

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"annotations\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"date\" TEXT NOT NULL, "
        "\"page\" TEXT, \"type\" TEXT NOT NULL, \"details\" TEXT, \"deleted\" INTEGER NOT NULL DEFAULT 0)";
    /// The chapter reads select by page among the live rows: without this index every
    /// chapter shown would scan the whole table.
    static constexpr const char* CREATE_PAGE_INDEX =
        "CREATE INDEX IF NOT EXISTS \"annotations_page\" ON \"annotations\" (\"page\", \"deleted\")";
    static constexpr const char* SELECT_ALL =
        "SELECT \"id\", \"date\", \"page\", \"type\", \"details\", \"deleted\" FROM \"annotations\"";
    static constexpr const char* SELECT_LIVE =
        "SELECT \"id\", \"date\", \"page\", \"type\", \"details\", \"deleted\" FROM \"annotations\" "
        "WHERE \"deleted\" = 0";
    static constexpr const char* SELECT_PAGE =
        "SELECT \"id\", \"date\", \"page\", \"type\", \"details\", \"deleted\" FROM \"annotations\" "
        "WHERE \"deleted\" = 0 AND \"page\" = ?";
    /// The live rows whose page lies in a range (a book's pages: "C01|GEN." up to "C01|GEN/"),
    /// each page's rows in the order the one-page read gives them.
    static constexpr const char* SELECT_PAGE_RANGE =
        "SELECT \"id\", \"date\", \"page\", \"type\", \"details\", \"deleted\" FROM \"annotations\" "
        "WHERE \"deleted\" = 0 AND \"page\" >= ? AND \"page\" < ? ORDER BY \"page\", rowid";
    static constexpr const char* REPLACE =
        "INSERT OR REPLACE INTO \"annotations\" (\"id\", \"date\", \"page\", \"type\", \"details\", \"deleted\") "
        "VALUES (?, ?, ?, ?, ?, ?)";
    static constexpr const char* MARK_DELETED =
        "UPDATE \"annotations\" SET \"deleted\" = 1, \"date\" = ? WHERE \"id\" = ?";
};

}  // namespace app

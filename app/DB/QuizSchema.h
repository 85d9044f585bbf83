#pragma once

namespace app {

/// The table "quiz": one row per unlock ("U", score 0) or finished run ("S" and its score)
/// of the quiz of a book.
struct QuizSchema {
    static constexpr const char* TABLE = "quiz";
    static constexpr const char* id = "id";
    static constexpr const char* bc = "bc";
    static constexpr const char* book = "book";
    static constexpr const char* action = "action";
    static constexpr const char* score = "score";
    static constexpr const char* date = "date";

    static constexpr const char* ACTION_UNLOCKED = "U";
    static constexpr const char* ACTION_SCORE = "S";

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"quiz\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "\"bc\" TEXT NOT NULL, \"book\" TEXT NOT NULL, \"action\" TEXT NOT NULL, \"score\" INTEGER NOT NULL, "
        "\"date\" TEXT NOT NULL)";
    /// In writing order, so that each quiz's scores come oldest first.
    static constexpr const char* SELECT_ALL =
        "SELECT \"bc\", \"book\", \"action\", \"score\", \"date\" FROM \"quiz\" ORDER BY \"id\"";
    static constexpr const char* INSERT =
        "INSERT INTO \"quiz\" (\"bc\", \"book\", \"action\", \"score\", \"date\") VALUES (?, ?, ?, ?, ?)";
};

}  // namespace app

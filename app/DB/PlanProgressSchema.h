#pragma once

namespace app {

/// The table "plan_progress": one row per completed plan item since the plan last left the
/// states "stopped" or "completed".
struct PlanProgressSchema {
    static constexpr const char* TABLE = "plan_progress";
    static constexpr const char* id = "id";
    static constexpr const char* planId = "plan_id";
    static constexpr const char* day = "day";               // the day's number, from 1
    static constexpr const char* itemIndex = "item_index";  // position in the day's items, from 0
    static constexpr const char* date = "date";             // the moment the row was written

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"plan_progress\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "\"plan_id\" TEXT NOT NULL, \"day\" INTEGER NOT NULL, \"item_index\" INTEGER NOT NULL, "
        "\"date\" TEXT NOT NULL)";
    static constexpr const char* SELECT_PLAN =
        "SELECT \"day\", \"item_index\" FROM \"plan_progress\" WHERE \"plan_id\" = ? ORDER BY \"id\"";
    static constexpr const char* INSERT =
        "INSERT INTO \"plan_progress\" (\"plan_id\", \"day\", \"item_index\", \"date\") VALUES (?, ?, ?, ?)";
    static constexpr const char* DELETE_PLAN = "DELETE FROM \"plan_progress\" WHERE \"plan_id\" = ?";
};

}  // namespace app

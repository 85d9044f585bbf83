#pragma once

namespace app {

/// The table "plan_state": one row per change of a plan's state; the newest row of a plan
/// holds its current state.
struct PlanStateSchema {
    static constexpr const char* TABLE = "plan_state";
    static constexpr const char* id = "id";
    static constexpr const char* planId = "plan_id";
    static constexpr const char* state = "state";  // "available", "started", "completed", "stopped"
    static constexpr const char* date = "date";    // the moment the state was set

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"plan_state\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "\"plan_id\" TEXT NOT NULL, \"state\" TEXT NOT NULL, \"date\" TEXT NOT NULL)";
    /// In writing order, so that each plan ends with its newest state.
    static constexpr const char* SELECT_ALL =
        "SELECT \"plan_id\", \"state\", \"date\" FROM \"plan_state\" ORDER BY \"id\"";
    static constexpr const char* INSERT =
        "INSERT INTO \"plan_state\" (\"plan_id\", \"state\", \"date\") VALUES (?, ?, ?)";
};

}  // namespace app

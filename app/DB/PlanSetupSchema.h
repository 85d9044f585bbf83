#pragma once

namespace app {

/// The table "plan_setup": the features of a plan (its answers to the setup questions) as of
/// its last setup write, one row per feature.
struct PlanSetupSchema {
    static constexpr const char* TABLE = "plan_setup";
    static constexpr const char* id = "id";
    static constexpr const char* planId = "plan_id";
    static constexpr const char* feature = "feature";
    static constexpr const char* value = "value";

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"plan_setup\" (\"id\" INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, "
        "\"plan_id\" TEXT NOT NULL, \"feature\" TEXT NOT NULL, \"value\" TEXT NOT NULL)";
    static constexpr const char* SELECT_PLAN =
        "SELECT \"feature\", \"value\" FROM \"plan_setup\" WHERE \"plan_id\" = ? ORDER BY \"id\"";
    static constexpr const char* INSERT =
        "INSERT INTO \"plan_setup\" (\"plan_id\", \"feature\", \"value\") VALUES (?, ?, ?)";
    static constexpr const char* DELETE_PLAN = "DELETE FROM \"plan_setup\" WHERE \"plan_id\" = ?";
};

}  // namespace app

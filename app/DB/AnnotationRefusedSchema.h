#pragma once

namespace app {

/// The table "annotation_refused" of the reader's database: the records of an account that a
/// synchronisation read and could not take (a text longer than this device reads, a field it does
/// not know), kept aside as they were read so that nothing of the account is dropped unseen: by the
/// account and the record's id (as its text was; without one, "#" and a hash of the record's text),
/// the reason, and the record in the form the settings keep values in (platform::ValueCodec).
struct AnnotationRefusedSchema {
    static constexpr const char* TABLE = "annotation_refused";

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"annotation_refused\" (\"account\" TEXT NOT NULL, \"id\" TEXT NOT NULL, "
        "\"problem\" TEXT NOT NULL, \"record\" TEXT NOT NULL, PRIMARY KEY (\"account\", \"id\"))";
    static constexpr const char* REPLACE =
        "INSERT OR REPLACE INTO \"annotation_refused\" (\"account\", \"id\", \"problem\", \"record\") VALUES (?, ?, ?, ?)";
    /// Whether the account's record of that id is kept aside already, as it is.
    static constexpr const char* SAME =
        "SELECT 1 FROM \"annotation_refused\" WHERE \"account\" = ? AND \"id\" = ? AND \"record\" = ?";
    static constexpr const char* SELECT_OF_ACCOUNT =
        "SELECT \"id\", \"problem\", \"record\" FROM \"annotation_refused\" WHERE \"account\" = ? ORDER BY \"id\"";
    static constexpr const char* COUNT_OF_ACCOUNT = "SELECT count(*) FROM \"annotation_refused\" WHERE \"account\" = ?";
    static constexpr const char* FORGET = "DELETE FROM \"annotation_refused\" WHERE \"account\" = ? AND \"id\" = ?";
};

}  // namespace app

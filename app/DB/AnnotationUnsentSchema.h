#pragma once

namespace app {

/// The table "annotation_unsent" of the reader's database: the annotations whose newest change was
/// written on this device and not yet confirmed sent to the account, each with its local version (1
/// for the first such change, one more for each change written here after it), written in the
/// transaction of the change. A copy taken from the account, or a change confirmed sent while its
/// version is still the one sent, takes its row away. An annotation without a row here holds the
/// copy last exchanged with the account (or was written before these were kept).
struct AnnotationUnsentSchema {
    static constexpr const char* TABLE = "annotation_unsent";
    static constexpr const char* id = "id";            // TEXT: the annotation's id
    static constexpr const char* version = "version";  // INTEGER: its local version, from 1

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"annotation_unsent\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"version\" INTEGER NOT NULL)";
    static constexpr const char* MARK =
        "INSERT INTO \"annotation_unsent\" (\"id\", \"version\") VALUES (?, 1) "
        "ON CONFLICT (\"id\") DO UPDATE SET \"version\" = \"version\" + 1";
    static constexpr const char* CLEAR = "DELETE FROM \"annotation_unsent\" WHERE \"id\" = ?";
    /// A change confirmed sent: its row goes only while it holds the version sent.
    static constexpr const char* CLEAR_VERSION = "DELETE FROM \"annotation_unsent\" WHERE \"id\" = ? AND \"version\" = ?";
    static constexpr const char* VERSION_OF = "SELECT \"version\" FROM \"annotation_unsent\" WHERE \"id\" = ?";
    static constexpr const char* SELECT_ALL = "SELECT \"id\", \"version\" FROM \"annotation_unsent\"";
};

}  // namespace app

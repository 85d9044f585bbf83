#pragma once

namespace app {

/// The table "annotation_accounts" of the reader's database: for each annotation id, the account
/// its newest change (the row of "annotations") was written under, written with that row: the
/// account's uid, or "" for a change written signed out. An annotation without a row here was
/// written before these were kept: its account is not known until it is given one
/// (DBManagerDelegate::assignUnknownAnnotationAccounts).
struct AnnotationAccountSchema {
    static constexpr const char* TABLE = "annotation_accounts";
    static constexpr const char* id = "id";            // TEXT: the annotation's id
    static constexpr const char* account = "account";  // TEXT: the account's uid, "" signed out

    static constexpr const char* CREATE =
        "CREATE TABLE IF NOT EXISTS \"annotation_accounts\" (\"id\" TEXT PRIMARY KEY NOT NULL, \"account\" TEXT NOT NULL)";
    static constexpr const char* REPLACE = "INSERT OR REPLACE INTO \"annotation_accounts\" (\"id\", \"account\") VALUES (?, ?)";
    static constexpr const char* SELECT_ALL = "SELECT \"id\", \"account\" FROM \"annotation_accounts\"";
    /// The annotations whose account is not known, with their dates.
    static constexpr const char* SELECT_UNKNOWN =
        "SELECT \"id\", \"date\" FROM \"annotations\" WHERE \"id\" NOT IN (SELECT \"id\" FROM \"annotation_accounts\")";
    static constexpr const char* ASSIGN = "INSERT OR IGNORE INTO \"annotation_accounts\" (\"id\", \"account\") VALUES (?, ?)";
    /// A change written signed out that went up to an account becomes that account's, unless the
    /// annotation changed since (its date).
    static constexpr const char* ADOPT =
        "UPDATE \"annotation_accounts\" SET \"account\" = ? WHERE \"id\" = ? AND \"account\" = '' AND \"id\" IN "
        "(SELECT \"id\" FROM \"annotations\" WHERE \"id\" = ? AND \"date\" = ?)";
};

}  // namespace app

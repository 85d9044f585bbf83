#pragma once

namespace cloudbridge::service {

/// The records' functions as the service runs them now, each written once: the schema installs
/// them after its last step, in that step's transaction, with CREATE OR REPLACE, and drops those
/// that earlier versions made and nothing runs now (Schema). So a database upgraded from any step
/// holds the same functions as a fresh one, and a change to one is a change here alone. The steps
/// (RecordSchema) make the table and its indexes and move what was stored.
class RecordFunctions {
public:
    static const char* const Sql;
};

}  // namespace cloudbridge::service

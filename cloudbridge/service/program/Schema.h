#pragma once

#include <functional>
#include <string>

namespace cloudbridge::service {

class Connection;

/// The service's tables, brought to the present version in steps that each run once per
/// database (recorded in "schema_migrations"), in one transaction under a lock, so that several
/// processes starting at once over one database make them once. Each part keeps its own
/// statements (AccountSchema, RecordSchema, …); this runs them in their order. A step that moves
/// what was stored says what it did through `tell`, once it is committed. After the last step, in
/// the same transaction, the functions the parts run now (RecordFunctions, EventFunctions) are
/// installed over whatever an earlier version left, so that a database upgraded from any step
/// ends as a fresh one does.
class Schema {
public:
    /// `through`: the steps up to that one alone, without the functions (a database as an earlier
    /// version left it, which tests make); 0 for all.
    static void ensure(Connection& connection, const std::function<void(const std::string&)>& tell = {}, int through = 0);
};

}  // namespace cloudbridge::service

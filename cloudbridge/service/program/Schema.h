#pragma once

#include <functional>
#include <string>

namespace cloudbridge::service {

class Connection;

/// The service's tables, brought to the present version in steps that each run once per
/// database (recorded in "schema_migrations"), in one transaction under a lock, so that several
/// processes starting at once over one database make them once. Each part keeps its own
/// statements (AccountSchema, RecordSchema, …); this runs them in their order. A step that moves
/// what was stored says what it did through `tell`, once it is committed.
class Schema {
public:
    static void ensure(Connection& connection, const std::function<void(const std::string&)>& tell = {});
};

}  // namespace cloudbridge::service

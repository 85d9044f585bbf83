#pragma once

namespace cloudbridge::service {

class Connection;

/// The service's tables, brought to the present version in steps that each run once per
/// database (recorded in "schema_migrations"), in one transaction under a lock, so that several
/// processes starting at once over one database make them once.
class Schema {
public:
    static void ensure(Connection& connection);
};

}  // namespace cloudbridge::service

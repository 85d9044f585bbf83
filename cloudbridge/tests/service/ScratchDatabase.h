#pragma once

#include <string>

namespace cloudbridge::service {

/// The connection string of a database of the test fixture's PostgreSQL.
std::string fixtureConninfo(const std::string& database = "service_tests");

/// A database of its own on the fixture's server for one test (its name from `prefix`, the run's
/// seed and a random number), dropped when the test ends, however it ends.
class ScratchDatabase {
public:
    explicit ScratchDatabase(const std::string& prefix);
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    std::string conninfo() const { return fixtureConninfo(mName); }

private:
    std::string mName;
};

}  // namespace cloudbridge::service

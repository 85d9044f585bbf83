#include "ScratchDatabase.h"

#include "cloudbridge/service/database/Connection.h"
#include "common/tests/support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <fstream>

namespace cloudbridge::service {

std::string fixtureConninfo(const std::string& database) {
    std::ifstream in(testenv::neededVariable("CLOUDBRIDGE_PG_DIR") + "/conninfo");
    std::string text;
    std::getline(in, text);
    return text + " dbname=" + database;
}

ScratchDatabase::ScratchDatabase(const std::string& prefix)
    : mName(prefix + "_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            std::to_string(std::rand())) {
    Connection(fixtureConninfo("postgres")).execute(("CREATE DATABASE " + mName).c_str());
}

ScratchDatabase::~ScratchDatabase() {
    // The test's own connections, made after this, are closed by now.
    try {
        Connection(fixtureConninfo("postgres")).execute(("DROP DATABASE " + mName).c_str());
    } catch (const std::exception& fault) {
        ADD_FAILURE() << "the database " << mName << " was not dropped: " << fault.what();
    }
}

}  // namespace cloudbridge::service

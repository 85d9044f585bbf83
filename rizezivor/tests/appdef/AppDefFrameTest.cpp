#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using namespace appdeftest;

TEST(AppDefFrameTest, EmptyDefinitionWritesRootInBothForms) {
    auto library = readLibrary(wrap("", "TOLVE"));
    std::string app = writeApp(library);
    EXPECT_NE(app.find("<app-definition type=\"TOLVE\">"), std::string::npos);
    EXPECT_EQ(app.find('\n'), std::string::npos);
    std::string builder = writeBuilder(library);
    EXPECT_NE(builder.find("\r\n"), std::string::npos);
    EXPECT_TRUE(readInto(newLibrary(), builder).ok);
}

} // namespace
} // namespace rizezivor

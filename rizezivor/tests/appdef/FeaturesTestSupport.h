#pragma once

// Helpers of the tests of features, build settings and EPUB settings.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace rizezivor::featurestest {

/// A writer whose sections can be called one by one, in the layout of the chosen form.
class TestConfigWriter : public RizezivorConfigWriter {
public:
    TestConfigWriter(const std::shared_ptr<AppLibrary>& library, bool forApp,
                     const std::shared_ptr<common::ConfigWriterCallback>& callback = nullptr)
        : RizezivorConfigWriter(library, u"", callback) {
        setForApp(forApp);
        setFormatted(!forApp);
        setMultiLine(!forApp);
    }
    common::String text() const { return getXmlAsString(); }
};

using appdeftest::readFragment;

/// Read, write, read, write gives the same bytes as read, write, in both forms, and writing
/// twice gives the same bytes.
inline void expectStableRoundTrips(const std::string& xml) {
    auto first = appdeftest::readLibrary(xml);
    const std::string builder = appdeftest::writeBuilder(first);
    EXPECT_EQ(appdeftest::writeBuilder(first), builder);
    EXPECT_EQ(appdeftest::writeBuilder(appdeftest::readLibrary(builder)), builder);
    const std::string app = appdeftest::writeApp(first);
    EXPECT_EQ(appdeftest::writeApp(appdeftest::readLibrary(app)), app);
}

} // namespace rizezivor::featurestest

#pragma once

#include "AppConfigTestSupport.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/color/ColorSchemes.h"
#include "common/lang/Create.h"

#include <memory>

namespace common::test {

/// The smallest complete app definition: a test configuration of its own, empty colour
/// schemes, and no about-box builder or default colours.
class TestAppDefinition : public AppDefinition {
public:
    AppConfig& getAppConfig() override { return *mConfig; }
    TestAppConfig& config() { return *mConfig; }
    void buildAboutBox(StringManager& /*stringManager*/) override {}
    ColorSchemes& getColorSchemes() override { return mColorSchemes; }
    void addDefaultColors() override {}

private:
    std::shared_ptr<TestAppConfig> mConfig = makeConfig();
    ColorSchemes mColorSchemes;
};

} // namespace common::test

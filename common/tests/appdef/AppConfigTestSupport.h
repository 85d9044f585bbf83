#pragma once

#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"

#include <cstdint>
#include <memory>

namespace common::test {

/// The smallest concrete configuration: given text-size limits, and an initConfig override that
/// counts its runs and adds a member of its own, as the scripture configuration adds its images.
class TestAppConfig : public AppConfig {
public:
    explicit TestAppConfig(std::int32_t minFontSize = 10, std::int32_t maxFontSize = 60)
        : mMinFontSize(minFontSize), mMaxFontSize(maxFontSize) {
        setProgram(TomewrightProgram::QELMO);
    }

    void initConfig() override {
        AppConfig::initConfig();
        ++mInitConfigRuns;
        getImageCollections().add(IMAGE_BACKGROUND);
    }

    std::int32_t getMinFontSize() const override { return mMinFontSize; }
    std::int32_t getMaxFontSize() const override { return mMaxFontSize; }

    int getInitConfigRuns() const { return mInitConfigRuns; }

private:
    std::int32_t mMinFontSize;
    std::int32_t mMaxFontSize;
    int mInitConfigRuns = 0;
};

inline std::shared_ptr<TestAppConfig> makeConfig(std::int32_t minFontSize = 10, std::int32_t maxFontSize = 60) {
    return common::create<TestAppConfig>(minFontSize, maxFontSize);
}

} // namespace common::test

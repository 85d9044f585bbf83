#pragma once

#include "container/ContainerAppSupport.h"
#include "context/Vedodurod.h"
#include "../support/ScopedDefaults.h"
#include "../support/LoadingFixture.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace prefstest {

namespace fs = std::filesystem;

/// A copy of the sample publication whose definition gets extra elements (or, without copy, an
/// empty folder); removed afterwards.
class SampleCopy {
public:
    explicit SampleCopy(bool copy = true) {
        std::string pattern = (fs::temp_directory_path() / "kav-prefs-XXXXXX").string();
        path = mkdtemp(pattern.data());
        if (!copy) return;
        const fs::path sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) return;
        fs::copy(sample, path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        std::ifstream in(path / "Config.xml", std::ios::binary);
        mDefinition.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        available = true;
    }
    ~SampleCopy() {
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
    SampleCopy(const SampleCopy&) = delete;
    SampleCopy& operator=(const SampleCopy&) = delete;

    /// Rewrites the definition with the features added to the main list and the elements put
    /// just before that list (analytics settings, for one).
    void rewrite(const std::string& features, const std::string& elementsBefore = "") const {
        std::string definition = mDefinition;
        const std::string anchor = "<features type=\"main\">";
        const auto at = definition.find(anchor);
        if (at == std::string::npos) throw std::runtime_error("the sample definition has no main feature list");
        definition.insert(at + anchor.size(), features);
        definition.insert(at, elementsBefore);
        std::ofstream(path / "Config.xml", std::ios::binary | std::ios::trunc) << definition;
    }

    fs::path path;
    bool available = false;

private:
    std::string mDefinition;
};

inline std::string feature(const std::string& name, const std::string& value) {
    return "<feature name=\"" + name + "\" value=\"" + value + "\"/>";
}

/// A main queue, a fresh user-defaults store and support folder, no shared context, an
/// ordinary (not container) app, and the process-wide start flags down; all put back after.
class PrefsFixture : public testsupport::LoadingFixture {
protected:
    void SetUp() override {
        testsupport::LoadingFixture::SetUp();
        app::ContainerAppSupport::sharedInstance().setContainerApp(false);
        savedFirebase = app::Vedodurod::isFirebaseInitialized();
        savedAnalytics = app::Vedodurod::isAnalyticsInitialized();
        app::Vedodurod::isFirebaseInitialized() = false;
        app::Vedodurod::isAnalyticsInitialized() = false;
    }
    void TearDown() override {
        app::Vedodurod::isFirebaseInitialized() = savedFirebase;
        app::Vedodurod::isAnalyticsInitialized() = savedAnalytics;
        app::ContainerAppSupport::sharedInstance().setContainerApp(false);
        testsupport::LoadingFixture::TearDown();
    }

    ScopedDefaults defaults;
    bool savedFirebase = false;
    bool savedAnalytics = false;
};

}  // namespace prefstest

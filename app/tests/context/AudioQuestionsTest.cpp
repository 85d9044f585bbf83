/*
 * Checks when playing audio should first ask the user, and how audio sources, bar colours and the
 * audio manager are obtained from the context. The fixture builds a context over an empty setup;
 * tests then add sources to its configuration, store a mode in the defaults and give the shared
 * DownloadManager a fake network. promptForAudio is the point where these meet: the access method
 * is weighed first, then the download mode and the network. The DownloadManager is shared between
 * tests, so its monitor is taken away again in TearDown.
 */
#include "PrefsTestSupport.h"

#include "Downloads/AudioDownloadItem.h"
#include "audio/AudioManager.h"
#include "books/Book.h"
#include "Downloads/DownloadManager.h"
#include "ApplicationCommon/System/NetworkMonitor.h"
#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/settings/UserPreferenceSetting.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"

namespace {

using prefstest::PrefsFixture;

// Answers with the status it was built with, so the results do not depend on the machine's own
// connection.
class FakeNetwork : public app::NetworkMonitor {
public:
    explicit FakeNetwork(Status status) : mStatus(status) {}
    Status currentStatus() const override { return mStatus; }

private:
    Status mStatus;
};

enum class Net { None, WiFi, Mobile };

// The first flag of a status is reachable and the second metered, so WiFi and Mobile differ only
// in the second. The return after the switch serves values outside the enum.
std::shared_ptr<app::NetworkMonitor> network(Net net) {
    switch (net) {
        case Net::None: return std::make_shared<FakeNetwork>(app::NetworkMonitor::Status{false, false});
        case Net::WiFi: return std::make_shared<FakeNetwork>(app::NetworkMonitor::Status{true, false});
        case Net::Mobile: return std::make_shared<FakeNetwork>(app::NetworkMonitor::Status{true, true});
    }
    return nullptr;
}

class AudioQuestionsTest : public PrefsFixture {
protected:
    void SetUp() override {
        PrefsFixture::SetUp();
        context = contextOver({});
    }
    // The monitor goes first because the DownloadManager outlives the test and would carry the
    // fake into the next one. The context is released before the base fixture it was built on is
    // torn down.
    void TearDown() override {
        app::DownloadManager::sharedInstance().setNetworkMonitor(nullptr);
        context.reset();
        PrefsFixture::TearDown();
    }

    /// A source of the configuration offering the access methods given.
    std::shared_ptr<common::AudioSource> source(const common::String& id, bool stream, bool download) {
        // The type is DOWNLOAD whatever the flags say; the sources of these tests differ only in
        // their access methods.
        auto source = context->getConfig().getAudioSources().add(id);
        source->setType(common::AudioSourceType::DOWNLOAD);
        if (stream) source->getAccessMethods().insert(common::MediaAccessMethod::STREAM);
        if (download) source->getAccessMethods().insert(common::MediaAccessMethod::DOWNLOAD);
        return source;
    }

    // The library is passed as a raw pointer taken from the context, so the context must exist
    // before an item is made.
    app::AudioDownloadItem item(const common::String& filename, const common::String& sourceId) {
        return app::AudioDownloadItem(filename, sourceId, nullptr, context->getLibrary().get());
    }

    std::shared_ptr<app::Vedodurod> context;
};

TEST_F(AudioQuestionsTest, TheDownloadModeDecidesWhetherToAsk) {
    source(u"dl", false, true);
    const auto download = item(u"Chapter01.mp3", u"dl");
    struct Case {
        const char16_t* mode;  // nullptr: nothing stored
        Net net;
        bool ask;
    };
    // Only the exact words "auto" and "auto-wifi" can avoid the question. "auto" does so even with
    // no network, while "auto-wifi" needs one that is reachable and not metered. Other words, a
    // different case, an empty text and nothing stored all lead to asking.
    const Case cases[] = {
        {nullptr, Net::WiFi, true},          {u"prompt", Net::WiFi, true},   {u"auto", Net::None, false},
        {u"auto", Net::Mobile, false},       {u"auto-wifi", Net::WiFi, false}, {u"auto-wifi", Net::Mobile, true},
        {u"auto-wifi", Net::None, true},     {u"Auto", Net::WiFi, true},     {u"always", Net::WiFi, true},
        {u"", Net::WiFi, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.mode ? common::String(c.mode).toUtf8() : std::string("(nothing)")) + " net " +
                     std::to_string(static_cast<int>(c.net)));
        // Clearing first keeps one row's mode out of the next, and leaves the nullptr row with
        // nothing stored at all.
        defaults.store.removeAll();
        if (c.mode) defaults.store.set(u"default-audio-download-mode", platform::Value(c.mode));
        app::DownloadManager::sharedInstance().setNetworkMonitor(network(c.net));
        EXPECT_EQ(context->promptForAudio(download), c.ask);
    }
}

TEST_F(AudioQuestionsTest, TheSettingsScreensDownloadModeIsReadWhenOffered) {
    common::UserPreferenceSetting preference;
    preference.setKey(u"audio-auto-download");
    preference.setType(common::UserPreferenceSettingType::LIST);
    preference.setTitle(u"Mode");
    preference.setDefaultValue(u"prompt");
    // The two keys hold different modes, so each result below shows which key was read.
    defaults.store.set(u"audio-auto-download", platform::Value(u"auto"));
    defaults.store.set(u"default-audio-download-mode", platform::Value(u"prompt"));
    context->getUserPreferenceSettings().addSetting(app::RizezivorSetting::init_setting(preference, context));
    app::DownloadManager::sharedInstance().setNetworkMonitor(network(Net::WiFi));

    auto& downloads = app::DownloadManager::sharedInstance();
    // With false the offered setting's key is read, with true the default key, although the
    // setting is offered in both calls.
    EXPECT_EQ(downloads.getDownloadModeOption_test(false), common::String(u"auto"));
    EXPECT_EQ(downloads.getDownloadModeOption_test(true), common::String(u"prompt"));
    // The answer is no because "auto" is used; the "prompt" under the other key would have asked.
    EXPECT_FALSE(context->promptForAudio(item(u"a.mp3", u"")));

    // Writing follows the offered setting too: its key changes and the default key keeps "prompt".
    downloads.setDownloadModeOption_test(u"auto-wifi");
    EXPECT_EQ(defaults.store.getText(u"audio-auto-download"), common::String(u"auto-wifi"));
    EXPECT_EQ(defaults.store.getText(u"default-audio-download-mode"), common::String(u"prompt"));
}

TEST_F(AudioQuestionsTest, AFileThatCannotBeStreamedButIsSetToStreamIsNeverAskedAbout) {
    source(u"stream", true, false);
    source(u"both", true, true);
    // In this mode a file that gets as far as the mode is asked about, so a false in the table can
    // only come from the streaming rule.
    defaults.store.set(u"default-audio-download-mode", platform::Value(u"prompt"));
    app::DownloadManager::sharedInstance().setNetworkMonitor(network(Net::Mobile));
    struct Case {
        const char16_t* file;
        const char16_t* sourceId;
        const char16_t* accessFeature;  // nullptr: not set
        bool ask;
    };
    const Case cases[] = {
        {u"Chapter01.m4a", u"stream", nullptr, false},
        {u"folder.x/Chapter01.webm", u"stream", nullptr, false},
        {u"Chapter01.M4A", u"stream", nullptr, false},  // extensions compare without case
        {u"Chapter01.mp3", u"stream", nullptr, true},  // streamable: the mode decides
        {u"Chapter01.m4a", u"both", nullptr, true},     // downloaded by default
        {u"Chapter01.m4a", u"both", u"stream", false},
        {u"Chapter01.m4a", u"missing", nullptr, true},  // no source: not streaming
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(common::String(c.file).toUtf8() + " from " + common::String(c.sourceId).toUtf8());
        // The feature stays in the context from row to row, so a nullptr row puts "download" back.
        // Without that, the "stream" of the sixth row would still apply to the seventh.
        if (c.accessFeature) {
            context->configSetFeature_feature_value(u"audio-access-method", c.accessFeature);
        } else {
            context->configSetFeature_feature_value(u"audio-access-method", u"download");
        }
        EXPECT_EQ(context->promptForAudio(item(c.file, c.sourceId)), c.ask);
    }
}

TEST_F(AudioQuestionsTest, SourcesAreFoundByTheIdTheyAreNamedBy) {
    const auto known = source(u"s1", false, true);
    // Compares pointers: the lookup must return the very source held by the configuration, and
    // null for an unknown or empty id.
    EXPECT_EQ(context->getAudioSource(item(u"a.mp3", u"s1")), known);
    EXPECT_EQ(context->getAudioSource(item(u"a.mp3", u"s2")), nullptr);
    EXPECT_EQ(context->getAudioSource(item(u"a.mp3", u"")), nullptr);

    common::AudioFileInfo file;
    file.setAudioSourceId(u"s1");
    EXPECT_EQ(context->getAudioSource(&file), known);
    common::AudioFileInfo orphan;
    EXPECT_EQ(context->getAudioSource(&orphan), nullptr);
    // The cast gives the null a pointer type, which selects the overload for file infos; a null
    // file must give a null source.
    EXPECT_EQ(context->getAudioSource(static_cast<const common::AudioFileInfo*>(nullptr)), nullptr);
}

TEST_F(AudioQuestionsTest, AudioBarColours) {
    // The same style object is changed three times, so the context has to see new declarations
    // without being rebuilt.
    auto style = context->getConfig().getStyles().getOrAddStyle(u"ui.bar.audio");
    style->setDeclarations(u"");
    EXPECT_EQ(context->getAudioBackgroundColor(), platform::Color::black()) << "an empty value gives black";
    style->setDeclarations(u"background-color: #336699;");
    // The expected parts are 51, 102 and 153 over 255, that is 0.2, 0.4 and 0.6.
    EXPECT_EQ(context->getAudioBackgroundColor(), (platform::Color{0x33 / 255.0, 0x66 / 255.0, 0x99 / 255.0, 1}));
    // With eight digits the first pair is the alpha, here 0x80 or about half, and the background
    // colour drops it in favour of 1.
    style->setDeclarations(u"background-color: #80336699;");
    EXPECT_DOUBLE_EQ(context->getAudioBackgroundColor().alpha, 1) << "always opaque";

    context->getConfig().setCurrentColorTheme(u"Normal");
    // Kept as a value, so it still holds the first theme's colour after the theme is switched.
    const platform::Color normal = context->getAudioButtonColor();
    EXPECT_EQ(normal, platform::Color::darkGray());
    context->getConfig().setCurrentColorTheme(u"Dark");
    const platform::Color dark = context->getAudioButtonColor();
    EXPECT_GT(dark.red, normal.red) << "lighter buttons on the dark theme";
}

TEST_F(AudioQuestionsTest, OneAudioManagerAndNoTimingsWithoutALibraryBook) {
    // Compares addresses, since two equal but separate managers would not do.
    EXPECT_EQ(&context->getAudioManager(), &context->getAudioManager());
    app::Book book(u"C01", context, nullptr);
    EXPECT_NO_THROW(context->loadAudioTimings_chapter(book, nullptr));
}

TEST(SystemNetworkMonitor, AnswersConsistently) {
    // The real answer depends on the machine, so only the impossible pair is ruled out: metered
    // without reachable. Offline, unmetered and metered connections all pass.
    const auto status = app::NetworkMonitor::systemMonitor()->currentStatus();
    EXPECT_TRUE(!status.metered || status.reachable) << "metered only counts on a reachable network";
}

}  // namespace

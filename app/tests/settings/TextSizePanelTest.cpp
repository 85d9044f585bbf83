// The text appearance panel without a window: what its sliders store and whom they tell, which
// rows it shows on the reading screen and on the contents screen, where its theme buttons go,
// and what a theme pick does.
#include "../support/PresentedFixture.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "context/Constants.h"
#include "settings/TextSizeViewController.h"

#include "common/features/CommonFeatureName.h"
#include "platform/core/KeyFileUserDefaults.h"
#include "rizezivor/config/Config.h"

#include <glib.h>

#include <filesystem>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace presentedtest {
namespace {

using app::Constants;
using app::TextSizeViewController;
using Frame = TextSizeViewController::Frame;

/// A tab container that writes down what it is told, in order.
class RecordingTabs : public FakeTabContainer {
public:
    std::vector<std::string> calls;
    void updateHtmlSize() override { calls.push_back("size"); }
    void setFontSizeChanged(bool changed) override { calls.push_back(changed ? "size-changed" : "size-unchanged"); }
    void updateHtmlLineSpacing() override { calls.push_back("spacing"); }
    void setLineHeightChanged(bool changed) override { calls.push_back(changed ? "spacing-changed" : "x"); }
};

class TextSizePanelTest : public PresentedFixture {
protected:
    void SetUp() override {
        PresentedFixture::SetUp();
        if (IsSkipped()) return;
        auto& features = context().getConfig().getFeatures();
        features.setValue(common::CommonFeatureName::TEXT_FONT_SIZE_SLIDER, u"true");
        features.setValue(common::CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER, u"true");
        savedSize = context().getConfig().getFontSize();
        savedLineHeight = context().getConfig().getLineHeight();
        savedTheme = context().getConfig().getCurrentColorTheme();
    }
    void TearDown() override {
        if (!IsSkipped()) {
            auto& config = context().getConfig();
            config.setFontSize(savedSize);
            config.setLineHeight(savedLineHeight);
            config.setCurrentColorTheme(savedTheme);
            config.getFeatures().setValue(common::CommonFeatureName::TEXT_FONT_SIZE_SLIDER, u"false");
            config.getFeatures().setValue(common::CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER, u"false");
            screen->setDisplayingContents(false);
        }
        PresentedFixture::TearDown();
    }

    std::shared_ptr<TextSizeViewController> openPanel() {
        auto panel = std::make_shared<TextSizeViewController>();
        panel->rootViewController = screen;
        panel->tabPageDelegate = recorder;
        panel->modalPresentationStyle = platform::PresentationStyle::Popover;
        screen->present(panel, false);
        panel->loadViewIfNeeded();
        return panel;
    }
    std::optional<std::int64_t> storedNumber(const common::String& key) {
        auto value = sDefaults.get(key);
        return value ? value->integer() : std::nullopt;
    }

    std::shared_ptr<RecordingTabs> recorder = std::make_shared<RecordingTabs>();
    std::int32_t savedSize = 0;
    std::int32_t savedLineHeight = 0;
    common::String savedTheme;
};

TEST_F(TextSizePanelTest, TheTextSizeSliderStoresTheWholeSizeAndRestsTheThumbOnTheKeptSize) {
    struct Case {
        double moved;
        std::int64_t stored;
        double thumb;
    };
    const auto& config = context().getConfig();
    const double smallest = config.getMinFontSize();
    const double largest = config.getMaxFontSize();
    const Case cases[] = {
        {17.8, 17, 17},
        {smallest - 3, static_cast<std::int64_t>(smallest) - 3, smallest},  // stored as asked, kept within the range
        {largest + 0.9, static_cast<std::int64_t>(largest), largest},
        {std::numeric_limits<double>::quiet_NaN(), 0, smallest},
        {1e300, std::numeric_limits<std::int32_t>::max(), largest},
    };
    auto panel = openPanel();
    ASSERT_TRUE(panel->textSizeRow().shown);
    EXPECT_EQ(panel->textSizeRow().minimum, smallest);
    EXPECT_EQ(panel->textSizeRow().maximum, largest);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        recorder->calls.clear();
        EXPECT_EQ(panel->changeTextSize(c.moved), c.thumb);
        EXPECT_EQ(storedNumber(Constants::FontSizeKey), c.stored);
        EXPECT_EQ(context().getConfig().getFontSize(), c.thumb);
        EXPECT_EQ(recorder->calls, (std::vector<std::string>{"size", "size-changed"}));
    }
}

// A drag from 10 to 60 reports every whole size once (the slider's own filter), writes them to
// the store in memory and the file once, when the pointer lets go; the values read back with
// GLib's own key-file reader.
TEST_F(TextSizePanelTest, ADragWritesThePreferencesFileOnceWhenItEnds) {
    const std::string path = (std::filesystem::temp_directory_path() / ("kav-drag-" + std::to_string(::getpid()) + ".ini")).string();
    std::filesystem::remove(path);
    {
        platform::KeyFileUserDefaults file(path);
        platform::setStandardUserDefaults(&file);
        auto panel = openPanel();
        for (int size = 10; size <= 60; ++size) panel->changeTextSize(size + 0.5);
        EXPECT_EQ(file.fileWrites(), 0u) << "nothing is written while the drag goes on";
        EXPECT_EQ(std::count(recorder->calls.begin(), recorder->calls.end(), "size"), 51) << "one page script per size";
        panel->sliderReleased();
        EXPECT_EQ(file.fileWrites(), 1u);
        panel->sliderReleased();
        EXPECT_EQ(file.fileWrites(), 1u) << "a release without a change writes nothing";
        platform::setStandardUserDefaults(&sDefaults);
        screen->dismiss(false);
    }
    GKeyFile* read = g_key_file_new();
    ASSERT_TRUE(g_key_file_load_from_file(read, path.c_str(), G_KEY_FILE_NONE, nullptr));
    gsize count = 0;
    gchar** groups = g_key_file_get_groups(read, &count);
    bool found = false;
    for (gsize group = 0; group < count && !found; ++group) {
        gchar* value = g_key_file_get_string(read, groups[group], Constants::FontSizeKey.toUtf8().c_str(), nullptr);
        if (value) found = std::string(value).find(std::to_string(context().getConfig().getFontSize())) != std::string::npos;
        g_free(value);
    }
    g_strfreev(groups);
    g_key_file_free(read);
    EXPECT_TRUE(found) << "the kept size is in the file";
    std::filesystem::remove(path);
}

TEST_F(TextSizePanelTest, TheLineHeightSliderStoresTheWholePercentageAndLeavesTheThumb) {
    auto panel = openPanel();
    ASSERT_TRUE(panel->lineHeightRow().shown);
    EXPECT_EQ(panel->lineHeightRow().minimum, 100);
    EXPECT_EQ(panel->lineHeightRow().maximum, 250);
    panel->lineSpacingChanged(137.6);
    EXPECT_EQ(storedNumber(Constants::LineHeight), 137);
    EXPECT_EQ(context().getConfig().getLineHeight(), 137);
    EXPECT_DOUBLE_EQ(panel->lineHeightRow().value, 137.6);
    EXPECT_EQ(recorder->calls, (std::vector<std::string>{"spacing", "spacing-changed"}));
}

TEST_F(TextSizePanelTest, OnTheContentsScreenTheSizeIsTheContentsSizeAndOnlyTheSizeRowShows) {
    screen->setDisplayingContents(true);
    const auto sizeBefore = storedNumber(Constants::FontSizeKey);
    auto panel = openPanel();
    EXPECT_TRUE(panel->textSizeRow().shown);
    EXPECT_EQ(panel->textSizeRow().value, context().getConfig().getContentsFontSize());
    EXPECT_FALSE(panel->lineHeightRow().shown);
    for (const auto& row : panel->fontRows()) EXPECT_FALSE(row.shown);
    panel->changeTextSize(17.8);
    EXPECT_EQ(storedNumber(Constants::ContentsFontSizeKey), 17);
    EXPECT_EQ(context().getConfig().getContentsFontSize(), 17);
    EXPECT_EQ(storedNumber(Constants::FontSizeKey), sizeBefore) << "the reading size is left";
    // The rows gone take no room: the theme row comes right under the size row.
    ASSERT_GE(panel->themeButtons().size(), 2u);
    const Frame size = panel->textSizeRow().frame;
    EXPECT_EQ(panel->themeButtons()[0].frame.y, size.y + size.height + 8);
    EXPECT_EQ(panel->getSize().height, panel->themeButtons().back().frame.y + 30 + 10);
}

TEST_F(TextSizePanelTest, WithoutTheSliderFeaturesTheirRowsHaveNoHeight) {
    auto& features = context().getConfig().getFeatures();
    features.setValue(common::CommonFeatureName::TEXT_FONT_SIZE_SLIDER, u"false");
    features.setValue(common::CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER, u"false");
    auto panel = openPanel();
    EXPECT_FALSE(panel->textSizeRow().shown);
    EXPECT_FALSE(panel->lineHeightRow().shown);
    EXPECT_EQ(panel->textSizeRow().frame.height, 0);
    ASSERT_FALSE(panel->themeButtons().empty());
    // The rows below move up to the top: the first font row (when there is one) and the themes.
    const auto& rows = panel->fontRows();
    if (rows[0].shown) { EXPECT_EQ(rows[0].frame.y, 10 + 8); }
    const Frame last = rows[2].frame;
    EXPECT_EQ(panel->themeButtons()[0].frame.y, (rows[0].shown ? last.y + last.height : 10) + 8);
    EXPECT_EQ(panel->preferredContentWidth, 300);
    EXPECT_EQ(panel->preferredContentHeight, panel->getSize().height);
}

TEST_F(TextSizePanelTest, ThemeButtonsShareTheWidthAndNeverGoNarrowOrOutside) {
    struct Case {
        std::size_t count;
        bool rightToLeft;
        std::vector<double> firstXs;
        double width;
    };
    const Case cases[] = {
        {0, false, {}, 0},
        {1, false, {}, 0},
        {2, false, {10, 155}, 135},
        {2, true, {20, 165}, 135},
        {3, false, {10, 106.66666666666667, 203.33333333333334}, 86.666666666666671},
        // Five to a row at 48, not 29 of a negative width.
        {29, false, {10, 68, 126, 184, 242, 10}, 48},
        {29, true, {20, 78, 136, 194, 252, 20}, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.count << (c.rightToLeft ? " rtl" : " ltr"));
        const auto frames = TextSizeViewController::themeButtonFrames(c.count, 300, 100, c.rightToLeft);
        ASSERT_EQ(frames.size(), c.count < 2 ? 0 : c.count);
        for (std::size_t i = 0; i < c.firstXs.size(); ++i) EXPECT_DOUBLE_EQ(frames[i].x, c.firstXs[i]);
        for (const Frame& frame : frames) {
            EXPECT_DOUBLE_EQ(frame.width, c.width);
            EXPECT_EQ(frame.height, 30);
            EXPECT_GE(frame.width, TextSizeViewController::MinThemeButtonWidth);
            EXPECT_GE(frame.x, 10);
            EXPECT_LE(frame.x + frame.width, 300 - (c.rightToLeft ? 0 : 10) + 1e-9);
            EXPECT_GE(frame.y, 100);
        }
        // Buttons of one row do not overlap; a wrapped row sits 40 further down.
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (frames[i].y == frames[i - 1].y) {
                EXPECT_GE(frames[i].x, frames[i - 1].x + frames[i - 1].width + 10 - 1e-9);
            } else {
                EXPECT_EQ(frames[i].y, frames[i - 1].y + 40);
            }
        }
    }
}

TEST_F(TextSizePanelTest, AThemePickIsStoredLoadedAndClosesThePanelAndAnUnknownNameDoesNothing) {
    auto panel = openPanel();
    const auto& buttons = panel->themeButtons();
    ASSERT_EQ(buttons.size(), context().getAvailableColorThemeNames().size());
    ASSERT_TRUE(std::any_of(buttons.begin(), buttons.end(), [](const auto& b) { return b.theme == u"Dark"; }));
    panel->selectTheme(u"No Such Theme");
    EXPECT_EQ(screen->presentedScreen(), panel) << "an unknown name leaves the panel open";
    EXPECT_FALSE(sDefaults.get(app::CommonConstants::ThemeKey) &&
                 sDefaults.get(app::CommonConstants::ThemeKey)->text() == common::String(u"No Such Theme"));
    panel->selectTheme(u"Dark");
    EXPECT_EQ(sDefaults.get(app::CommonConstants::ThemeKey), platform::Value(u"Dark"));
    EXPECT_EQ(context().getConfig().getCurrentColorTheme(), u"Dark");
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

// Each swatch is named for the eye and for assistive tools, and the theme shown now is the one
// chosen among them.
TEST_F(TextSizePanelTest, TheThemeSwatchesAreNamedAndTheOneShownIsChosen) {
    context().getConfig().setCurrentColorTheme(u"Dark");
    auto panel = openPanel();
    const auto& buttons = panel->themeButtons();
    ASSERT_GE(buttons.size(), 2u);
    int chosen = 0;
    for (const auto& button : buttons) {
        EXPECT_EQ(button.label, button.theme + (button.chosen ? u" theme, selected" : u" theme"));
        EXPECT_EQ(button.chosen, button.theme == u"Dark") << button.theme.toUtf8();
        chosen += button.chosen ? 1 : 0;
    }
    EXPECT_EQ(chosen, 1);
}

TEST_F(TextSizePanelTest, AFontPickedForARowIsKeptByItsCollectionAndTheRowShowsIt) {
    auto panel = openPanel();
    const auto& rows = panel->fontRows();
    ASSERT_TRUE(rows[0].shown) << "the sample offers two families";
    // Rows not shown, and rows that are no row, open nothing.
    for (int index : {-1, 2, 3}) {
        panel->fontButtonPressed(index);
        EXPECT_FALSE(panel->picker()) << index;
    }
    panel->fontButtonPressed(0);
    ASSERT_TRUE(panel->picker());
    auto choices = panel->picker()->rows();
    ASSERT_GE(choices.size(), 2u);
    const auto chosen = std::find_if(choices.begin(), choices.end(), [](const auto& row) { return row.selected; });
    ASSERT_NE(chosen, choices.end());
    EXPECT_EQ(chosen->accessibilityId, chosen->family + u" Selected");
    const std::size_t other = chosen == choices.begin() ? 1 : 0;

    // Cancel and an unchanged OK store nothing.
    const auto key = u"font-" + context().getBookManager().getBookCollectionFonts()[0].id;
    const auto before = sDefaults.get(key);
    panel->picker()->select(static_cast<int>(other));
    panel->pickerClosed(panel->picker()->cancelButtonPressed());
    EXPECT_FALSE(panel->picker());
    EXPECT_EQ(sDefaults.get(key), before);
    panel->fontButtonPressed(0);
    EXPECT_EQ(panel->picker()->okButtonPressed(), app::FontSelectViewController::Outcome::Closed);
    EXPECT_EQ(sDefaults.get(key), before);

    // A change is kept under the collection's key, and the panel's row shows it at once.
    panel->picker()->select(static_cast<int>(other));
    EXPECT_TRUE(panel->picker()->rows()[other].selected);
    const auto outcome = panel->picker()->okButtonPressed();
    EXPECT_EQ(outcome, app::FontSelectViewController::Outcome::Changed);
    panel->pickerClosed(outcome);
    EXPECT_FALSE(panel->picker());
    EXPECT_EQ(sDefaults.get(key), platform::Value(choices[other].family));
    EXPECT_EQ(panel->fontRows()[0].title, choices[other].displayName);
    // Put back for the tests after this one.
    panel->fontButtonPressed(0);
    panel->picker()->select(static_cast<int>(chosen - choices.begin()));
    panel->pickerClosed(panel->picker()->okButtonPressed());
}

}  // namespace
}  // namespace presentedtest

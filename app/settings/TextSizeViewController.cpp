#include "settings/TextSizeViewController.h"

#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/SettingsHost.h"
#include "screenkit/FontManager.h"

#include "ApplicationCommon/Helpers/CommonConstants.h"
#include "common/features/CommonFeatureName.h"
#include "common/lang/Log.h"
#include "platform/core/UserDefaults.h"
#include "rizezivor/config/Config.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

using common::String;

namespace {

constexpr double Gap = 10;
/// Room above the first row and under the theme row.
constexpr double PanelTop = 10;
constexpr int FontRowCount = 3;

/// The slider's value as a whole number, toward zero, within what a whole number holds.
std::int32_t wholeValue(double value) {
    if (!std::isfinite(value)) return 0;
    const double whole = std::trunc(value);
    return static_cast<std::int32_t>(std::clamp(whole, static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                                                static_cast<double>(std::numeric_limits<std::int32_t>::max())));
}

}  // namespace

TextSizeViewController::TextSizeViewController() : mFontRows(FontRowCount) { navigationItem().title = u"Text size"; }

bool TextSizeViewController::displayingContents() const {
    auto root = rootViewController.lock();
    return root && root->isDisplayingContents();
}

void TextSizeViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    config.ensureCurrentColorThemeIsAvailable();
    loadRows();
}

void TextSizeViewController::loadRows() {
    const bool contents = displayingContents();
    mTextSize = {};
    if (config.hasFeature(common::CommonFeatureName::TEXT_FONT_SIZE_SLIDER)) {
        mTextSize.shown = true;
        mTextSize.minimum = config.getMinFontSize();
        mTextSize.maximum = config.getMaxFontSize();
        mTextSize.value = contents ? config.getContentsFontSize() : config.getFontSize();
    }
    mLineHeight = {};
    if (config.hasFeature(common::CommonFeatureName::TEXT_LINE_HEIGHT_SLIDER) && !contents) {
        mLineHeight.shown = true;
        mLineHeight.minimum = config.getMinLineHeight();
        mLineHeight.maximum = config.getMaxLineHeight();
        mLineHeight.value = config.getLineHeight();
    }
    // Fetched once: every row, and the picker a row opens, reads the same list.
    mFonts = rizezivor->getBookManager().getBookCollectionFonts();
    const std::vector<TextAppearanceFont>& fonts = mFonts;
    for (int index = 0; index < FontRowCount; ++index) {
        FontRow& row = mFontRows[static_cast<std::size_t>(index)];
        row = {};
        if (contents || index >= static_cast<int>(fonts.size())) continue;
        const TextAppearanceFont& font = fonts[static_cast<std::size_t>(index)];
        row.shown = true;
        row.textColor = font.textColor;
        const String display = TextAppearanceFont::getFontDisplayName(config.getFonts(), font.selectedFontFamily);
        row.title = display.isEmpty() ? font.selectedFontFamily : display;
        if (font.selectedFontFamily != u"system") {
            row.fontName = rizezivor->getFontManager().getFontNameForFamily(font.selectedFontFamily, std::nullopt,
                                                                            std::nullopt);
        }
    }
    layoutRows();
    const Frame size = getSize();
    preferredContentWidth = size.width;
    preferredContentHeight = size.height;
    syncNative();
}

void TextSizeViewController::layoutRows() {
    double y = PanelTop;
    for (SliderRow* row : {&mTextSize, &mLineHeight}) {
        row->frame = row->shown ? Frame{Gap, y, PanelWidth - 2 * Gap, SliderRowHeight} : Frame{Gap, y, 0, 0};
        y += row->frame.height;
    }
    for (FontRow& row : mFontRows) {
        if (row.shown) y += FontRowTop;
        row.frame = row.shown ? Frame{Gap, y, PanelWidth - 2 * Gap, FontRowHeight} : Frame{Gap, y, 0, 0};
        y += row.frame.height;
    }
    mFontRowsBottom = y;
    const common::StringList names = rizezivor->getAvailableColorThemeNames();
    const auto frames = themeButtonFrames(names.size(), PanelWidth, y + 8, rizezivor->rightToLeftInterface);
    mThemeButtons.clear();
    const String current = config.getCurrentColorTheme();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool chosen = names[i] == current;
        // The chosen one says so, as a screen reader reads it: "Dark theme, selected".
        mThemeButtons.push_back({names[i], frames[i], chosen, names[i] + (chosen ? u" theme, selected" : u" theme")});
    }
}

TextSizeViewController::Frame TextSizeViewController::getSize() const {
    double height = mFontRowsBottom;
    if (!mThemeButtons.empty()) height = mThemeButtons.back().frame.y + ThemeButtonHeight + Gap;
    return Frame{0, 0, PanelWidth, height};
}

std::vector<TextSizeViewController::Frame> TextSizeViewController::themeButtonFrames(std::size_t count, double width,
                                                                                     double top, bool rightToLeft) {
    std::vector<Frame> frames;
    if (count < 2 || !(width > 0)) return frames;
    const double shift = rightToLeft ? Gap : 0;
    // As many a row as fit at the least width, all rows alike.
    const auto fit = static_cast<std::size_t>(std::max(1.0, std::floor((width - Gap) / (MinThemeButtonWidth + Gap))));
    const std::size_t perRow = std::min(count, fit);
    const double buttonWidth = (width - Gap * static_cast<double>(perRow + 1)) / static_cast<double>(perRow);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t column = i % perRow;
        const std::size_t line = i / perRow;
        frames.push_back({Gap + static_cast<double>(column) * (buttonWidth + Gap) + shift,
                          top + static_cast<double>(line) * (ThemeButtonHeight + Gap), buttonWidth,
                          ThemeButtonHeight});
    }
    return frames;
}

double TextSizeViewController::changeTextSize(double value) {
    const std::int32_t size = wholeValue(value);
    if (displayingContents()) {
        config.setContentsFontSize(size);
        rizezivor->setPreference_forKey(platform::Value(static_cast<std::int64_t>(size)), Constants::ContentsFontSizeKey);
        mTextSize.value = config.getContentsFontSize();
    } else {
        config.setFontSize(size);
        rizezivor->setPreference_forKey(platform::Value(static_cast<std::int64_t>(size)), Constants::FontSizeKey);
        mTextSize.value = config.getFontSize();
    }
    if (auto tabs = tabPageDelegate.lock()) {
        tabs->updateHtmlSize();
        tabs->setFontSizeChanged(true);
    }
    return mTextSize.value;
}

void TextSizeViewController::lineSpacingChanged(double value) {
    const std::int32_t height = wholeValue(value);
    config.setLineHeight(height);
    rizezivor->setPreference_forKey(platform::Value(static_cast<std::int64_t>(height)), Constants::LineHeight);
    mLineHeight.value = value;
    if (auto tabs = tabPageDelegate.lock()) {
        tabs->updateHtmlLineSpacing();
        tabs->setLineHeightChanged(true);
    }
}

void TextSizeViewController::sliderReleased() {
    if (!platform::standardUserDefaults().synchronize()) {
        KAV_LOG_WARNING("TextSizeViewController: the text size could not be written; it holds until the app closes");
    }
}

void TextSizeViewController::selectTheme(const String& theme) {
    const auto found = std::find_if(mThemeButtons.begin(), mThemeButtons.end(),
                                    [&](const ThemeButton& button) { return button.theme == theme; });
    if (found == mThemeButtons.end()) {
        KAV_LOG_WARNING("TextSizeViewController: no colour theme " + theme.toUtf8());
        return;
    }
    rizezivor->setPreference_forKey(platform::Value(theme), CommonConstants::ThemeKey);
    if (auto root = rootViewController.lock()) root->overrideLightDarkModeAutoColorTheme(theme);
    dismiss(true);
}

void TextSizeViewController::fontButtonPressed(int index) {
    if (index < 0 || index >= static_cast<int>(mFontRows.size()) || !mFontRows[static_cast<std::size_t>(index)].shown) {
        KAV_LOG_WARNING("TextSizeViewController: no font row " + std::to_string(index));
        return;
    }
    auto picker = std::make_shared<FontSelectViewController>(mFonts, index);
    if (!picker->hasEntry()) return;
    mPicker = std::move(picker);
    syncNative();
}

void TextSizeViewController::pickerClosed(FontSelectViewController::Outcome outcome) {
    mPicker.reset();
    if (outcome == FontSelectViewController::Outcome::Changed) {
        loadRows();
        if (auto root = rootViewController.lock()) root->fontChangeComplete();
    }
    syncNative();
}

}  // namespace app

/*
 * Builds the editor's colour sets: a default one, partly from hex texts, and a loud one made of
 * plain components. Both pass through the nine-colour constructor, which leaves no colour absent.
 */
#include "imprint/config/IMRTheme.h"

#include "imprint/colour/HexColor.h"

namespace imprint {

namespace {

// A text that does not parse gives black instead of an absent colour, so a typing slip here shows
// as black on screen.
platform::Color hex(const char16_t* text) { return HexColor::colorWithHex(text).value_or(platform::Color::black()); }

}  // namespace

IMRTheme::IMRTheme(platform::Color backgroundColor, platform::Color contrastColor, platform::Color accentColor,
                   platform::Color tintColor, platform::Color highlightColor, platform::Color buttonBackgroundColor,
                   platform::Color viewBackgroundColor, platform::Color textColor, platform::Color navTitleColor)
    : mBackground(backgroundColor), mContrast(contrastColor), mAccent(accentColor), mTint(tintColor),
      mHighlight(highlightColor), mButtonBackground(buttonBackgroundColor), mViewBackground(viewBackgroundColor),
      mText(textColor), mNavTitle(navTitleColor) {}

IMRTheme IMRTheme::defaultTheme() {
    // The component 0.933 is about 238/255, so the view background nearly equals the EEEEEE
    // background.
    return IMRTheme(hex(u"EEEEEE"), hex(u"627D4D"), hex(u"888888"), hex(u"7cb55d"), hex(u"d1d2d1"),
                    {0.82, 0.82, 0.839, 1}, {0.933, 0.933, 0.933, 1}, platform::Color::black(),
                    platform::Color::white());
}

IMRTheme IMRTheme::wackyTheme() {
    IMRTheme theme(platform::Color{1, 0, 0, 1}, platform::Color{1, 1, 0, 1}, platform::Color{0, 1, 0, 1},
                   platform::Color{0, 0, 1, 1}, platform::Color{0.6, 0.4, 0.2, 1}, platform::Color{0, 1, 1, 1},
                   platform::Color::white(), platform::Color::black(), platform::Color::white());
    // The constructor takes plain colours and cannot leave one out, so the title colour is removed
    // afterwards; navigationTint() then falls back to white.
    theme.mNavTitle.reset();
    return theme;
}

platform::Color IMRTheme::navigationTint() const { return mNavTitle.value_or(platform::Color::white()); }

}  // namespace imprint

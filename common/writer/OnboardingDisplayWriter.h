#pragma once

#include "common/writer/BaseWriter.h"

#include <memory>

namespace common {

class ColorDef;
class OnboardingScreen;
class Style;
class Translations;

/// Writes the HTML page of one onboarding screen: its titles and subtitles in the interface
/// language, its picture and its background colour, styled by the app's onboarding styles.
/// For HTML export the page also carries its own page dots, a frame and a script that sizes
/// the screen to a portrait frame of the window's height. The page holds no links and sends
/// nothing back; navigation belongs to the screen that shows it.
///
/// Publisher texts keep simple markup but lose anything unsafe (scripts, handlers, unsafe
/// links); picture names must be plain file names, and the picture address is made safe for
/// the style attribute it sits in.
class OnboardingDisplayWriter : public BaseWriter {
public:
    OnboardingDisplayWriter(std::shared_ptr<AppDefinition> appDefinition, ExportType exportType);

    /// The whole page of the screen at the 0-based index of the app definition's list; none
    /// (logged) for an index outside the list, and then no page is written.
    String getHtmlForOnboardingScreen(int screenIndex);

    /// True for a named, non-interface style whose name contains "onboarding".
    static bool isStyleNeeded(const Style& style);
    /// The colour text of the screen's background for the current colour theme; the empty
    /// text when the app has no onboarding background colour.
    String getBackgroundColor(const OnboardingScreen& screen) const;
    /// The app's colour definition "OnboardingBackgroundColor"; none when it has none.
    std::shared_ptr<ColorDef> getDefaultBackgroundColor() const;
    /// The text of the language, else of "default", else the first non-blank text, else empty.
    static String getText(const Translations& translations, const String& language);
    /// Unsafe markup removed, then every "~" turned into the non-breaking space; none gives "".
    String format(const String& text) const;

private:
    void writeHead(const OnboardingScreen& screen);
    void writeCss(const OnboardingScreen& screen);
    void writeTopText(const OnboardingScreen& screen);
    void writeBottomText(const OnboardingScreen& screen);
    void writeTextBlock(const String& place, const Translations& title, bool hasTitle,
                        const Translations& subtitle, bool hasSubtitle);
    void writeImage(const OnboardingScreen& screen);
    void writeDots(int index, int count);
    void addBottomScript();

    String interfaceLanguage() const;
    /// The bare picture name when it is a plain file name; otherwise the empty text (logged).
    static String safeImageName(const String& filename);
    /// The address with the characters that could leave url('...') or its attribute encoded.
    static String cssUrl(const String& url);
};

} // namespace common

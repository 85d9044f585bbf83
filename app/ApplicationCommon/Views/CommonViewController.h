#pragma once

#include "common/text/String.h"
#include "platform/ui/Button.h"
#include "platform/ui/Color.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>
#include <optional>

namespace platform {
class Application;
class UserDefaults;
class WebView;
}  // namespace platform
namespace rizezivor {
class AudioSection;
class Config;
}  // namespace rizezivor

namespace app {

class Book;
class Vedodurod;

/// The common base of the app's screens: the navigation-bar look from the publication's
/// colours and fonts (applied before every appearance), a custom back button, label fonts from
/// the current collection, a web-link test, the copy lock for web views and the
/// chapter-and-verse text of an audio section. Holds the application context and its
/// configuration, taken once at construction. Main thread only.
class CommonViewController : public platform::Screen {
public:
    /// Takes the shared application context; throws std::logic_error when there is none
    /// (screens are built only after start-up has made it).
    CommonViewController();

    const std::shared_ptr<Vedodurod> rizezivor;
    rizezivor::Config& config;

    virtual platform::UserDefaults& standardDefaults() const { return *mStandardDefaults; }
    virtual void setStandardDefaults(platform::UserDefaults& defaults) { mStandardDefaults = &defaults; }
    virtual platform::Application& sharedApplication() const { return *mSharedApplication; }
    virtual void setSharedApplication(platform::Application& application) { mSharedApplication = &application; }
    virtual bool compactMode() const { return mCompactMode; }
    virtual void setCompactMode(bool value) { mCompactMode = value; }
    virtual bool isPopover() const { return mIsPopover; }
    virtual void setIsPopover(bool value) { mIsPopover = value; }

    /// Restyles the bar of the screen's navigation controller; nothing without one.
    virtual void updateBarTheme();
    /// A new opaque appearance: bar background colour, bar-button titles in the tint, and the
    /// bar's own title attributes when it has any (else setNavBarAttributes, which stores
    /// them on the bar, so they are not recomputed on later stylings).
    virtual platform::BarAppearance getNavAppearance(const platform::Color& tint);
    /// Title attributes: the selector-tab colour of the current collection and the menu font
    /// of the first collection at 18 points (when it can be made; the right bar button then
    /// gets the font too). Set on the navigation bar and returned.
    virtual platform::TextAttributes setNavBarAttributes();
    /// True when the text parses as an absolute URL whose scheme is exactly http or https.
    virtual bool isURLLink(const common::String& text);
    /// The current collection's text font for the weight and style at 17 points; the label
    /// keeps its font when there is no family, no name, or no font of that name.
    virtual void setLabelFont(platform::Label& label, const std::optional<common::String>& fontWeight,
                              const std::optional<common::String>& fontStyle);
    /// Turns text selection and the long-press menu off in the page (two scripts, not awaited).
    virtual void setCopyPasteMenuOption(platform::WebView* webView);
    /// Replaces the back button by the app's picture (30 by 30) running the action on a tap;
    /// the item "CustomBackButton" becomes the only left item. Answers the button. The screen
    /// keeps the action: an action that needs the screen holds it weakly.
    virtual std::shared_ptr<platform::Button> setCustomBackButton(std::function<void()> action);
    /// Pops the screen from its navigation controller, animated; nothing without one.
    virtual void backButtonPressedReturn();
    /// "3", "3:16-18", "3-4", "3:16-4:2" in the book's digits; none without a reference or
    /// for chapter 0.
    virtual std::optional<common::String> getAudioSectionReferenceText(const rizezivor::AudioSection& section,
                                                                      const std::shared_ptr<Book>& book);

    void viewWillAppear(bool animated) override;

private:
    platform::UserDefaults* mStandardDefaults;
    platform::Application* mSharedApplication;
    bool mCompactMode = false;
    bool mIsPopover = false;
};

}  // namespace app

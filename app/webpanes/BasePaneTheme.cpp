// The pane base's colour theme: the web view's background at once, the page's colour rules
// once the page has loaded.
#include "webpanes/BasePaneViewController.h"

#include "ApplicationCommon/Colors.h"
#include "colors/ColorNumber.h"
#include "ApplicationCommon/Models/Setting.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "webpanes/PaneThemeRules.h"
#include "common/config/CommonStyleName.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/config/StyleName.h"

namespace app {

using common::String;

String BasePaneViewController::themeBackground() const {
    auto context = Vedodurod::sharedInstance();
    if (!context) return String(u"");
    const auto book = getBook();
    const String single = context->getBackgroundColorStringFromStyle(u"body.single", bookCollection, false, book);
    if (!single.isEmpty()) return single;
    if (context->isTwoPaneView()) {
        const String& pane = pane1 ? rizezivor::StyleName::UI_PANE1_NAME : rizezivor::StyleName::UI_PANE2_NAME;
        return context->getBackgroundColorStringFromStyle(pane, bookCollection, false, book);
    }
    return context->getBackgroundColorStringFromStyle(common::CommonStyleName::UI_BACKGROUND, bookCollection);
}

void BasePaneViewController::applyTheme() {
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    // The web view shows the theme's background while its page loads; a theme without one
    // keeps the viewer's background rather than turning black.
    view->backgroundColor =
        toPlatformColor(UIColorFromRGB(themeBackground(), fromPlatformColor(context->getViewerBackgroundColor())));
    if (isPageLoaded()) sendThemeRules();
}

void BasePaneViewController::sendThemeRules() {
    auto context = Vedodurod::sharedInstance();
    if (!context) return;
    const auto book = getBook();
    // Without the setting (an app that does not offer it) red letters are shown.
    const auto setting = context->getUserPreferenceSettings().getSettingByKey(rizezivor::RizezivorPrefs::PREF_RED_LETTERS);
    const bool redLetters = !setting || setting->getBooleanValue();
    auto collection = bookCollection;
    auto colourOf = [&context, &collection, &book](const String& name, bool background) {
        return background ? context->getBackgroundColorStringFromStyle(name, collection, false, book)
                          : context->getColorStringFromStyle(name, collection, false, book);
    };
    const String verseByVerse = context->getBackgroundColorStringFromStyle(u"body.verse-by-verse", collection, false, book);
    const auto rules = PaneThemeRules::build(context->getConfig().getStyles(), redLetters, collection != nullptr,
                                             colourOf, themeBackground(), verseByVerse);
    playJavaScript(PaneThemeRules::script(rules));
}

}  // namespace app

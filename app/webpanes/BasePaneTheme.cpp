// The pane base's colour theme: the web view's background at once, the page's colour rules and
// the note marks' picture once the page has loaded.
#include "webpanes/BasePaneViewController.h"

#include "ApplicationCommon/Colors.h"
#include "colors/ColorNumber.h"
#include "ApplicationCommon/Models/Setting.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "context/RizezivorSettings.h"
#include "webpanes/PaneThemeRules.h"
#include "app/pagescripts/paneNoteMarks.h"
#include "platform/web/ScriptArguments.h"
#include "rizezivor/writer/DisplayWriter.h"
#include "common/config/CommonStyleName.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorPrefs.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/config/StylesInfo.h"
#include "common/config/style/Styles.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/display/PageCssCache.h"

namespace app {

using common::String;

namespace {

/// The colour rules' scripts of the last few distinct inputs. Building the rules looks up every
/// style of the configuration for the pane's collection and book, the same for each page of a
/// book: a page turn builds them again only when an input differs.
rizezivor::PageCssCache& themeScripts() {
    static rizezivor::PageCssCache scripts;
    return scripts;
}

/// Every input of the rules: the configuration's styles and colours in the current theme, the
/// styles of the collection and of the book they are merged with (the collection's current book
/// for a pane without one), the red-letter choice and the two body backgrounds.
String themeScriptKey(rizezivor::Config& config, const std::shared_ptr<BookCollection>& collection,
                      const std::shared_ptr<Book>& book, bool redLetters, const String& background,
                      const String& verseByVerse) {
    rizezivor::CssInputDigest digest;
    digest.addStyles(config.getStyles());
    digest.addColorDefs(config.getColorDefs(), config.getCurrentColorTheme());
    digest.add(config.getCurrentColorTheme());
    digest.add(std::uint64_t{collection ? 1U : 0U});
    if (collection) {
        auto libCollection = collection->getLibBookCollection();
        auto shownBook = book ? book : collection->getCurrentBook();
        auto libBook = shownBook ? shownBook->getLibBook() : nullptr;
        digest.add(std::uint64_t{libCollection ? 1U : 0U});
        if (libCollection) digest.addStyles(libCollection->getStylesInfo().getStyles());
        const bool bookStyles = libBook && !libBook->getStylesInfo().isUseDefaults();
        digest.add(std::uint64_t{bookStyles ? 1U : 0U});
        if (bookStyles) digest.addStyles(libBook->getStylesInfo().getStyles());
    }
    digest.add(std::uint64_t{redLetters ? 1U : 0U});
    digest.add(background);
    digest.add(verseByVerse);
    return String::number(static_cast<long long>(digest.value()));
}

}  // namespace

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
    const String background = themeBackground();
    // One script per page, kept for its inputs (the theme among them): each script the page is
    // given waits for the page's process in turn, the page's next load behind it.
    const String key = themeScriptKey(context->getConfig(), collection, book, redLetters, background, verseByVerse);
    if (const String* kept = themeScripts().find(key)) {
        playJavaScript(*kept);
        return;
    }
    const auto rules = PaneThemeRules::build(context->getConfig().getStyles(), redLetters, collection != nullptr,
                                             colourOf, background, verseByVerse);
    // The marks are pictures, which no colour rule reaches: each theme has its own.
    const String picture = rizezivor::DisplayWriter::noteIconName(context->getConfig().isDarkColorTheme());
    const String arguments = platform::ScriptArguments().add(picture).json();
    String script = PaneThemeRules::script(rules) + u";\n" + String::fromUtf8(pagescripts::paneNoteMarks()) + u"(" +
                    arguments.substring(1, arguments.length() - 1) + u")";
    themeScripts().store(key, script);
    playJavaScript(script);
}

}  // namespace app

/*
 * Gives screens their shared look and a few small services, drawn from the application context
 * that the constructor fetches once. Each appearance runs updateBarTheme, which has
 * getNavAppearance build a fresh appearance and puts it on the navigation controller's bar. Title
 * attributes come from the bar itself or, when it has none, from setNavBarAttributes, which stores
 * them there. The bar therefore carries state from one styling to the next, and between the
 * screens of one navigation controller.
 */
#include "ApplicationCommon/Views/CommonViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "settings/FontManager.h"
#include "context/Utils.h"
#include "context/Vedodurod.h"
#include "common/lang/Log.h"
#include "platform/core/UserDefaults.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Url.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Reference.h"

#include <stdexcept>

namespace app {

namespace {

// Called from the constructor's initialiser list, so a missing context throws here, before the
// configuration is read through a null pointer.
std::shared_ptr<Vedodurod> requireContext() {
    auto context = Vedodurod::sharedInstance();
    if (!context) throw std::logic_error("CommonViewController: the application context does not exist yet");
    return context;
}

constexpr double kTitleFontSize = 18;
constexpr double kLabelFontSize = 17;

}  // namespace

// Members are initialised in the order the class declares them, so rizezivor must stay declared
// ahead of config, which is read through it.
CommonViewController::CommonViewController()
    : rizezivor(requireContext()),
      config(rizezivor->getConfig()),
      mStandardDefaults(&platform::standardUserDefaults()),
      mSharedApplication(&platform::Application::shared()) {}

void CommonViewController::viewWillAppear(bool animated) {
    platform::Screen::viewWillAppear(animated);
    updateBarTheme();
    // Emptied on each appearance, so that entries put in the list earlier do not carry over when
    // the popover appears again.
    if (modalPresentationStyle == platform::PresentationStyle::Popover) popoverPassthroughViews.clear();
}

void CommonViewController::updateBarTheme() {
    auto navigation = navigationController();
    if (!navigation) return;
    platform::Color tint = rizezivor->getNavBarTintColor();
    platform::BarAppearance appearance = getNavAppearance(tint);
    auto& bar = navigation->navigationBar();
    // Both scroll states get the same appearance, so the bar does not change its look when the
    // content reaches its edge.
    bar.standardAppearance = appearance;
    bar.scrollEdgeAppearance = appearance;
    bar.translucent = false;
    bar.tintColor = tint;
    // The bar's fields are plain assignments, so the controller is told once, after the last of
    // them is set.
    navigation->navigationBarDidChange();
}

platform::BarAppearance CommonViewController::getNavAppearance(const platform::Color& tint) {
    platform::BarAppearance appearance;
    appearance.configureWithOpaqueBackground();
    appearance.backgroundColor = rizezivor->getBarBackgroundColor();
    appearance.plainButtonTitleAttributes = platform::TextAttributes{tint, std::nullopt};
    appearance.doneButtonTitleAttributes = platform::TextAttributes{tint, std::nullopt};
    auto navigation = navigationController();
    // Large titles have no fallback: without attributes on the bar, the new appearance keeps its
    // own default for them.
    if (navigation && !navigation->navigationBar().largeTitleTextAttributes.isEmpty()) {
        appearance.largeTitleTextAttributes = navigation->navigationBar().largeTitleTextAttributes;
    }
    if (navigation && !navigation->navigationBar().titleTextAttributes.isEmpty()) {
        appearance.titleTextAttributes = navigation->navigationBar().titleTextAttributes;
    } else {
        // Also taken without a navigation controller; the attributes are then computed anew on
        // each call, since no bar stores them.
        appearance.titleTextAttributes = setNavBarAttributes();
    }
    return appearance;
}

platform::TextAttributes CommonViewController::setNavBarAttributes() {
    auto& books = rizezivor->getBookManager();
    platform::TextAttributes attributes;
    attributes.foregroundColor = rizezivor->getSelectorTabColor(books.getCurrentBookCollection());
    common::String name = rizezivor->getFontManager().getUIMenuFontName(books.getFirstBookCollection());
    if (!name.isEmpty()) {
        // An empty name or a font that cannot be made leaves the colour as the only attribute, and
        // the right bar button keeps the title attributes it had.
        if (auto font = platform::Font::make(name, kTitleFontSize)) {
            attributes.font = font;
            if (auto& right = navigationItem().rightBarButtonItem) {
                right->titleAttributes = platform::TextAttributes{std::nullopt, font};
            }
        }
    }
    // Outside a navigation controller there is no bar to keep them: they are only returned.
    if (auto navigation = navigationController()) navigation->navigationBar().titleTextAttributes = attributes;
    return attributes;
}

bool CommonViewController::isURLLink(const common::String& text) {
    // Text that does not parse gives false before the scheme is read; an ftp URL parses but fails
    // on its scheme.
    auto url = platform::Url::parse(text);
    return url && (url->scheme == u"http" || url->scheme == u"https");
}

// A missing collection, family or name returns silently; only a name that yields no font is
// logged. The label is written to in one place, after the font exists.
void CommonViewController::setLabelFont(platform::Label& label, const std::optional<common::String>& fontWeight,
                                        const std::optional<common::String>& fontStyle) {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    if (!collection) return;
    const common::String& family = collection->getStylesInfo().getTextFontFamily();
    if (family.isEmpty()) return;
    common::String name = rizezivor->getFontManager().getFontNameForFamily(family, fontWeight, fontStyle);
    if (name.isEmpty()) return;
    if (auto font = platform::Font::make(name, kLabelFontSize)) {
        label.font = font;
    } else {
        KAV_LOG_WARNING("no font named " + name.toUtf8() + ": the label keeps its font");
    }
}

// The scripts set inline styles on the root element of the loaded document, so they do not outlast
// it: a page loaded later needs this call again.
void CommonViewController::setCopyPasteMenuOption(platform::WebView* webView) {
    Utils::playJavaScript(u"document.documentElement.style.webkitUserSelect='none';", webView);
    Utils::playJavaScript(u"document.documentElement.style.webkitTouchCallout='none';", webView);
}

std::shared_ptr<platform::Button> CommonViewController::setCustomBackButton(std::function<void()> action) {
    navigationItem().hidesBackButton = true;
    auto button = std::make_shared<platform::Button>(platform::Button::Type::Custom);
    button->image = rizezivor->getBackButtonImage();
    button->frame = platform::Rect{0, 0, 30, 30};
    // Calling an empty std::function would throw, so none is added; the button is still installed
    // and returned.
    if (action) button->addAction(std::move(action));
    auto item = std::make_shared<platform::BarButtonItem>();
    item->customView = button;
    item->accessibilityIdentifier = "CustomBackButton";
    // The desktop's back icon where the publication has no picture for it; Escape and Alt+Left
    // press it too.
    item->iconName = "go-previous-symbolic";
    item->toolTip = u"Back (Alt+Left)";
    item->goesBack = true;
    // Desktop bars draw no shared background behind items: the flag stays off.
    navigationItem().leftBarButtonItems = {item};
    // Told last, once the item is complete and in place as the left item.
    if (auto navigation = navigationController()) navigation->navigationBarDidChange();
    return button;
}

void CommonViewController::backButtonPressedReturn() {
    if (auto navigation = navigationController()) navigation->popViewController(true);
}

// Builds the text in plain form first: the chapter, then either the end of a chapter range or the
// verses of the one chapter. The range is tested first, so a reference with a chapter range does
// not reach getVerseRange.
std::optional<common::String> CommonViewController::getAudioSectionReferenceText(
    const rizezivor::AudioSection& section, const std::shared_ptr<Book>& book) {
    // This test must stay ahead of the next line, which dereferences the reference unchecked.
    if (!section.hasReference()) return std::nullopt;
    const rizezivor::Reference& reference = *section.getReference();
    if (reference.getChapterNumber() <= 0) return std::nullopt;
    // The chapter text is never null here: the library gives one for chapters above 0.
    common::String result = reference.getChapterNumberAsString();
    if (result.isNull()) result = common::String(u"");
    if (reference.hasChapterRange()) {
        // The two verses are tested separately. Chapter 3 verse 16 to chapter 4 verse 2 appends
        // ":16", "-4" and ":2" to "3"; without the end verse the result is "3:16-4", and with
        // neither it is "3-4".
        if (reference.getFromVerse() > 0) result.append(u':').appendNumber(reference.getFromVerse());
        result.append(u'-').appendNumber(reference.getToChapter());
        if (reference.getToVerse() > 0) result.append(u':').appendNumber(reference.getToVerse());
    } else if (reference.hasVerse()) {
        common::String verses = reference.getVerseRange();
        result.append(u':').append(verses.isNull() ? common::String(u"") : verses);
    }
    if (book) {
        // Converted last, on the finished text, so that chapters and verses change together;
        // without a book or its collection the text stays as built.
        if (auto collection = book->getBookCollection()) result = collection->convertNumerals(book.get(), result);
    }
    return result;
}

}  // namespace app

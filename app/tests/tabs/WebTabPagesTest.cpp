// The tab container's web pages (the web tab base and the contents page) on the sample
// publication with fake web views: scripts only to a loaded page, the theme's colour rules,
// page files removed however a load ends, new windows, the contents page's links and text size,
// what the contents model gives the page (linked screens, item audio, the page in new colours),
// and the download prompt of its media.
#include "../support/PresentedFixture.h"
#include "../support/ReaderPagesFixture.h"

#include "container/ContainerAppSupport.h"
#include "contents/Contents.h"
#include "Downloads/DownloadManager.h"
#include "ios/AppLibraryIOS.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "tabs/ContentTabViewController.h"
#include "interfaces/TabPageDelegate.h"
#include "interfaces/PageLoading.h"
#include "common/media/AudioFileInfo.h"
#include "books/AudioInfo.h"
#include "ios/PopupHandlerResult.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/AlertController.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsItem.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <unicode/locid.h>

#include <filesystem>

namespace {

using common::String;
using platform::NavigationDecision;

/// A reading screen holding a contents page and recording the functions it is asked for.
class ContentsReader : public readerpages::ReferenceReader {
public:
    // Reads back what setContentsScreen stored, so a page the tab writes to the reading screen is
    // the one it gets on its next read.
    common::String getContentsScreen() const override { return page; }
    void setContentsScreen(const common::String& shown) override { page = shown; }
    // Joins name and parameter with a space, so that one string per call shows both: the function
    // about with x is kept as "about x".
    void rizezivorPageFunction(const common::String& name, const common::String& parameter) override {
        functions.push_back(name.toUtf8() + " " + parameter.toUtf8());
    }
    void displayContentsScreen() override { ++contentsShown; }
    common::String page{u"<html><head><style>body{}</style></head><body class=\"contents\">Home</body></html>"};
    std::vector<std::string> functions;
    // Counts the calls, so a test can tell a move to another screen (one more) from a link that
    // led nowhere (no change).
    int contentsShown = 0;
};

// Gives each test a fresh reader behind a fake container. The library's contents, the shared
// Contents, the container app flag and the stored font size live outside the fixture, so TearDown
// puts them back by hand.
class WebTabPagesTest : public readerpages::ReaderPagesFixture {
protected:
    void SetUp() override {
        ReaderPagesFixture::SetUp();
        // A skip in the base SetUp only returns from that method, so it has to be asked for here
        // before anything is built on the base.
        if (IsSkipped()) return;
        contentsReader = std::make_shared<ContentsReader>();
        container = std::make_shared<presentedtest::FakeTabContainer>();
        container->screen = contentsReader;
        // A size left in the store would make updateHtmlSize send a script where a test expects
        // none.
        defaults().remove(app::Constants::FontSizeKey);
    }
    void TearDown() override {
        // After a skip the library was not set up, so nothing in it may be touched.
        if (!IsSkipped()) {
            context()->getLibrary()->getContents().clear();
            // Dropped together with the model it was made from, so the next test does not meet
            // this test's screens.
            app::Contents::resetSharedInstance();
        }
        app::ContainerAppSupport::sharedInstance().setContainerApp(false);
        if (!IsSkipped()) defaults().remove(app::Constants::FontSizeKey);
        ReaderPagesFixture::TearDown();
    }
    // The delegate is set before the view loads, because loading the view already starts the first
    // page load with the reader's page. The tab returned has that one load still under way; a test
    // ends it with finishLoad or failLoad.
    std::shared_ptr<app::ContentTabViewController> makeTab() {
        auto tab = std::make_shared<app::ContentTabViewController>();
        tab->setTabPageDelegate(container);
        tab->loadViewIfNeeded();
        return tab;
    }
    // Gives null when the tab has no view or one that is not a fake, so callers assert before
    // using it.
    static platform::FakeWebView* viewOf(const app::TabBaseViewController& tab) {
        return dynamic_cast<platform::FakeWebView*>(tab.webView());
    }
    // Lists the page files now on disk. The folder is dereferenced unchecked, so a test must first
    // assert that there is one. With the error code a folder that cannot be opened gives an empty
    // list and does not throw.
    static std::vector<std::string> pageFiles() {
        std::vector<std::string> names;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(*app::pageFileFolder(), error)) {
            // Other files in the folder are left out, so the counts in the tests speak of page
            // files alone.
            if (app::isPageFileName(String::fromUtf8(entry.path().filename().string()))) {
                names.push_back(entry.path().filename().string());
            }
        }
        return names;
    }

    std::shared_ptr<ContentsReader> contentsReader;
    std::shared_ptr<presentedtest::FakeTabContainer> container;
};

TEST_F(WebTabPagesTest, ScriptsAndColourRulesReachOnlyALoadedPage) {
    auto tab = makeTab();
    platform::FakeWebView* view = viewOf(*tab);
    ASSERT_TRUE(view);
    // Making the tab is enough to start exactly one load.
    ASSERT_EQ(view->loads().size(), 1u);
    EXPECT_EQ(view->loads().front().content, contentsReader->page);
    EXPECT_EQ(tab->getTabType(), app::TabVCType::content);

    // A theme change before the page has loaded reloads nothing and sends nothing.
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    tab->playJavaScript(u"1");
    EXPECT_TRUE(view->scripts().empty());
    EXPECT_EQ(view->loads().size(), 1u);

    // The fake view ends a load only when told to, which lets the test look at the tab before and
    // after that moment.
    view->finishLoad();
    EXPECT_TRUE(tab->webPageLoaded);
    // After the load a theme change reloads the page, never as an empty one.
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    ASSERT_EQ(view->loads().size(), 2u);
    EXPECT_EQ(view->loads().back().content, contentsReader->page);
    view->finishLoad();
    EXPECT_FALSE(tab->isPageLoaded()) << "the tab interface answers false all the same";
    // Ending a load sends scripts of its own, so the colour script is counted from here and not
    // from zero.
    const std::size_t afterLoad = view->scripts().size();  // the copy lock of the page
    tab->updateHtmlColors();
    ASSERT_EQ(view->scripts().size(), afterLoad + 1);
    const String& rules = view->scripts().back();
    EXPECT_TRUE(rules.startsWith(u"(function changeColors(rules)"));
    // Each rule is a pair of a style name and its declarations; the check covers the name and the
    // start of the first declaration.
    EXPECT_TRUE(rules.contains(u"[\"body.single\",\"background-color: "));
    EXPECT_FALSE(rules.contains(u"[\"ui.")) << "interface styles make no rules";

    auto first = tab->getSelectedTextItems();
    auto second = tab->getSelectedTextItems();
    // Compares the pointers: every call here gives a new, empty object, so a caller cannot change
    // what the next one receives.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->size(), 0);
}

TEST_F(WebTabPagesTest, ThePageTakesTheContentsTextSizeOnceTheReaderChoseOne) {
    auto tab = makeTab();
    platform::FakeWebView* view = viewOf(*tab);
    view->finishLoad();
    const std::size_t before = view->scripts().size();
    tab->updateHtmlSize();
    EXPECT_EQ(view->scripts().size(), before) << "no size stored";
    // A text under the key counts as no size at all, the same as a missing key.
    defaults().set(app::Constants::FontSizeKey, String(u"large"));
    tab->updateHtmlSize();
    EXPECT_EQ(view->scripts().size(), before) << "a size that is not a number";
    // The number 31 only shows that a size was chosen. The script must carry what
    // getContentsFontSize answers, written as a whole number followed by px.
    defaults().set(app::Constants::FontSizeKey, platform::Value(int64_t{31}));
    tab->updateHtmlSize();
    ASSERT_EQ(view->scripts().size(), before + 1);
    EXPECT_TRUE(view->scripts().back().contains(
        String(u".style.fontSize = '") + String::number(static_cast<long long>(context()->getConfig().getContentsFontSize())) +
        u"px'"))
        << "the configuration's size, not the stored one";
}

// Every page file goes, whether its load finished, failed or was replaced by the next one; the
// first showing of the contents page loads twice.
TEST_F(WebTabPagesTest, PageFilesAreRemovedHoweverTheirLoadEnds) {
    app::ContainerAppSupport::sharedInstance().setContainerApp(true);
    // Asserted first because pageFiles() dereferences the folder.
    ASSERT_TRUE(app::pageFileFolder());
    auto tab = makeTab();
    platform::FakeWebView* view = viewOf(*tab);
    EXPECT_EQ(pageFiles().size(), 1u);
    // Appearing for the first time loads the page again: one file is written and the earlier one
    // removed, so the count stays at 1.
    tab->viewWillAppear(false);
    EXPECT_EQ(pageFiles().size(), 1u) << "the replaced load's file went";
    view->finishLoad();
    EXPECT_TRUE(pageFiles().empty());
    tab->loadContentHtml();
    // A failed load has to clean up just as a finished one does; otherwise its file would stay on
    // disk.
    view->failLoad(platform::LoadProblem::Failed);
    EXPECT_TRUE(pageFiles().empty());
    tab->loadContentHtml();
    // Ends the tab between the start of a load and its end, so neither finishLoad nor failLoad can
    // do the removal. The view pointer is not used after this.
    tab.reset();
    EXPECT_TRUE(pageFiles().empty()) << "a page gone with its load under way";
}

TEST_F(WebTabPagesTest, LinksOpenOutsideOnlyForWebMailAndTelephoneAndNothingElseLeaves) {
    auto tab = makeTab();
    platform::FakeWebView* view = viewOf(*tab);
    // The location the tab itself loaded is the one navigation let through in this test; each case
    // below is cancelled in the page, whether or not it opens outside.
    EXPECT_EQ(view->navigate(scripted(view->loads().front().location)), NavigationDecision::Allow) << "its own load";
    view->finishLoad();
    struct Case {
        platform::NavigationRequest request;
        // Tells whether the address is handed to the opener; the decision for the page is Cancel
        // either way.
        bool opensOutside;
    };
    // The scheme alone does not decide. The https address of type Other is launched once, while
    // the https address of a submitted form is cancelled and launches nothing.
    const Case cases[] = {
        {tap(u"https://example.org/a"), true},
        {tap(u"mailto:someone@example.org"), true},
        {tap(u"tel:+123"), true},
        {tap(u"file:///etc/passwd"), false},
        {tap(u"javascript:alert(1)"), false},
        {tap(u"other-app:run"), false},
        {platform::NavigationRequest{u"https://example.org/new", false, false, platform::NavigationType::Other}, true},
        {platform::NavigationRequest{u"file:///etc/passwd", false, false, platform::NavigationType::Other}, false},
        {scripted(u"https://example.org/elsewhere", platform::NavigationType::FormSubmitted), false},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the count of 0 or 1 belongs to this address only.
        opener.launched.clear();
        EXPECT_EQ(view->navigate(c.request), NavigationDecision::Cancel) << c.request.url.toUtf8();
        EXPECT_EQ(opener.launched.size(), c.opensOutside ? 1u : 0u) << c.request.url.toUtf8();
    }
}

TEST_F(WebTabPagesTest, ContentsLinksReachTheReadingScreenOrEndSilently) {
    auto tab = makeTab();
    platform::FakeWebView* view = viewOf(*tab);
    view->finishLoad();
    const std::size_t loads = view->loads().size();
    // The third argument names the function and the first is its parameter, hence "about x" in the
    // record.
    tab->handleContentsLink(ios::PopupHandlerResult(u"x", app::Constants::OtherAnnotation, u"about"));
    EXPECT_EQ(contentsReader->functions, (std::vector<std::string>{"about x"}));
    // The sample has no contents: a move to a screen gives an empty page, which changes nothing.
    tab->handleContentsLink(ios::PopupHandlerResult(String(u"S2"), app::Constants::ScreenAnnotation));
    EXPECT_EQ(view->loads().size(), loads);
    // This text is no item position and the sample has no items, so the link must simply come to
    // nothing.
    tab->handleContentsLink(ios::PopupHandlerResult(String(u"x1"), app::Constants::AudioClipAnnotation));
    tab->handleContentsLink(ios::PopupHandlerResult(String(u""), app::Constants::VerseOfDayAnnotation));
    EXPECT_TRUE(contentsReader->references.empty()) << "no verse of the day shown yet";
    auto reference = std::make_shared<rizezivor::Reference>(String(u"C01"), String(u"RUT"), 2);
    tab->handleContentsLink(ios::PopupHandlerResult(reference, app::Constants::ReferenceAnnotation));
    // A size of 1 also shows that the verse of the day link above added no reference.
    ASSERT_EQ(contentsReader->references.size(), 1u);
    EXPECT_EQ(contentsReader->references.front().getChapterNumber(), 2);
}

TEST_F(WebTabPagesTest, TheContentsModelGivesTheLinkedScreensPageTheItemsAudioAndThePageInNewColours) {
    // Builds two screens by hand: home with the single item clip, which has audio, and Second with
    // second-item, which has a title. The links below are read against this model.
    auto& menu = context()->getLibrary()->getContents();
    auto home = menu.getScreens().add(u"home");
    auto clip = menu.getItems().add(u"clip");
    clip->setAudio(std::make_shared<common::Translations>());
    clip->getAudio()->add(common::Translations::DEFAULT(), u"welcome.mp3");
    home->getItems().add(clip);
    auto secondItem = menu.getItems().add(u"second-item");
    // Id and title are the same text, so finding it in the page proves that the item was written.
    secondItem->getTitle().add(common::Translations::DEFAULT(), u"second-item");
    menu.getScreens().add(u"Second")->getItems().add(secondItem);
    // The shared Contents is dropped after the model is filled, so that the next sharedInstance()
    // starts from the new screens.
    app::Contents::resetSharedInstance();
    auto contents = app::Contents::sharedInstance();
    // Must come before makeTab(), which loads whatever page the reader holds at that time.
    contentsReader->page = contents->getFirstScreen();
    ASSERT_FALSE(contentsReader->page.isEmpty());
    auto tab = makeTab();
    platform::FakeWebView* view = viewOf(*tab);
    view->finishLoad();

    // An audio link carries the item's position on the screen shown.
    tab->handleContentsLink(ios::PopupHandlerResult(String(u"0"), app::Constants::AudioClipAnnotation));
    // Home has one item, at position 0. Position 1 is past its end and plays nothing, so one call
    // is recorded for the two links.
    tab->handleContentsLink(ios::PopupHandlerResult(String(u"1"), app::Constants::AudioClipAnnotation));
    EXPECT_EQ(contentsReader->audio.calls, (std::vector<std::string>{"playAssetAudio welcome.mp3"}));

    const std::size_t loads = view->loads().size();
    // The screen was added as "Second" and is found by "second": the case of the letters in a link
    // does not matter.
    tab->handleContentsLink(ios::PopupHandlerResult(String(u"second"), app::Constants::ScreenAnnotation));
    ASSERT_EQ(view->loads().size(), loads + 1);
    // Kept as a copy, because the list of loads grows with the steps below.
    const String second = view->loads().back().content;
    EXPECT_NE(second.toUtf8().find("second-item"), std::string::npos) << second.toUtf8();
    EXPECT_EQ(contentsReader->contentsShown, 1) << "the reading screen shows the new screen's title";
    tab->updateContentScreen();
    EXPECT_EQ(view->loads().back().content, second) << "a rebuild shows the screen moved to, not the one before";
    view->finishLoad();
    tab->handleContentsLink(ios::PopupHandlerResult(String(u"nowhere"), app::Constants::ScreenAnnotation));
    // The two loads are the move to the second screen and the rebuild; the missing screen adds
    // none.
    EXPECT_EQ(view->loads().size(), loads + 2) << "a link to a missing screen keeps the page";
    EXPECT_EQ(contentsReader->contentsShown, 1);

    // A theme change writes the screen shown again, not the reading screen's older page.
    view->finishLoad();
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    ASSERT_EQ(view->loads().size(), loads + 3);
    EXPECT_EQ(view->loads().back().content, second);
}

TEST_F(WebTabPagesTest, TheDownloadPromptShowsTheSizeAndStartsNothingWhenDeclined) {
    // A size of zero gives no text, so the prompt has no "0 KB" to show.
    EXPECT_EQ(app::ContentTabViewController::downloadSizeText(0), u"");
    EXPECT_EQ(app::ContentTabViewController::downloadSizeText(987), u"987 KB");
    // The default locale belongs to the whole process and would change number formats in later
    // tests. The checks in the loop do not return early, so the restore after it is reached.
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // The same number takes the thousands mark of the locale: a comma in en_US, a point in de_DE.
    for (const auto& [locale, expected] : {std::pair{"en_US", u"1,234 KB"}, std::pair{"de_DE", u"1.234 KB"}}) {
        icu::Locale::setDefault(icu::Locale(locale), status);
        EXPECT_EQ(app::ContentTabViewController::downloadSizeText(1234), String(expected)) << locale;
    }
    icu::Locale::setDefault(saved, status);

    auto tab = makeTab();
    auto audio = std::make_shared<common::AudioFileInfo>();
    // The size is set in bytes and shown in KB: 2048 * 1024 bytes are 2048 KB.
    audio->setAudioFileSize(2048 * 1024);
    auto info = std::make_shared<app::AudioInfo>(audio);
    tab->showDownloadAlert(nullptr, u"source", u"out", info, nullptr, nullptr, app::MediaShareTypes::audio);
    auto ask = std::dynamic_pointer_cast<platform::AlertController>(tab->presentedScreen());
    ASSERT_TRUE(ask);
    // Only the end is compared, since the mark after the 2 depends on the locale the test runs in.
    EXPECT_TRUE(ask->message.endsWith(u"048 KB"));
    ASSERT_EQ(ask->actions.size(), 2u);
    // The cancel action is first, which is why choose(0) below declines.
    EXPECT_EQ(ask->actions[0].style, platform::AlertController::ActionStyle::Cancel);
    // The download manager is shared, so its mode is compared with what it was before and not with
    // a fixed value.
    const String modeBefore = app::DownloadManager::sharedInstance().getDownloadModeOption_test(false);
    ask->choose(0);
    EXPECT_FALSE(tab->presentedScreen());
    EXPECT_EQ(app::DownloadManager::sharedInstance().getDownloadModeOption_test(false), modeBefore)
        << "declining stores nothing";
}

}  // namespace

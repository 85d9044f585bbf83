/*
 * Checks what a publication context answers when asked for pages, chapters, the current book, the
 * layout, special characters, the idle timer, the app name and plain preferences. Tests on
 * PageAnswersTest load the sample publication first, take books from one of its collections and
 * hand both back to the context. Tests on PrefsFixture start from a context over an empty path and
 * supply rows, settings or stored values themselves, so they also run where the sample is absent.
 * The shared idle timer and the bundle values are process-wide, so a test that replaces them has
 * to put them back before it ends.
 */
#include "PrefsTestSupport.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "ApplicationCommon/BundleInfo.h"
#include "ApplicationCommon/System/IdleTimer.h"
#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "common/config/InputButtonRow.h"
#include "common/config/InputButtonRows.h"
#include "common/settings/UserPreferenceSetting.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"

#include <vector>

namespace {

using prefstest::PrefsFixture;

class PageAnswersTest : public PrefsFixture {
protected:
    // GTEST_SKIP returns from here, so without the sample both members stay null and the test body
    // is not run. TearDown still runs then, and resetting null pointers does nothing.
    void SetUp() override {
        PrefsFixture::SetUp();
        const auto sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
        context = contextOver(sample);
        context->loadLibrary();
        bc = context->getBookManager().getBookCollectionById_id(u"C01");
        // Falls back to the first collection when none has the id C01; front() relies on the
        // library having at least one.
        if (!bc) bc = context->getBookManager().getBookCollections().front();
    }
    void TearDown() override {
        // The collection and the context are let go before the base fixture puts the shared state
        // back, so neither is still held by the test at that point.
        bc.reset();
        context.reset();
        PrefsFixture::TearDown();
    }

    // Finds a book of the collection by id. ADD_FAILURE records the miss but does not stop the
    // test, so null can come back and callers have to assert the result before using it.
    std::shared_ptr<app::Book> book(const char16_t* id) {
        auto found = bc->getBookById(id);
        if (!found) ADD_FAILURE() << "the sample has no book " << common::String(id).toUtf8();
        return found;
    }

    std::shared_ptr<app::Vedodurod> context;
    std::shared_ptr<app::BookCollection> bc;
};

TEST_F(PageAnswersTest, PagesComeForIntroductionsAndChaptersOnly) {
    const auto sirach = book(u"SIR");
    const auto genesis = book(u"GEN");
    ASSERT_TRUE(sirach && genesis);
    const common::String id = bc->getBCId();
    ASSERT_TRUE(sirach->getLibBook());

    // Chapter number 0 asks for the introduction. Sirach has one and Genesis does not, which the
    // first row of the table below relies on.
    const std::string introduction = context->getHtml_book_chapterNumber(id, sirach, 0).toUtf8();
    EXPECT_NE(introduction.find("<html"), std::string::npos) << introduction.substr(0, 200);
    const std::string chapter = context->getHtml_book_chapterNumber(id, genesis, 1).toUtf8();
    EXPECT_NE(chapter.find("<html"), std::string::npos) << chapter.substr(0, 200);
    EXPECT_NE(chapter, introduction);

    struct Case {
        const char* what;
        common::String bcId;
        std::shared_ptr<app::Book> book;
        int chapter;
    };
    // Chapter 1 of Genesis gave a page above, so in the last two rows the empty answer comes from
    // the one argument that was changed, the collection id or the book.
    const Case empty[] = {
        {"introduction of a book without one", id, genesis, 0},
        {"a negative chapter", id, genesis, -1},
        {"a chapter the book does not have", id, genesis, 9999},
        {"an unknown collection", u"no-such-collection", genesis, 1},
        {"no book", id, nullptr, 1},
    };
    for (const Case& c : empty) {
        SCOPED_TRACE(c.what);
        const common::String page = context->getHtml_book_chapterNumber(c.bcId, c.book, c.chapter);
        EXPECT_TRUE(page.isEmpty());
        EXPECT_FALSE(page.isNull()) << "the empty text, not none";
    }
}

TEST_F(PageAnswersTest, TheChapterToDisplayNeverAddsChaptersToOrdinaryBooks) {
    const auto sirach = book(u"SIR");
    const auto genesis = book(u"GEN");
    ASSERT_TRUE(sirach && genesis);
    // Number 0 is answered only where an introduction exists: a chapter for Sirach, null for
    // Genesis.
    EXPECT_NE(context->getChapterToDisplay_bc_book_chapterNumber(bc, sirach, 0), nullptr);
    EXPECT_EQ(context->getChapterToDisplay_bc_book_chapterNumber(bc, genesis, 0), nullptr);

    const auto third = context->getChapterToDisplay_bc_book_chapterNumber(bc, genesis, 3);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->getChapterNumber(), 3);

    // Both figures are taken before the stray request, so a chapter created by it would show up in
    // one of them. With 50 as the last number, the request is for chapter 57.
    const int last = genesis->getLastChapterNumber();
    const int count = genesis->numberOfChapters();
    EXPECT_EQ(context->getChapterToDisplay_bc_book_chapterNumber(bc, genesis, last + 7), nullptr);
    EXPECT_EQ(genesis->getLastChapterNumber(), last) << "a stray number widens nothing";
    EXPECT_EQ(genesis->numberOfChapters(), count);
    EXPECT_EQ(context->getChapterToDisplay_bc_book_chapterNumber(bc, genesis, -2), nullptr);
    EXPECT_EQ(context->getChapterToDisplay_bc_book_chapterNumber(nullptr, genesis, 1), nullptr);
    EXPECT_EQ(context->getChapterToDisplay_bc_book_chapterNumber(bc, nullptr, 1), nullptr);
}

TEST_F(PageAnswersTest, BooksWhoseChaptersArriveLaterGetTheChapterMade) {
    const auto exodus = book(u"EXO");
    ASSERT_TRUE(exodus);
    // The page is requested while the book still has its own file name; a page that is not empty
    // shows that the chapter could be read before the name is changed.
    ASSERT_FALSE(context->getHtml_book_chapterNumber(bc->getBCId(), exodus, 1).isEmpty());
    // A book of an added Bible: its chapters come from the network one by one.
    exodus->getLibBook()->setFilename(u"EXO.yvr");
    // Only the file name was changed, so it is the name that makes the book count as one added by
    // the user.
    ASSERT_TRUE(exodus->isFromUserAddedYouVersion());
    // Three past the end, so the wanted chapter cannot exist yet and does not directly follow the
    // last one. An ordinary book answers null to such a number.
    const int wanted = exodus->getLastChapterNumber() + 3;
    const auto chapter = context->getChapterToDisplay_bc_book_chapterNumber(bc, exodus, wanted);
    ASSERT_NE(chapter, nullptr);
    EXPECT_EQ(chapter->getChapterNumber(), wanted);
}

TEST_F(PageAnswersTest, SwitchingTheCurrentBook) {
    const auto genesis = book(u"GEN");
    const auto exodus = book(u"EXO");
    ASSERT_TRUE(genesis && exodus);
    // Kept for comparison, because a refused switch has to leave the very same book current,
    // whichever that is after loading.
    const auto before = bc->getCurrentBook();

    context->updateCurrentBook_bcId_book(u"no-such-collection", exodus);
    EXPECT_EQ(bc->getCurrentBook(), before) << "an unknown id changes nothing";
    context->updateCurrentBook_bcId_book(bc->getBCId(), nullptr);
    EXPECT_EQ(bc->getCurrentBook(), before) << "no book changes nothing";

    context->updateCurrentBook_bcId_book(bc->getBCId(), genesis);
    EXPECT_EQ(bc->getCurrentBook(), genesis);
    // The current book is held twice, by the collection and by the library underneath, and one
    // call has to move both.
    EXPECT_EQ(context->getLibrary()->getCurrentBook(), genesis->getLibBook());
    EXPECT_TRUE(genesis->getLibBook()->isLoaded());

    context->updateCurrentBook_bcId_book(bc->getBCId(), exodus);
    EXPECT_EQ(bc->getCurrentBook(), exodus);
    EXPECT_EQ(context->getLibrary()->getCurrentBook(), exodus->getLibBook());
    // Genesis was loaded a moment ago, so this shows that leaving a book drops its text.
    EXPECT_FALSE(genesis->getLibBook()->isLoaded()) << "the previous book's text is read again later";
}

TEST_F(PageAnswersTest, TwoPanesOnlyForTheExactLayoutText) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"two", true}, {u"single", false}, {u"verse-by-verse", false}, {u"Two", false}, {u"", false},
    };
    for (const auto& [layout, two] : cases) {
        SCOPED_TRACE(common::String(layout).toUtf8());
        // The same context serves all rows while the stored value changes beneath it, so the
        // answer has to be read from the store at each call. The comparison is case-sensitive:
        // "Two" does not count.
        defaults.store.set(u"lastLayout", platform::Value(layout));
        EXPECT_EQ(context->isTwoPaneView(), two);
    }
}

TEST_F(PageAnswersTest, TheAboutPageCarriesThePublicationsAboutText) {
    const std::string about = context->getAboutHtml().toUtf8();
    EXPECT_NE(about.find("<html"), std::string::npos) << about.substr(0, 200);
    // This context never had loadLibrary called, and the answer is then empty text, not an error.
    auto unloaded = contextOver({});
    EXPECT_TRUE(unloaded->getAboutHtml().isEmpty()) << "no page writer yet";
}

TEST_F(PrefsFixture, SpecialCharactersComeRowByRowWithCodesTurnedIntoCharacters) {
    auto context = contextOver({});
    auto& rows = context->getConfig().getInputButtonLines();
    // The part after the bar is what the button yields: U+0042 becomes B. Without a bar the whole
    // text is used, so "c" stays c, and a bar with nothing after it yields empty text.
    auto first = rows.addRow();
    first->addButton(u"a|\\u0101");
    first->addButton(u"b|U+0042");
    first->addButton(u"c");
    first->addButton(u"x|");
    auto second = rows.addRow();
    // The doubled backslashes keep the codes as plain text in the literal, so the decoding happens
    // in the code under test. Two codes in one button become a single text of two characters.
    second->addButton(u"\\u05D0\\u05B8");
    // A row without buttons still gives an entry, so row positions in the answer match the
    // configured rows.
    rows.addRow();

    const auto characters = context->getSpecialCharacters();
    ASSERT_EQ(characters.size(), 3u);
    EXPECT_EQ(characters[0], (std::vector<common::String>{u"\u0101", u"B", u"c", u""}));
    EXPECT_EQ(characters[1], (std::vector<common::String>{u"\u05D0\u05B8"}));
    EXPECT_TRUE(characters[2].empty());
}

// Records the calls in order, which lets a test tell "never called" from "called with false".
// Reading the state gives the last value set, or false before the first call.
class FakeIdleTimer : public app::IdleTimer {
public:
    void setIdleTimerDisabled(bool disabled) override { calls.push_back(disabled); }
    bool isIdleTimerDisabled() const override { return !calls.empty() && calls.back(); }
    std::vector<bool> calls;
};

TEST_F(PrefsFixture, TheKeepScreenOnSettingDrivesTheIdleTimer) {
    FakeIdleTimer timer;
    // The shared timer now points at a local variable, so it has to be cleared before this
    // function returns. The checks up to that point are of the EXPECT kind, which do not leave
    // early.
    app::IdleTimer::setShared(&timer);
    auto context = contextOver({});
    context->setIdleTimerOnOff();
    EXPECT_TRUE(timer.calls.empty()) << "a publication without the setting leaves the timer alone";

    common::UserPreferenceSetting preference;
    preference.setKey(u"keep-screen-on");
    preference.setType(common::UserPreferenceSettingType::CHECKBOX);
    preference.setTitle(u"Keep");
    preference.setDefaultValue(u"false");
    // The stored text differs from the default "false", so the first recorded call being true
    // shows that the stored value wins. Switching the setting off then gives the second call,
    // false.
    defaults.store.set(u"keep-screen-on", platform::Value(u"true"));
    auto setting = app::RizezivorSetting::init_setting(preference, context);
    context->getUserPreferenceSettings().addSetting(setting);
    context->setIdleTimerOnOff();
    setting->setBooleanValue(false);
    context->setIdleTimerOnOff();
    app::IdleTimer::setShared(nullptr);
    EXPECT_EQ(timer.calls, (std::vector<bool>{true, false}));
}

TEST_F(PrefsFixture, TheDesktopIdleTimerWorksWithoutARunningApplication) {
    auto& desktop = app::IdleTimer::shared();
    desktop.setIdleTimerDisabled(true);
    EXPECT_TRUE(desktop.isIdleTimerDisabled());
    // The timer comes from a shared accessor, so the test ends with it enabled again.
    desktop.setIdleTimerDisabled(false);
    EXPECT_FALSE(desktop.isIdleTimerDisabled());
}

TEST_F(PrefsFixture, DeviceAnswersAndPlainPreferences) {
    auto context = contextOver({});
    EXPECT_TRUE(context->getOrientationLock().isEmpty());
    context->setOrientationLock(u"portrait");
    EXPECT_EQ(context->getOrientationLock(), common::String(u"portrait"));
    // The first context still holds "portrait" here, so the lock belongs to the context object and
    // not to the store.
    EXPECT_TRUE(contextOver({})->getOrientationLock().isEmpty()) << "not kept across contexts";

    EXPECT_FALSE(context->getPreference_forKey(u"some-key"));
    context->setPreference_forKey(platform::Value(7), u"some-key");
    const auto stored = context->getPreference_forKey(u"some-key");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->integer(), 7) << "kinds are kept";
    // Reading the store directly shows that the key is written exactly as given, without a prefix.
    EXPECT_EQ(defaults.store.getInteger(u"some-key"), 7);

    // The values are saved here and put back in the last line. The checks between are all EXPECT,
    // so a failed one does not skip the restoring.
    const auto savedInfo = app::BundleInfo::values();
    app::BundleInfo::setValues({});
    EXPECT_TRUE(app::Vedodurod::getAppName().isEmpty());
    app::BundleInfo::setValues({{u"CFBundleDisplayName", platform::Value(u"Reader")}});
    EXPECT_EQ(app::Vedodurod::getAppName(), common::String(u"Reader"));
    // A value that is not text gives an empty name; the number is not turned into "3".
    app::BundleInfo::setValues({{u"CFBundleDisplayName", platform::Value(3)}});
    EXPECT_TRUE(app::Vedodurod::getAppName().isEmpty());
    app::BundleInfo::setValues(savedInfo);
}

}  // namespace

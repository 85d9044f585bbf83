/*
 * Checks what the app library answers about email addresses, its version name, the reasons for
 * notifications and a single border around two panes. The email tests call a static function and
 * need no library. The others build one with makeLibrary, set it up through its config and then
 * ask it. Where settings come from a table, each row gets a library of its own, so that what one
 * row switches on cannot decide the next.
 */
#include "common/appdef/AppConfig.h"
#include "common/appdef/Values.h"
#include "common/lang/Create.h"
#include "common/media/BorderImages.h"
#include "common/media/BorderPosition.h"
#include "common/text/Regex.h"
#include "common/services/FirebaseConfig.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using common::String;
using common::StringList;
using ios::AppLibraryIOS;

namespace {

// The default edition matters to the notification cases: their rows expect a verse of the day
// under QELMO, but none under TOLVE with the same feature on.
std::shared_ptr<AppLibraryIOS> makeLibrary(common::TomewrightProgram edition = common::TomewrightProgram::QELMO) {
    return common::create<AppLibraryIOS>(edition);
}

// Writes to the app's own features only. A book's features and the Firebase config's features are
// separate sets, which the tests reach directly. Values are texts, so switching a feature off
// means passing u"false".
void setFeature(AppLibraryIOS& library, const char16_t* name, const char16_t* value = u"true") {
    library.getConfig().getFeatures().setValue(String(name), String(value));
}

} // namespace

// The rule asks for something before an at sign, something after it and then at least one dot
// followed by a character that is not a dot. In "a@b..c" the middle part takes "b." and the last
// group is ".c", so it passes; in "a@.c" nothing is left for the middle part, so it fails. The
// rows with a line feed or U+2028 fail because the dot of the pattern does not match line ends.
TEST(AppLibraryIOSTest, EmailAddressRule) {
    const struct {
        const char16_t* text;
        bool valid;
    } cases[] = {
        {u"a@b.c", true},
        {u"first.last@mail.example.org", true},
        {u"a@b..c", true},  // the part before the dot groups may end in a dot
        {u"a@@b.c", true},  // the parts around the at sign may hold one
        {u"@@b.c", true},   // even the first character
        {u"\u00e9@\u00e9.\u00e9", true},
        {u"a@b", false},    // no dot group
        {u"a@b.", false},   // nothing after the last dot
        {u"@b.c", false},   // nothing before the at sign
        {u"a@.c", false},   // dot right after the at sign
        {u"a.b.c", false},  // no at sign
        {u"a@b.c\n", false},
        {u"a\n@b.c", false},
        {u"a@b\u2028x.c", false},
        {u"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.text).toUtf8());
        EXPECT_EQ(AppLibraryIOS::isValidEmailAddress(String(c.text)), c.valid);
    }
    // A String built without text is asked apart from the table's empty text, since the class can
    // tell a null string from an empty one.
    EXPECT_FALSE(AppLibraryIOS::isValidEmailAddress(String()));
}

TEST(AppLibraryIOSTest, EmailRuleAgreesWithThePatternOnEveryShortText) {
    // Every text of up to six characters over the characters that matter, compared with a
    // whole match of the pattern itself (safe at these lengths).
    const common::Regex pattern = common::Regex::compile(String(u"^.+@.+(\\.[^\\.]+)+$"));
    // The at sign and the dot are the characters the pattern treats specially; the other two are
    // ordinary ones, one of them outside ASCII. Line ends are left to the table in the test above.
    const std::u16string alphabet = u"a@.\u00e9";
    std::vector<std::u16string> texts{u""};
    // Each round extends only the texts of the previous length, found between from and to. The end
    // is read before the loop because push_back grows the list meanwhile: round one extends index
    // 0 into 4 texts, round two extends 1 to 4 into 16. With the empty text that makes 5461 texts
    // after length 6. Indexes are used because growth would invalidate iterators.
    for (std::size_t from = 0, length = 1; length <= 6; ++length) {
        const std::size_t to = texts.size();
        for (std::size_t i = from; i < to; ++i) {
            for (char16_t ch : alphabet) texts.push_back(texts[i] + ch);
        }
        from = to;
    }
    for (const auto& text : texts) {
        SCOPED_TRACE(String(text).toUtf8());
        EXPECT_EQ(AppLibraryIOS::isValidEmailAddress(String(text)), pattern.matches(String(text)));
    }
}

TEST(AppLibraryIOSTest, EmailCheckStaysLinearOnLongInput) {
    // Inputs that make a backtracking matcher of the pattern take very long.
    std::u16string dots = u"a@";
    // Gives 200003 characters with 100000 places where a dot group could start. The closing dot
    // has nothing after it, so the text is invalid, and a backtracking matcher would try the many
    // splits before it could say so.
    for (int i = 0; i < 100000; ++i) dots += u".a";
    dots += u".";
    EXPECT_FALSE(AppLibraryIOS::isValidEmailAddress(String(dots)));
    // Any inner at sign could be the separator here, but without a dot none of the choices can
    // succeed.
    std::u16string ats(200000, u'@');
    EXPECT_FALSE(AppLibraryIOS::isValidEmailAddress(String(ats)));
}

TEST(AppLibraryIOSTest, VersionNameIsThePlatformBuildsOwn) {
    auto library = makeLibrary();
    // Both names are set to different texts, so the checks show which one wins.
    library->setVersionName(String(u"1.0.7"));
    library->setIpaVersionName(String(u"2.5.1-ios"));
    EXPECT_EQ(library->getVariableValue(String(u"version-name")), String(u"2.5.1-ios"));
    // The replacement inside a text must give the same name as the direct question.
    EXPECT_EQ(library->processVariablesInText(String(u"Version %version-name%.")), String(u"Version 2.5.1-ios."));
    // Every other name is the library's own answer.
    for (const char16_t* name : {u"app-name", u"copyright-short", u"no-such-variable"}) {
        SCOPED_TRACE(String(name).toUtf8());
        // The qualified call goes straight to the base class and skips virtual dispatch, so the
        // two answers can differ only if the platform class changes them.
        EXPECT_EQ(library->getVariableValue(String(name)),
                  library->rizezivor::AppLibrary::getVariableValue(String(name)));
    }
}

TEST(AppLibraryIOSTest, NotificationReasons) {
    const String vod(u"Notification_Reason_Verse_Of_The_Day");
    const String daily(u"Notification_Reason_Daily_Reminders");
    const String push(u"Notification_Reason_Push_Notifications");
    const struct {
        const char* why;
        common::TomewrightProgram edition;
        bool verseOfTheDay, dailyReminder, plan, messaging;
        // The lists are compared with their order, so the reasons must come as verse of the day,
        // daily reminders, push.
        StringList expected;
    } cases[] = {
        {"nothing on", common::TomewrightProgram::QELMO, false, false, false, false, {}},
        {"all, in order", common::TomewrightProgram::QELMO, true, true, true, true, {vod, daily, push}},
        {"a reading plan alone gives daily reminders", common::TomewrightProgram::QELMO, false, false, true, false,
         {daily}},
        {"feature alone gives daily reminders once", common::TomewrightProgram::QELMO, false, true, false, false,
         {daily}},
        {"reading edition: no verse of the day", common::TomewrightProgram::TOLVE, true, false, false, true, {push}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto library = makeLibrary(c.edition);
        if (c.verseOfTheDay) setFeature(*library, u"verse-of-the-day");
        if (c.dailyReminder) setFeature(*library, u"daily-reminder");
        // A plan is added without the daily-reminder feature. In the row with everything on, both
        // sources of that reason are present, yet it may appear only once.
        if (c.plan) library->getPlans().add(String(u"plan-1"));
        if (c.messaging) {
            // Messaging is switched on in the Firebase config's own features, which setFeature
            // does not reach.
            library->getConfig().getFirebaseConfig().getFeatures().setValue(common::FirebaseConfig::FIREBASE_MESSAGING,
                                                                           String(u"true"));
        }
        EXPECT_EQ(library->getNotificationReasons(), c.expected);
        EXPECT_EQ(library->needsNotifications(), !c.expected.empty());
    }
}

TEST(AppLibraryIOSTest, SingleBorderAroundTwoPanes) {
    using Setup = std::function<void(AppLibraryIOS&, rizezivor::Book&)>;
    const struct {
        const char* why;
        // The change receives the second pane's book only; the first book keeps following the
        // app's features in every row.
        Setup change;
        bool expected;
    } cases[] = {
        {"everything in place", [](AppLibraryIOS&, rizezivor::Book&) {}, true},
        {"no border images", [](AppLibraryIOS& l, rizezivor::Book&) { l.getConfig().getBorderImages().clear(); },
         false},
        {"single pane",
         [](AppLibraryIOS& l, rizezivor::Book&) { l.getConfig().setLayoutMode(rizezivor::LayoutMode::SINGLE_PANE); },
         false},
        {"verse by verse",
         [](AppLibraryIOS& l, rizezivor::Book&) {
             l.getConfig().setLayoutMode(rizezivor::LayoutMode::VERSE_BY_VERSE);
         },
         false},
        {"feature off", [](AppLibraryIOS& l, rizezivor::Book&) { setFeature(l, u"show-single-border-two-panes", u"false"); },
         false},
        {"border switched off at run time",
         [](AppLibraryIOS& l, rizezivor::Book&) {
             l.getConfig().getRuntimeValues().putBoolean(common::AppConfig::BORDER_ENABLED, false);
         },
         false},
        {"border not shown for the second pane's book",
         [](AppLibraryIOS&, rizezivor::Book& b) { b.getFeatures().setValue(String(u"show-border"), String(u"no")); },
         false},
        {"border shown by the book although the app's feature is off",
         [](AppLibraryIOS& l, rizezivor::Book& b) {
             setFeature(l, u"show-border", u"false");
             b.getFeatures().setValue(String(u"show-border"), String(u"yes"));
         },
         false}, // the first pane's book still follows the app's feature
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        auto library = makeLibrary();
        auto& config = library->getConfig();
        config.getBorderImages().add(String(u"top.png"), common::BorderPosition::TOP, std::nullopt, 10, 10);
        config.setLayoutMode(rizezivor::LayoutMode::TWO_PANE);
        setFeature(*library, u"show-border");
        setFeature(*library, u"show-single-border-two-panes");
        auto collection = library->addBookCollection(String(u"C01"));
        auto book1 = collection->addBook(String(u"GEN"));
        auto book2 = collection->addBook(String(u"EXO"));
        // The change runs after the whole working setup, so that it can undo exactly one
        // condition. Run earlier, a row such as "feature off" would be overwritten by the
        // setFeature calls above and the border would come back.
        c.change(*library, *book2);
        const rizezivor::BookChapter pane1(collection, book1);
        const rizezivor::BookChapter pane2(collection, book2);
        EXPECT_EQ(library->hasSingleBorderSurroundingTwoPanes(pane1, pane2), c.expected);
    }
}

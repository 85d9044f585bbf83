// The screens of adding a Bible without a window, against the platform stand-in: the language
// picker's two lists and their filter, the Bible picker of a chosen language, the loading
// screen's way back to the page-layout screen, and failures in the alert that stays on the
// window when the screen that met them leaves.
#include "PickerFixture.h"

#include "layouts/LayoutDelegate.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/NavigationController.h"
#include "youversionscreens/YVBibleViewController.h"
#include "youversionscreens/YVLanguageViewController.h"
#include "youversionscreens/YVLoadBibleViewController.h"

#include <unicode/locid.h>

namespace {

using app::YVBibleViewController;
using app::YVLanguageViewController;
using app::YVLoadBibleViewController;
using common::String;
using nlohmann::json;

/// Stands for the page-layout screen: counts its rebuilds.
class LayoutStandIn : public platform::Screen, public app::LayoutDelegate {
public:
    void showMoreInfo_link(std::int32_t) override {}
    void refreshContent() override { ++refreshed; }
    void disableBackButton() override {}
    int refreshed = 0;
};

class YVPickersTest : public pickertest::PickerFixture {
protected:
    void SetUp() override {
        PickerFixture::SetUp();
        mLocale = icu::Locale::getDefault();
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en", "US"), status);
        layout = std::make_shared<LayoutStandIn>();
        stack = platform::NavigationController::create(layout);
    }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mLocale, status);
        PickerFixture::TearDown();
    }
    template <typename Screen>
    std::shared_ptr<Screen> top() const {
        return std::dynamic_pointer_cast<Screen>(stack->topViewController());
    }
    static std::vector<std::string> ownNames(const YVLanguageViewController& picker, int segment) {
        std::vector<std::string> names;
        if (const auto& list = picker.visibleLanguages(segment)) {
            for (const auto& language : list->getItems()) names.push_back(YVLanguageViewController::rowTexts(language).first.toUtf8());
        }
        return names;
    }
    std::shared_ptr<YVLanguageViewController> openLanguages() {
        auto picker = std::make_shared<YVLanguageViewController>();
        stack->pushViewController(picker, false);
        return picker;
    }

    std::shared_ptr<LayoutStandIn> layout;
    std::shared_ptr<platform::NavigationController> stack;

private:
    icu::Locale mLocale;
};

TEST_F(YVPickersTest, LanguagesAreFilteredByEitherNameInBothLists) {
    sStandIn->script(platform());
    auto picker = openLanguages();
    EXPECT_TRUE(picker->activityIndicatorAnimating());
    ASSERT_TRUE(runUntil([&] { return !picker->activityIndicatorAnimating(); }));
    EXPECT_EQ(ownNames(*picker, YVLanguageViewController::Suggested),
              (std::vector<std::string>{"English", "español", "français"}));
    EXPECT_EQ(ownNames(*picker, YVLanguageViewController::All),
              (std::vector<std::string>{"Deutsch", "English", "français", "Türkçe"}));
    json log = sStandIn->log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NE(std::find(log[0]["query"].begin(), log[0]["query"].end(), json::array({"country", "US"})),
              log[0]["query"].end())
        << log[0]["query"].dump();
    EXPECT_EQ(log[0]["headers"]["x-yvp-app-key"], "pub-key");

    struct Case {
        const char16_t* query;
        std::vector<std::string> suggested;
        std::vector<std::string> all;
    };
    const Case cases[] = {
        {u"FR", {"français"}, {"français"}},       // own name, case ignored
        {u"span", {"español"}, {}},                 // the English name
        {u"Ç", {"français"}, {"français", "Türkçe"}},  // the cedilla counts, the case does not
        {u"zz", {}, {}},
        {u"", {"English", "español", "français"}, {"Deutsch", "English", "français", "Türkçe"}},
    };
    for (const auto& c : cases) {
        picker->searchTextChanged(c.query);
        EXPECT_EQ(ownNames(*picker, YVLanguageViewController::Suggested), c.suggested) << String(c.query).toUtf8();
        EXPECT_EQ(ownNames(*picker, YVLanguageViewController::All), c.all) << String(c.query).toUtf8();
        EXPECT_EQ(picker->noResultsVisible(), c.suggested.empty()) << String(c.query).toUtf8();
    }
    // The not-found line follows the list shown.
    picker->searchTextChanged(u"deu");
    EXPECT_TRUE(picker->noResultsVisible());
    picker->segmentChanged(YVLanguageViewController::All);
    EXPECT_FALSE(picker->noResultsVisible());

    // A row of the filtered list opens that language's Bibles.
    picker->rowChosen(YVLanguageViewController::All, 0);
    auto bibles = top<YVBibleViewController>();
    ASSERT_NE(bibles, nullptr);
    ASSERT_TRUE(bibles->selectedLanguageItem);
    EXPECT_EQ(bibles->selectedLanguageItem->id, String(u"de"));
}

TEST_F(YVPickersTest, ABibleChosenFromTheFilteredListIsAddedAndTheLayoutScreenRebuilt) {
    sStandIn->script(platform());
    auto picker = openLanguages();
    ASSERT_TRUE(runUntil([&] { return !picker->activityIndicatorAnimating(); }));
    picker->rowChosen(YVLanguageViewController::Suggested, 0);
    auto bibles = top<YVBibleViewController>();
    ASSERT_NE(bibles, nullptr);
    EXPECT_EQ(bibles->headingText(), String(u"English"));
    ASSERT_TRUE(runUntil([&] { return !bibles->activityIndicatorAnimating(); }));
    EXPECT_EQ(bibles->rowCount(), 3u);
    json query = sStandIn->log().back()["query"];
    EXPECT_NE(std::find(query.begin(), query.end(), json::array({"language_ranges[]", "en"})), query.end()) << query.dump();

    bibles->searchTextChanged(u"world");
    ASSERT_EQ(bibles->rowCount(), 1u);
    bibles->searchTextChanged(u"  ");
    EXPECT_TRUE(bibles->noResultsVisible()) << "blanks are a query of their own";
    bibles->searchTextChanged(u"WEB");
    bibles->rowChosen(0);
    auto loading = top<YVLoadBibleViewController>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->bibleName(), String(u"WEB World English Bible"));
    EXPECT_TRUE(loading->activityIndicatorAnimating());

    ASSERT_TRUE(runUntil([&] { return stack->topViewController() == layout; }));
    EXPECT_EQ(layout->refreshed, 1);
    EXPECT_EQ(stack->viewControllers().size(), 1u) << "the pickers and the loading screen are gone";
    EXPECT_TRUE(library->hasBookCollectionWithYouVersionBibleId(206));
    EXPECT_EQ(stack->presentedScreen(), nullptr) << "no alert after success";
}

TEST_F(YVPickersTest, FailuresStayOnTheWindowInTheirAlert) {
    // The books are refused: the loading screen leaves, its alert stays.
    json refused = platform();
    refused["/v1/bibles/206/books"] = {{{"status", 403}, {"json", {{"message", "Not licensed <here>"}}}}};
    sStandIn->script(refused);
    auto bibles = std::make_shared<YVBibleViewController>();
    app::YVLanguageItem english;
    english.id = u"en";
    bibles->selectedLanguageItem = english;
    stack->pushViewController(bibles, false);
    ASSERT_TRUE(runUntil([&] { return bibles->rowCount() == 3; }));
    bibles->searchTextChanged(u"web");
    bibles->rowChosen(0);
    ASSERT_TRUE(runUntil([&] { return stack->topViewController() == layout; }));
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(stack->presentedScreen());
    ASSERT_NE(alert, nullptr) << "the alert is shown over what stays";
    EXPECT_EQ(alert->title, String(u"YouVersion"));
    EXPECT_EQ(alert->message, String(u"Not licensed <here>"));
    ASSERT_EQ(alert->actions.size(), 1u);
    EXPECT_EQ(alert->actions[0].title, String(u"OK"));
    EXPECT_FALSE(library->hasBookCollectionWithYouVersionBibleId(206));
    alert->choose(0);
    EXPECT_EQ(stack->presentedScreen(), nullptr);

    // The catalogue fails: the spinner stops and the alert says why; the list stays empty.
    sStandIn->script({{"/v1/languages", {{{"status", 500}}}}});
    auto picker = openLanguages();
    ASSERT_TRUE(runUntil([&] { return !picker->activityIndicatorAnimating(); }));
    alert = std::dynamic_pointer_cast<platform::AlertController>(stack->presentedScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, String(u"Server error with status code 500"));
    EXPECT_EQ(picker->rowCount(YVLanguageViewController::Suggested), 0u);
    picker->searchTextChanged(u"en");
    EXPECT_TRUE(picker->noResultsVisible());
    alert->choose(0);

    // The catalogue is refused with a web server's page rather than JSON: the alert says the
    // refusal and its status.
    sStandIn->script({{"/v1/languages",
                       {{{"status", 451}, {"body", "<!DOCTYPE html><html><body><h1>Unavailable</h1></body></html>"}}}}});
    picker = openLanguages();
    ASSERT_TRUE(runUntil([&] { return !picker->activityIndicatorAnimating(); }));
    alert = std::dynamic_pointer_cast<platform::AlertController>(stack->presentedScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, String(u"The Bible platform refused the request (451 Unavailable For Legal Reasons)."));
}

// The reader goes back while the Bible is added: the adding ends on its own, and its failure
// is still shown on the stack the loading screen has left.
TEST_F(YVPickersTest, AFailureAfterTheReaderWentBackIsStillShown) {
    json refused = platform();
    refused["/v1/bibles/206/books"] = {{{"status", 500}}};
    sStandIn->script(refused);
    auto loading = std::make_shared<YVLoadBibleViewController>();
    app::YVBibleItem web;
    web.id = 206;
    web.abbreviation = u"WEB";
    loading->bible = web;
    stack->pushViewController(loading, false);
    loading->backButtonPressedReturn();
    ASSERT_EQ(stack->topViewController(), layout);
    ASSERT_TRUE(runUntil([&] { return stack->presentedScreen() != nullptr; }));
    auto alert = std::dynamic_pointer_cast<platform::AlertController>(stack->presentedScreen());
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, String(u"Server error with status code 500"));
    EXPECT_EQ(layout->refreshed, 0) << "a screen that has left takes the reader nowhere";
}

}  // namespace

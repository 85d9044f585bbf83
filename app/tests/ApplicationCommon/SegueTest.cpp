// The reading screen's segues: which may run, what each destination is handed, how its popovers
// adapt to the size classes, and what the reader's closing of a popover forgets.
#include "../support/PresentedFixture.h"

#include "ApplicationCommon/Views/StoryboardSegue.h"
#include "Downloads/DownloadProgressViewController.h"
#include "context/Constants.h"
#include "reading/NavMoreDropDownTableViewController.h"
#include "settings/AboutViewController.h"
#include "settings/TextSizeViewController.h"
#include "sharing/MediaCreationInProgressViewController.h"
#include "sharing/MediaTypeTableViewController.h"
#include "webpanes/ActionOverflowTableViewController.h"
#include "platform/ui/Button.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "webpanes/PDFFileViewController.h"
#include "common/config/CommonStringId.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "reading/ReadingPanels.h"
#include "reading/ReadingPageFunctions.h"

namespace presentedtest {
namespace {

using app::Constants;
using platform::AdaptiveStyle;
using platform::SizeClass;

// Adds to PresentedFixture an undo for configuration features, so that a value one test sets is
// gone again after its TearDown, and two helpers that make popover delegates comparable.
class SegueTest : public PresentedFixture {
protected:
    /// Sets a feature of the configuration for the test and puts it back afterwards.
    void setFeature(const common::String& name, const common::String& value) {
        auto& features = context().getConfig().getFeatures();
        // Only the first value per name is kept. A test that sets the same feature in a loop would
        // otherwise save its own earlier value and restore that one. Null records that the feature
        // had no value at all.
        if (!saved.count(name.str())) saved[name.str()] = features.getValueOrDefault(name, common::String::null());
        context().configSetFeature_feature_value(name, value);
    }
    void TearDown() override {
        // Restoring goes through context(), so it is skipped when there is no application context
        // to restore into.
        if (sContext) {
            for (const auto& [name, value] : saved) {
                auto& features = context().getConfig().getFeatures();
                // A feature that was absent is removed rather than set to null or empty, so that
                // later lookups fall back to their defaults again.
                if (value.isNull()) {
                    features.removeFeature(common::String(name));
                } else {
                    features.setValue(common::String(name), value);
                }
            }
        }
        // The base class comes last, so that the features are put back while everything it set up
        // is still in place.
        PresentedFixture::TearDown();
    }
    // Gives null in three cases: the screen has no popover controller, no delegate was set, or the
    // weakly held delegate is gone. A test that expects null should therefore make the screen a
    // popover first, or the result proves little.
    std::shared_ptr<platform::PopoverPresentationDelegate> delegateOf(platform::Screen& presented) {
        auto popover = presented.popoverPresentationController();
        return popover ? popover->delegate.lock() : nullptr;
    }
    // Converts the screen to the delegate interface, so that it compares with the result of
    // delegateOf as the same pointer type.
    std::shared_ptr<platform::PopoverPresentationDelegate> asDelegate() { return screen; }

    // The value each touched feature had before the test, by feature name; a null value means it
    // was not set.
    std::map<std::u16string, common::String> saved;
};

// The two features act independently. The chapter segue follows its "true" or "false" text, while
// the book segue is refused only for "none" in any mix of cases: "true" with "None" opens chapters
// but not books, and an empty value or "name" opens books.
TEST_F(SegueTest, TheSelectorsOpenOnlyWhenThePublicationAllowsThem) {
    struct Case {
        const char* chapterSelector;
        const char16_t* bookSelect;
        bool chapterOpens;
        bool bookOpens;
    };
    const Case cases[] = {
        {"false", u"", false, true},     {"true", u"", true, true},       {"true", u"none", true, false},
        {"false", u"NONE", false, false}, {"true", u"None", true, false}, {"true", u"name", true, true},
    };
    // Both features are set in every round, so no case depends on what the previous one left
    // behind.
    for (const Case& c : cases) {
        setFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, common::String::fromUtf8(c.chapterSelector));
        setFeature(rizezivor::RizezivorFeatureName::BOOK_SELECTION, common::String(c.bookSelect));
        SCOPED_TRACE(std::string(c.chapterSelector) + " / " + common::String(c.bookSelect).toUtf8());
        EXPECT_EQ(screen->shouldPerformSegue(Constants::SelectChapter), c.chapterOpens);
        EXPECT_EQ(screen->shouldPerformSegue(Constants::SelectBook), c.bookOpens);
        // Identifiers other than the two selectors are not gated, not even unknown ones, whatever
        // the features say.
        EXPECT_TRUE(screen->shouldPerformSegue(Constants::About2Segue));
        EXPECT_TRUE(screen->shouldPerformSegue(u"anything else"));
    }
    // A refused segue opens nothing.
    setFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR, u"false");
    // The last row of the table left the selector at "true", hence the change just before. This
    // checks that segueTo itself honours the refusal, not only that shouldPerformSegue reports it.
    screen->segueTo(Constants::SelectChapter);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

// Calls prepare directly with hand-made segues, so what a destination holds afterwards came from
// prepare. The two values set first are its sources: the download message becomes the panel's
// title and the pressed document becomes the viewer's link.
TEST_F(SegueTest, EachDestinationIsHandedItsDataWhenItIsOfTheExpectedClass) {
    screen->getAudioManager().downloadMessage = u"Downloading Genesis 1";
    screen->pageFunctions().documentButtonPressed(u"guide.pdf");

    auto about = std::make_shared<app::AboutViewController>();
    // The style is chosen before prepare runs because the delegate is stored on the popover
    // controller, which belongs to a popover presentation.
    about->modalPresentationStyle = platform::PresentationStyle::Popover;
    screen->prepare({Constants::About2Segue, screen, about});
    EXPECT_EQ(delegateOf(*about), asDelegate());

    auto textSize = std::make_shared<app::TextSizeViewController>();
    textSize->modalPresentationStyle = platform::PresentationStyle::Popover;
    screen->prepare({Constants::TextSizeSeque, screen, textSize});
    // The panel refers back to the screen and the tabs through weak pointers, so it does not keep
    // its owners alive; hence the lock() calls.
    EXPECT_EQ(textSize->rootViewController.lock(), screen);
    EXPECT_EQ(textSize->tabPageDelegate.lock(), tabs);
    EXPECT_EQ(delegateOf(*textSize), asDelegate());

    auto download = std::make_shared<app::DownloadProgressViewController>();
    download->modalPresentationStyle = platform::PresentationStyle::Popover;
    screen->prepare({Constants::DownloadProgressSegue, screen, download});
    // The screen also remembers this panel, and the memory outlives the presentation until a
    // popover is closed by the user.
    EXPECT_EQ(screen->getDownloadPopover(), download);
    EXPECT_EQ(download->progressTitle, u"Downloading Genesis 1");
    EXPECT_EQ(delegateOf(*download), asDelegate());

    auto media = std::make_shared<app::MediaCreationInProgressViewController>();
    screen->prepare({Constants::MediaInProgressSegue, screen, media});
    EXPECT_EQ(screen->getMediaCreationInProgress(), media);
    EXPECT_EQ(media->popoverTitle, context().getString(common::CommonStringId::SHARE_VIDEO));
    EXPECT_EQ(media->creatingMedia, context().getString(common::CommonStringId::VIDEO_CREATING_VIDEO));
    // Without this check the comparison of the titles would also pass if the string lookup gave an
    // empty text on both sides.
    EXPECT_FALSE(media->popoverTitle.isEmpty());

    auto pdf = std::make_shared<app::PDFFileViewController>();
    pdf->modalPresentationStyle = platform::PresentationStyle::Popover;
    screen->prepare({Constants::PDFViewerSegue, screen, pdf});
    EXPECT_EQ(pdf->link, u"guide.pdf");
    // The viewer is a popover like the others here, so null means that prepare left the delegate
    // alone, not that there was nowhere to put it.
    EXPECT_EQ(delegateOf(*pdf), nullptr) << "the PDF viewer gets no popover delegate";
}

// prepare needs both a matching identifier and a destination of the matching class. An About
// screen sent under the identifiers of other segues, or under a null or empty one, must stay
// untouched.
TEST_F(SegueTest, ADestinationOfAnotherClassOrASegueWithoutIdentifierGetsNothing) {
    auto about = std::make_shared<app::AboutViewController>();
    about->modalPresentationStyle = platform::PresentationStyle::Popover;
    // The same screen goes through all rounds, so a delegate set under one identifier would stay
    // visible; the first failure printed names the culprit.
    for (const common::String& id : {Constants::TextSizeSeque, Constants::DownloadProgressSegue,
                                     Constants::MediaInProgressSegue, Constants::ImageSegue, Constants::SelectBook,
                                     common::String::null(), common::String(u"")}) {
        screen->prepare({id, screen, about});
        EXPECT_EQ(delegateOf(*about), nullptr) << id.toUtf8();
    }
    // A destination of the wrong class must not be remembered as a panel either.
    EXPECT_EQ(screen->getDownloadPopover(), nullptr);
    EXPECT_EQ(screen->getMediaCreationInProgress(), nullptr);
}

// The segue looks through the navigation controller to the screen inside it, and prepare decides
// by that inner screen. Both get the popover delegate, but the picture data goes to the viewer
// alone.
TEST_F(SegueTest, AnImageSegueWrappedInANavigationControllerDelegatesBothAndHandsThePicturePage) {
    // The press comes first because annotationHtml builds its page for the picture pressed last,
    // and prepare hands over that page.
    screen->pageFunctions().imageButtonPressed(u"map.png");
    auto viewer = std::make_shared<app::ImageAnnotationViewController>();
    viewer->modalPresentationStyle = platform::PresentationStyle::Popover;
    auto wrapper = platform::NavigationController::create(viewer);
    wrapper->modalPresentationStyle = platform::PresentationStyle::Popover;
    app::StoryboardSegue segue{Constants::ImageSegue, screen, wrapper};
    EXPECT_EQ(segue.contentViewController(), viewer);
    screen->prepare(segue);
    EXPECT_EQ(delegateOf(*wrapper), asDelegate());
    EXPECT_EQ(delegateOf(*viewer), asDelegate());
    EXPECT_TRUE(viewer->contentImage);
    EXPECT_EQ(viewer->html, screen->pageFunctions().annotationHtml());
    // The comparison above would hold for two empty pages; this pins the real content, with the
    // closing quote showing that the name ends the attribute value.
    EXPECT_NE(viewer->html.toUtf8().find("illustrations/map.png\""), std::string::npos) << viewer->html.toUtf8();
}

// The name is put inside a quoted attribute of the page, so its special characters have to be
// escaped: "maps&plans.png" must appear as "maps&amp;plans.png".
TEST_F(SegueTest, APictureNameCannotAddMarkupToThePicturePage) {
    screen->pageFunctions().imageButtonPressed(u"a\"onerror=\"alert(1).png");
    std::string page = screen->pageFunctions().annotationHtml().toUtf8();
    // A raw quote from the name would end the attribute early, and the rest of the name would be
    // read as a new attribute.
    EXPECT_EQ(page.find("\"onerror"), std::string::npos) << page;
    screen->pageFunctions().imageButtonPressed(u"maps&plans.png");
    page = screen->pageFunctions().annotationHtml().toUtf8();
    EXPECT_NE(page.find("maps&amp;plans.png\""), std::string::npos) << page;
}

// On a phone the width decides first: compact or unspecified covers the current context, then a
// regular width with a compact height goes full screen, and regular in both keeps the popover. On
// a pad the style is the current context in both rows.
TEST_F(SegueTest, ACommonScreenAdaptsToTheSizeClassesAndTheDevice) {
    using Idiom = app::InterfaceIdiom;
    struct Case {
        Idiom idiom;
        SizeClass horizontal;
        SizeClass vertical;
        // Chosen as the opposite of compactAfter where the call must write the flag, so that the
        // change is visible. The phone's regular rows start once with false and once with true to
        // show that nothing is written.
        bool compactBefore;
        AdaptiveStyle style;
        bool compactAfter;
    };
    const Case cases[] = {
        {Idiom::Phone, SizeClass::Compact, SizeClass::Regular, false, AdaptiveStyle::CurrentContext, true},
        {Idiom::Phone, SizeClass::Unspecified, SizeClass::Regular, false, AdaptiveStyle::CurrentContext, true},
        {Idiom::Phone, SizeClass::Regular, SizeClass::Compact, false, AdaptiveStyle::FullScreen, true},
        // Regular in both: the popover stays and compactMode is left as it was.
        {Idiom::Phone, SizeClass::Regular, SizeClass::Regular, false, AdaptiveStyle::None, false},
        {Idiom::Phone, SizeClass::Regular, SizeClass::Regular, true, AdaptiveStyle::None, true},
        {Idiom::Pad, SizeClass::Compact, SizeClass::Compact, true, AdaptiveStyle::CurrentContext, false},
        {Idiom::Pad, SizeClass::Regular, SizeClass::Regular, true, AdaptiveStyle::CurrentContext, false},
    };
    for (const Case& c : cases) {
        // The window itself is regular in both directions for every case, so a differing result
        // comes from the classes passed to the call and from the idiom, not from the window.
        setSizeClasses(SizeClass::Regular, SizeClass::Regular, c.idiom);
        auto about = std::make_shared<app::AboutViewController>();
        about->setCompactMode(c.compactBefore);
        SCOPED_TRACE(::testing::Message() << int(c.idiom) << " " << int(c.horizontal) << " " << int(c.vertical));
        EXPECT_EQ(screen->adaptivePresentationStyle(*about, c.horizontal, c.vertical), c.style);
        EXPECT_EQ(about->compactMode(), c.compactAfter);
    }
}

// For a navigation controller only the width counts: a compact height with a regular width still
// gives None. A screen of no special class covers the context even when both classes are regular.
TEST_F(SegueTest, NavigationControllersGoFullScreenOnlyInACompactWidthAndOtherScreensCoverTheContext) {
    auto wrapper = platform::NavigationController::create(std::make_shared<platform::Screen>());
    EXPECT_EQ(screen->adaptivePresentationStyle(*wrapper, SizeClass::Compact, SizeClass::Regular),
              AdaptiveStyle::FullScreen);
    EXPECT_EQ(screen->adaptivePresentationStyle(*wrapper, SizeClass::Regular, SizeClass::Compact), AdaptiveStyle::None);
    platform::Screen plain;
    EXPECT_EQ(screen->adaptivePresentationStyle(plain, SizeClass::Regular, SizeClass::Regular),
              AdaptiveStyle::CurrentContext);
}

// Runs 6 panels through 9 pairs of size classes on 2 idioms, 108 combinations, and None must come
// back each time. A new panel that is to stay a popover belongs in this list.
TEST_F(SegueTest, ThePanelsAndMenusStayPopoversOnEveryDeviceAndOrientation) {
    std::vector<std::shared_ptr<platform::Screen>> panels = {
        std::make_shared<app::TextSizeViewController>(),
        std::make_shared<app::DownloadProgressViewController>(),
        std::make_shared<app::MediaCreationInProgressViewController>(),
        std::make_shared<app::MediaTypeTableViewController>(),
        std::make_shared<app::NavMoreDropDownTableViewController>(),
        std::make_shared<app::ActionOverflowTableViewController>(),
    };
    const SizeClass classes[] = {SizeClass::Unspecified, SizeClass::Compact, SizeClass::Regular};
    for (auto idiom : {app::InterfaceIdiom::Phone, app::InterfaceIdiom::Pad}) {
        setSizeClasses(SizeClass::Regular, SizeClass::Regular, idiom);
        for (const auto& panel : panels) {
            for (SizeClass horizontal : classes) {
                for (SizeClass vertical : classes) {
                    EXPECT_EQ(screen->adaptivePresentationStyle(*panel, horizontal, vertical), AdaptiveStyle::None)
                        << panel->navigationItem().title.toUtf8() << " " << int(horizontal) << int(vertical);
                }
            }
        }
    }
}

// presentationController wraps the screen it is given instead of replacing it, so the same About
// object must be at the top of the new navigation controller.
TEST_F(SegueTest, AnAdaptedScreenIsShownAsTheRootOfANewNavigationController) {
    auto about = std::make_shared<app::AboutViewController>();
    auto shown = std::dynamic_pointer_cast<platform::NavigationController>(
        screen->presentationController(about, AdaptiveStyle::FullScreen));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->topViewController(), about);
    // A root screen has nothing beneath it to go back to, so the way out has to be an item placed
    // on the screen itself.
    ASSERT_EQ(about->navigationItem().leftBarButtonItems.size(), 1u) << "a way back on the desktop";
}

// Runs the whole path from segueTo to the presented screen, once per window size. In the regular
// window the About screen is presented directly; in the compact one it is found one level down,
// inside the wrapper.
TEST_F(SegueTest, TheAboutSegueIsAPopoverInARegularWindowAndAWrappedScreenInACompactOne) {
    screen->segueTo(Constants::About2Segue);
    auto about = std::dynamic_pointer_cast<app::AboutViewController>(screen->presentedScreen());
    ASSERT_TRUE(about);
    EXPECT_EQ(about->modalPresentationStyle, platform::PresentationStyle::Popover);
    EXPECT_EQ(delegateOf(*about), asDelegate());
    // The first presentation has to end before the second, or presentedScreen would still give the
    // popover.
    screen->dismiss(false);

    setSizeClasses(SizeClass::Compact, SizeClass::Regular);
    screen->segueTo(Constants::About2Segue);
    auto wrapper = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
    ASSERT_TRUE(wrapper);
    auto wrapped = std::dynamic_pointer_cast<app::AboutViewController>(wrapper->topViewController());
    ASSERT_TRUE(wrapped);
    // The flag shows that the size classes of the window reached the adaptation, with the result
    // of the first row of its table.
    EXPECT_TRUE(wrapped->compactMode());
    EXPECT_EQ(wrapper->modalPresentationStyle, platform::PresentationStyle::Automatic);
    // Its own back button (the app's, as the page's description asks) takes the wrapper away.
    const auto& back = wrapped->navigationItem().leftBarButtonItems.front();
    auto button = std::dynamic_pointer_cast<platform::Button>(back->customView);
    ASSERT_TRUE(button);
    EXPECT_EQ(back->accessibilityIdentifier, "CustomBackButton");
    // The tap is made on the custom view because the bar item only carries the button. The
    // dismissal it starts must remove the wrapper, not just the screen inside it.
    button->tap();
    EXPECT_EQ(screen->presentedScreen(), nullptr);
}

// Here the button handlers start the segues themselves, so this covers what the hand-made segues
// above leave out: the full-screen wrapper and the page that is actually loaded.
TEST_F(SegueTest, ThePdfAndPictureViewersCoverTheWindowWithTheirData) {
    screen->pageFunctions().documentButtonPressed(u"guide.pdf");
    auto wrapper = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
    ASSERT_TRUE(wrapper);
    EXPECT_EQ(wrapper->modalPresentationStyle, platform::PresentationStyle::FullScreen);
    auto pdf = std::dynamic_pointer_cast<app::PDFFileViewController>(wrapper->topViewController());
    ASSERT_TRUE(pdf);
    EXPECT_EQ(pdf->link, u"guide.pdf");
    screen->dismiss(false);

    screen->pageFunctions().imageButtonPressed(u"map.png");
    wrapper = std::dynamic_pointer_cast<platform::NavigationController>(screen->presentedScreen());
    ASSERT_TRUE(wrapper);
    auto viewer = std::dynamic_pointer_cast<app::ImageAnnotationViewController>(wrapper->topViewController());
    ASSERT_TRUE(viewer);
    EXPECT_TRUE(viewer->contentImage);
    auto* page = dynamic_cast<const platform::FakeWebView*>(viewer->content().webView());
    ASSERT_NE(page, nullptr);
    // An assertion rather than an expectation, because back() on an empty list is undefined.
    ASSERT_FALSE(page->loads().empty());
    EXPECT_EQ(page->loads().back().content, screen->pageFunctions().annotationHtml());
    ASSERT_EQ(page->userScripts().size(), 1u);
    EXPECT_EQ(page->userScripts().front(), app::ImageAnnotationViewController::FitPicturesScript);
}

// The download panel is remembered separately from what is on screen. A dismissal by the app
// leaves the memory in place, and the user's closing of any popover clears it, even when that
// popover is the text size panel.
TEST_F(SegueTest, ClosingAnyPopoverByHandForgetsTheDownloadPanel) {
    screen->segueTo(Constants::DownloadProgressSegue);
    ASSERT_TRUE(screen->getDownloadPopover());
    // The app takes the download panel away; the panel stays known until a popover is closed.
    screen->dismiss(false);
    EXPECT_TRUE(screen->getDownloadPopover());

    screen->panels().displayTextSizePopover();
    auto panel = std::dynamic_pointer_cast<app::TextSizeViewController>(screen->presentedScreen());
    ASSERT_TRUE(panel);
    // Takes the path of a closing by the user, unlike dismiss(false) above, which is why the
    // results differ.
    panel->popoverDismissedByUser();
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    EXPECT_EQ(screen->getDownloadPopover(), nullptr);
}

TEST_F(SegueTest, AnUnknownSceneOrOneThatCannotBeMadeGivesNoScreenAndShowsNothing) {
    EXPECT_EQ(app::Storyboard::instantiate(Constants::LecternStoryboard, u"NoSuchScene"), nullptr);
    EXPECT_EQ(app::Storyboard::segueTarget(u"noSuchSegue"), std::nullopt);
    screen->segueTo(u"noSuchSegue");
    // The identifier is recorded even though no screen could be found for it, so lastSegue tells
    // what was asked for, not what was shown.
    EXPECT_EQ(screen->lastSegue(), u"noSuchSegue");
    // The app's screens need the application context.
    app::Vedodurod::setSharedInstance(nullptr);
    // The scene is a known one; it is the lack of a shared context that makes the result null.
    EXPECT_EQ(app::Storyboard::instantiate(Constants::TextSizeStoryboard, Constants::TextSizeID), nullptr);
    screen->segueTo(Constants::About2Segue);
    EXPECT_EQ(screen->presentedScreen(), nullptr);
    // The shared context has to be put back for TearDown and later tests. The checks since it was
    // cleared are EXPECT and not ASSERT, so a failure cannot leave the test before this line.
    app::Vedodurod::setSharedInstance(*sContext);
}

}  // namespace
}  // namespace presentedtest

// The message box page in the real engine: the link codes of its buttons and checkboxes, the
// height it measures for its host, its progress picture, and hostile texts that must stay text.

#include "common/tests/writer/engine/WriterEngineTestBase.h"

#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/writingsystem/WritingSystem.h"
#include "common/writer/MessageBoxWriter.h"

#include <gmock/gmock.h>

#include <array>
#include <cstdio>

namespace common::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

class MessageBoxEngineTest : public WriterEngineTestBase {
protected:
    String page(const String& title, const String& message, const StringList* captions,
                const MessageBoxWriter::ButtonTypes* buttons, ProgressBarType progress = ProgressBarType::NONE) {
        return mWriter.writeMessageAsHtml(title, message, captions, buttons, progress);
    }

    std::shared_ptr<test::TestAppDefinition> mApp = create<test::TestAppDefinition>();
    MessageBoxWriter mWriter{mApp};
};

TEST_F(MessageBoxEngineTest, EveryButtonReportsItsOwnCodeOnce) {
    const MessageBoxWriter::ButtonTypes all = {ButtonType::OK,    ButtonType::CANCEL, ButtonType::YES,
                                               ButtonType::NO,    ButtonType::NO_THANKS, ButtonType::CLOSE,
                                               ButtonType::DELETE, ButtonType::SIGN_OUT};
    PageProbe probe;
    int loaded = probe.load(page(u"Title", u"Message", nullptr, &all));
    const char* ids[] = {"ok", "cancel", "yes", "no", "no-thanks", "close", "delete", "sign-out"};
    int count = 0;
    for (const char* id : ids) {
        probe.tap(std::string("#") + id);
        probe.waitForNavigations(++count);
    }
    // A tap on the caption text inside a button reaches the button's listener through its parent.
    probe.eval("var t = document.getElementById('ok').firstChild; t.parentNode.dispatchEvent("
               "new MouseEvent('click', {bubbles: true}));");
    probe.idle(300);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded),
                ElementsAre("button-ok", "button-cancel", "button-yes", "button-no", "button-no-thanks",
                            "button-close", "button-delete", "button-sign-out", "button-ok"))
        << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(MessageBoxEngineTest, CheckboxesFlipTheirPictureAndReportTheirIndex) {
    const StringList captions = {u"First", u"Second"};
    const MessageBoxWriter::ButtonTypes ok = {ButtonType::OK};
    PageProbe probe;
    int loaded = probe.load(page(u"", u"Choose", &captions, &ok));
    std::string image1 = "document.getElementById('checkbox-image-1')";
    int initially = probe.eval(image1 + ".className + ' ' + isCheckboxChecked(1)");
    probe.tap("#checkbox-1");
    probe.waitForNavigations(1);
    int afterFirst = probe.eval(image1 + ".className + ' ' + " + image1 + ".getAttribute('src')");
    probe.click("#checkbox-image-1");
    probe.waitForNavigations(2);
    int afterSecond = probe.eval(image1 + ".className + ' ' + " + image1 + ".getAttribute('src')");
    probe.click("#checkbox-0 .message-checkbox-caption");
    probe.waitForNavigations(3);
    probe.tap("#ok");
    probe.waitForNavigations(4);
    probe.idle(300);
    int states = probe.eval("isCheckboxChecked(0) + ' ' + isCheckboxChecked(1)");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(loaded),
                ElementsAre("checkbox-checked-1", "checkbox-unchecked-1", "checkbox-checked-0", "button-ok"))
        << run.describe();
    EXPECT_EQ(run.getValue(initially), "unchecked false");
    EXPECT_EQ(run.getValue(afterFirst), "checked ic_checkbox_24_black.png");
    EXPECT_EQ(run.getValue(afterSecond), "unchecked ic_checkbox_outline_24_black.png");
    EXPECT_EQ(run.getValue(states), "true false");
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(MessageBoxEngineTest, MeasureHeightReportsTheWholeBoxInPixels) {
    const MessageBoxWriter::ButtonTypes ok = {ButtonType::OK};
    String longMessage;
    for (int i = 0; i < 60; ++i) {
        longMessage += String(u"line ") + String::fromUtf8(std::to_string(i)) + u"\n";
    }
    PageProbe probe;
    int shortPage = probe.load(page(u"Title", u"One line", nullptr, &ok));
    probe.eval("measureHeight()");
    probe.waitForNavigations(1);
    int shortFooter = probe.eval("Math.ceil(document.getElementById('message-footer').getBoundingClientRect().bottom)");
    int longPage = probe.load(page(u"Title", longMessage, nullptr, &ok));
    probe.eval("measureHeight()");
    probe.waitForNavigations(1);
    int longScroll = probe.eval("document.documentElement.scrollHeight");
    probe.idle(200);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    auto heightOf = [&](int page) {
        auto codes = run.getCodesOfPage(page);
        EXPECT_EQ(codes.size(), 1u) << run.describe();
        if (codes.empty()) return -1;
        EXPECT_THAT(codes[0], ::testing::MatchesRegex("measure-height-[0-9]+"));
        return std::stoi(codes[0].substr(std::string("measure-height-").size()));
    };
    int shortHeight = heightOf(shortPage);
    int longHeight = heightOf(longPage);
    // The short box ends with its footer, inside the 700-pixel window. (The document's scroll
    // height never falls below the view's height, so the measure is at least that.)
    EXPECT_LT(std::stoi(run.getValue(shortFooter)), 700);
    EXPECT_GE(shortHeight, std::stoi(run.getValue(shortFooter)));
    // The long box is taller than the window: its whole scroll height counts.
    EXPECT_GE(longHeight, std::stoi(run.getValue(longScroll)));
    EXPECT_GT(longHeight, 700);
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(MessageBoxEngineTest, ProgressPictureFollowsTheHostAndTheTimer) {
    const MessageBoxWriter::ButtonTypes cancel = {ButtonType::CANCEL};
    std::string source = "document.getElementById('progress').getAttribute('src')";
    PageProbe probe;
    probe.load(page(u"Loading", u"", nullptr, &cancel, ProgressBarType::DETERMINATE));
    int initial = probe.eval(source);
    int seven = probe.eval("updateProgress(7); " + source);
    int full = probe.eval("updateProgress(100); " + source);
    probe.load(page(u"Loading", u"", nullptr, &cancel, ProgressBarType::INDETERMINATE));
    // The timer steps the picture by 5 every 100 ms from the load on; wait until it moved twice.
    probe.waitFor(source + ".indexOf('progress_i') === 0 && " + source + " !== 'progress_i000.png'");
    int stopped = probe.eval("stopIndeterminateProgress(); " + source);
    probe.idle(400);
    int later = probe.eval(source);
    probe.load(page(u"Done", u"", nullptr, &cancel, ProgressBarType::NONE));
    int none = probe.eval("(document.getElementById('progress') === null) + ' ' + typeof updateProgress");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(initial), "progress_000.png");
    EXPECT_EQ(run.getValue(seven), "progress_007.png");
    EXPECT_EQ(run.getValue(full), "progress_100.png");
    EXPECT_THAT(run.getValue(stopped), ::testing::StartsWith("progress_i"));
    EXPECT_EQ(run.getValue(later), run.getValue(stopped));
    EXPECT_EQ(run.getValue(none), "true function");
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(MessageBoxEngineTest, ButtonsSitOnTheSideOfTheReadingDirection) {
    const MessageBoxWriter::ButtonTypes yesNo = {ButtonType::YES, ButtonType::NO};
    // Left and right edges of the two buttons, and the window's width.
    const std::string edges = "['yes', 'no'].map(function (id) { var r = document.getElementById(id)"
                              ".getBoundingClientRect(); return Math.round(r.left) + '-' + Math.round(r.right); })"
                              ".join(' ') + ' ' + document.documentElement.clientWidth";
    PageProbe probe;
    probe.load(page(u"Title", u"Message", nullptr, &yesNo));
    int leftToRight = probe.eval(edges);
    mApp->getAppConfig().addInterfaceLanguage(u"ar")->setTextDirection(TextDirection::RIGHT_TO_LEFT);
    mApp->getAppConfig().getTranslationMappings().setLanguage(u"ar");
    probe.load(page(u"Title", u"Message", nullptr, &yesNo));
    int rightToLeft = probe.eval(edges);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    // "yes-no width": the edges of each button and the width of the page.
    auto read = [](const std::string& text) {
        int yesLeft = 0, yesRight = 0, noLeft = 0, noRight = 0, width = 0;
        EXPECT_EQ(std::sscanf(text.c_str(), "%d-%d %d-%d %d", &yesLeft, &yesRight, &noLeft, &noRight, &width), 5) << text;
        return std::array<int, 5>{yesLeft, yesRight, noLeft, noRight, width};
    };
    auto ltr = read(run.getValue(leftToRight));
    auto rtl = read(run.getValue(rightToLeft));
    // Left to right: "no" then "yes", at the right edge of the page.
    EXPECT_LT(ltr[2], ltr[0]) << run.getValue(leftToRight);
    EXPECT_GT(ltr[1], ltr[4] / 2);
    // Right to left: "yes" then "no" seen from the left, at the left edge of the page.
    EXPECT_LT(rtl[0], rtl[2]) << run.getValue(rightToLeft);
    EXPECT_LT(rtl[3], rtl[4] / 2);
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(MessageBoxEngineTest, HostileTextsStayTextAndRunNoScript) {
    const String title = u"<img src=x onerror=\"window.pwned='title';location='pwned-title'\">";
    const String message =
        u"first\n<script>window.pwned='message';location='pwned-message'</script>\n"
        u"</div></div><button class=\"message-button\" id=\"fake\">fake</button>";
    const StringList captions = {u"\"><svg onload=\"window.pwned='caption'\"></svg>",
                                 u"<a href=\"javascript:window.pwned='link'\" id=\"trap\">tap</a>"};
    const MessageBoxWriter::ButtonTypes ok = {ButtonType::OK};
    PageProbe probe;
    int loaded = probe.load(page(title, message, &captions, &ok));
    probe.idle(300);
    int pwned = probe.eval("typeof window.pwned");
    int shownTitle = probe.eval("document.querySelector('.message-title').textContent");
    int injected = probe.eval("document.querySelectorAll('img, svg, a, #fake, body script').length");
    probe.tap("#checkbox-1");
    probe.waitForNavigations(1);
    probe.tap("#ok");
    probe.waitForNavigations(2);
    probe.idle(200);
    int pwnedLater = probe.eval("typeof window.pwned");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(pwned), "undefined");
    EXPECT_EQ(run.getValue(pwnedLater), "undefined");
    EXPECT_EQ(run.getValue(shownTitle), title.toUtf8());
    // Only the page's own checkbox pictures and its one script element exist.
    EXPECT_EQ(run.getValue(injected), "3");
    EXPECT_THAT(run.getCodesOfPage(loaded), ElementsAre("checkbox-checked-1", "button-ok")) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty());
}

TEST_F(MessageBoxEngineTest, TrustedMarkupIsShownAsMarkup) {
    const MessageBoxWriter::ButtonTypes ok = {ButtonType::OK};
    const std::vector<Markup> captions = {Markup::trusted(u"<i>Remember</i> me")};
    PageProbe probe;
    probe.load(mWriter.writeMessageAsHtml(Markup::trusted(u"<b>Bold</b> title"), Markup::fromText(u"a < b"),
                                          &captions, &ok, ProgressBarType::NONE));
    int markup = probe.eval("document.querySelector('.message-title b').textContent + '|' + "
                            "document.querySelector('.message-text').textContent + '|' + "
                            "document.querySelector('.message-checkbox-caption i').textContent");
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_EQ(run.getValue(markup), "Bold|a < b|Remember");
}

} // namespace
} // namespace common::testing

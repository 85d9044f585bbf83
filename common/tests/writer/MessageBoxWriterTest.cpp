/*
 * Checks the HTML page that MessageBoxWriter makes for a message box by looking for exact pieces
 * of its text. The fixture puts the button captions into the shared StringManager and gives each
 * test its own app definition. A test first sets the language or styles it needs in the app and
 * then writes the page, mostly through the write helper, which makes a new writer for each call.
 * The pieces cover the parts of the box, their order in both text directions, the styles, the
 * escaping and the codes by which the script reports back.
 */
#include "WriterTestSupport.h"

#include "common/config/TranslationMappings.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/utils/StringManager.h"
#include "common/writer/MessageBoxWriter.h"

#include <gtest/gtest.h>

namespace common::test {
namespace {

// GoogleTest makes a new fixture object for each test, so languages and styles set on the app do
// not reach the next test. The StringManager is shared by the whole process and has to be reset by
// hand.
class MessageBoxWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto mappings = std::make_shared<TranslationMappings>();
        mappings->setLanguage(u"en");
        mappings->addOrModifyTranslation(u"en", u"Button_OK", u"OK");
        mappings->addOrModifyTranslation(u"en", u"Button_Yes", u"Yes");
        // The caption holds markup characters so that the escaping test can see that translated
        // texts are escaped too.
        mappings->addOrModifyTranslation(u"en", u"Button_No", u"<No & never>");
        StringManager::INSTANCE.setMappings(mappings);
    }
    // The instance outlives the test; without this the captions would still be there for whatever
    // test runs next in the process.
    void TearDown() override { StringManager::INSTANCE.setMappings(nullptr); }

    // A null buttons pointer leaves the button bar empty, whereas the two-argument form of
    // writeMessageAsHtml puts in an OK button.
    String write(const String& title, const String& message, const StringList* captions,
                 const MessageBoxWriter::ButtonTypes* buttons, ProgressBarType progress) {
        MessageBoxWriter writer(app);
        return writer.writeMessageAsHtml(title, message, captions, buttons, progress);
    }

    std::shared_ptr<TestAppDefinition> app = makeAppDefinition();
};

TEST_F(MessageBoxWriterTest, ShortFormHasOneOkButtonAndNothingOptional) {
    MessageBoxWriter writer(app);
    const String page = writer.writeMessageAsHtml(u"Title", u"Text");
    EXPECT_TRUE(page.startsWith(u"<html>\n<head>\n<meta charset=\"utf-8\">\n"));
    EXPECT_TRUE(page.endsWith(u"</script>\n</body>\n</html>\n"));
    EXPECT_EQ(countOf(page, u"<button "), 1);
    // The id, which the script reports, is the button type in lower case and does not depend on
    // the language. The caption comes from the translation of Button_OK.
    EXPECT_TRUE(page.contains(u"  <button type=\"button\" class=\"message-button\" id=\"ok\">OK</button>\n"));
    EXPECT_TRUE(page.contains(u"<body class=\"message\">\n<div class=\"message-body\" id=\"message-body\">\n"
                              u"\n<div class=\"message-header\"></div>\n"
                              u"\n<div class=\"message-title\">Title</div>\n"
                              u"\n<div class=\"message-text\">Text</div>\n</div>\n"));
    // With the closing quote the search finds the end of a class attribute and not a longer name
    // such as message-checkbox-caption.
    EXPECT_FALSE(page.contains(u"message-checkbox\""));
    EXPECT_FALSE(page.contains(u"<img id=\"progress\""));
    EXPECT_FALSE(page.contains(u"setInterval"));
    // The function is on the page even when no progress bar is shown.
    EXPECT_TRUE(page.contains(u"function updateProgress(percent) {"));
}

// A title of spaces counts as blank. The message is split at line breaks into one div per line, so
// "a\n\nb" gives three: a, a non-breaking space and b. Without that space the empty div would
// collapse and the gap would be lost.
TEST_F(MessageBoxWriterTest, BlankPartsAreLeftOutAndBlankLinesKeepTheirPlace) {
    const String page = write(u"  ", u"a\n\nb", nullptr, nullptr, ProgressBarType::NONE);
    // The search covers the whole page, its styles included, so it would also fail if the app
    // defined a message-title style.
    EXPECT_FALSE(page.contains(u"message-title"));
    EXPECT_TRUE(page.contains(u"<div class=\"message-header\"></div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"message-text\">a</div>\n\n<div class=\"message-text\">&nbsp;</div>\n"
                              u"\n<div class=\"message-text\">b</div>"));
    EXPECT_TRUE(page.contains(u"<div class=\"message-buttons\">\n</div>\n"));
    // A message that is empty as a whole gets no text div, unlike an empty line between two
    // others.
    EXPECT_FALSE(write(u"T", u"", nullptr, nullptr, ProgressBarType::NONE).contains(u"message-text"));
}

// The buttons are passed as YES, NO. Left to right they are written in reverse, No then Yes, and
// float to the right, which puts the first one passed at the outer edge. Right to left they keep
// the order passed and float left, so Yes is first in the page.
TEST_F(MessageBoxWriterTest, ButtonOrderFollowsTheDirection) {
    const MessageBoxWriter::ButtonTypes yesNo{ButtonType::YES, ButtonType::NO};
    const String ltr = write(u"", u"m", nullptr, &yesNo, ProgressBarType::NONE);
    EXPECT_LT(ltr.indexOf(u"id=\"no\""), ltr.indexOf(u"id=\"yes\""));
    EXPECT_TRUE(ltr.contains(u"div.message-buttons { float: right; }"));
    // The language is changed after the first page was written; the next call to write makes a new
    // writer, which picks it up.
    setInterfaceLanguage(app->getAppConfig(), u"ar", true);
    const String rtl = write(u"", u"m", nullptr, &yesNo, ProgressBarType::NONE);
    EXPECT_LT(rtl.indexOf(u"id=\"yes\""), rtl.indexOf(u"id=\"no\""));
    EXPECT_TRUE(rtl.contains(u"div.message-buttons { float: left; }"));
}

TEST_F(MessageBoxWriterTest, RightToLeftPagesAlignAndPlaceCheckboxesRight) {
    setInterfaceLanguage(app->getAppConfig(), u"ar", true);
    // The app has its own body style before the page is written, so the last check can show that
    // the right alignment went into the page and not into this style.
    app->getAppConfig().getStyles().addStyle(u"body.message", u"font-size: 20px");
    const StringList captions{u"Remember"};
    const String page = write(u"", u"m", &captions, nullptr, ProgressBarType::NONE);
    // The caption's position in the list, here 0, ends both ids, and a checkbox starts out
    // unchecked.
    EXPECT_TRUE(page.contains(u"<div class=\"message-checkbox\" id=\"checkbox-0\">\n"
                              u"<div class=\"message-checkbox-right\">\n"
                              u"<span><img id=\"checkbox-image-0\" class=\"unchecked\" "
                              u"src=\"ic_checkbox_outline_24_black.png\" /></span>\n</div>\n"
                              u"\n<div class=\"message-checkbox-caption\">Remember</div>\n</div>\n"));
    EXPECT_TRUE(page.contains(u"text-align: right")) << page;
    EXPECT_TRUE(page.contains(u"font-family: font-ar")) << page;
    // A property that is not set reads as a default String. If the writer changed the app's style
    // in place, a page written later for a left-to-right language would be aligned right as well.
    EXPECT_EQ(app->getAppConfig().getStyles().getStyle(u"body.message")->getPropertyValue(u"text-align"), String())
        << "the app's own styles are left alone";
}

// Both kinds of bar start from the same picture. They differ in the timer: just the indeterminate
// bar moves by itself, with a step every 100 milliseconds, while the determinate one starts no
// timer.
TEST_F(MessageBoxWriterTest, ProgressTypesWriteTheirPictureAndTimer) {
    const String none = write(u"", u"m", nullptr, nullptr, ProgressBarType::NONE);
    const String determinate = write(u"", u"m", nullptr, nullptr, ProgressBarType::DETERMINATE);
    const String indeterminate = write(u"", u"m", nullptr, nullptr, ProgressBarType::INDETERMINATE);
    const std::u16string_view picture = u"<img id=\"progress\" width=\"100%\" height=\"4\" src=\"progress_000.png\"/>";
    EXPECT_FALSE(none.contains(picture));
    EXPECT_TRUE(determinate.contains(picture));
    EXPECT_FALSE(determinate.contains(u"setInterval(updateIndeterminateProgress, 100)"));
    EXPECT_TRUE(indeterminate.contains(picture));
    EXPECT_TRUE(indeterminate.contains(u"setInterval(updateIndeterminateProgress, 100)"));
    EXPECT_TRUE(indeterminate.contains(u"function stopIndeterminateProgress() {"));
    EXPECT_TRUE(indeterminate.contains(u"var progressMax = 165;"));
}

// Of the four entries one passes. The second has a message name but the category ui, the third is
// a section heading and no style, and the last has no message name.
TEST_F(MessageBoxWriterTest, OnlyNamedMessageStylesOutsideTheInterfaceCategoryAreWritten) {
    Styles& styles = app->getAppConfig().getStyles();
    styles.addStyle(u"div.message-title", u"color: red");
    styles.addStyle(u"div.message-ui", u"", u"color: blue", u"ui");
    styles.addStyleSectionHeading(u"message heading");
    styles.addStyle(u"div.other", u"color: green");
    const String page = write(u"", u"m", nullptr, nullptr, ProgressBarType::NONE);
    EXPECT_TRUE(page.contains(u"div.message-title {"));
    EXPECT_FALSE(page.contains(u"div.message-ui"));
    EXPECT_FALSE(page.contains(u"div.other"));
    // The page's own height rule follows the app's styles, since in CSS the later of two equal
    // rules wins.
    EXPECT_LT(page.indexOf(u"div.message-title {"), page.indexOf(u"html, body { height: auto !important"));
}

// Plain strings are escaped wherever they appear: title, message, checkbox caption and button
// caption. The Markup form lets the caller decide for each text.
TEST_F(MessageBoxWriterTest, PlainTextsAreEscapedAndMarkupIsKept) {
    const StringList captions{u"<img src=x onerror=alert(1)>"};
    const MessageBoxWriter::ButtonTypes no{ButtonType::NO};
    const String page = write(u"<script>alert(1)</script>", u"a & \"b\"\n<i>c</i>", &captions, &no,
                              ProgressBarType::NONE);
    // The page has a script element of its own, so the search includes the start of the title's
    // script text.
    EXPECT_FALSE(page.contains(u"<script>alert"));
    EXPECT_FALSE(page.contains(u"<img src=x"));
    EXPECT_FALSE(page.contains(u"<i>"));
    EXPECT_TRUE(page.contains(u"&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_TRUE(page.contains(u">a &amp; &quot;b&quot;</div>"));
    EXPECT_TRUE(page.contains(u">&lt;No &amp; never&gt;</button>"));

    MessageBoxWriter writer(app);
    // Ready markup is written as it stands, so the caller answers for its content, while
    // Markup::fromText escapes: "<x>" becomes "&lt;x&gt;". One call can mix both.
    const std::vector<Markup> markupCaptions{Markup::trusted(u"<b>bold</b>")};
    const String markup = writer.writeMessageAsHtml(Markup::trusted(u"<b>T</b>"), Markup::fromText(u"<x>"),
                                                    &markupCaptions, nullptr, ProgressBarType::NONE);
    EXPECT_TRUE(markup.contains(u"<div class=\"message-title\"><b>T</b></div>"));
    EXPECT_TRUE(markup.contains(u"<div class=\"message-text\">&lt;x&gt;</div>"));
    EXPECT_TRUE(markup.contains(u"<div class=\"message-checkbox-caption\"><b>bold</b></div>"));
}

// The page reports by navigating to a code in place of an address: a tap on OK gives button-ok,
// and ticking the first checkbox gives checkbox-checked-0. Whatever catches the navigation has to
// use the same spelling, so a change here is a change on both sides.
TEST_F(MessageBoxWriterTest, ScriptNavigatesToTheLinkCodes) {
    const String page = write(u"", u"m", nullptr, nullptr, ProgressBarType::NONE);
    EXPECT_TRUE(page.contains(u"window.location.href = 'button-' + element.id;"));
    EXPECT_TRUE(page.contains(u"(checked ? 'checkbox-checked-' : 'checkbox-unchecked-') + index;"));
    EXPECT_TRUE(page.contains(u"window.location.href = 'measure-height-' + result;"));
    EXPECT_TRUE(page.contains(u"image.src = 'ic_checkbox_24_black.png';"));
}

} // namespace
} // namespace common::test

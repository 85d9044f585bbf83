// The editor screen against a page without an engine that answers its measurements: the
// page-ready sequence (text, direction, alignment, family, bold text, block width) and the
// fitting after it, which lowers both sizes a point a step until the block is low enough.
#include "imprint/config/IMRConfig.h"
#include "imprint/editor/IMRCustomizeViewController.h"

#include "platform/core/ManualMainQueue.h"
#include "platform/web/FakeWebView.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// A page whose body is `width` wide and whose block is as high as `height` says.
class MeasuredPage : public platform::FakeWebView {
public:
    double width = 400;
    std::function<double()> height = [] { return 100.0; };
    int measurements = 0;

    void evaluateScript(const common::String& script, ScriptCompletion completion) override {
        ++measurements;
        const double value = script.toUtf8().find("clientWidth") != std::string::npos ? width : height();
        if (completion) completion(platform::ScriptResult{common::String::fromUtf8(std::to_string(value)), std::nullopt});
    }
};

class EditorPageReadyTest : public testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        imprint::IMRConfig& config = imprint::IMRConfig::instance();
        config.images.clear();
        config.text = u"In the beginning";
        config.reference = u"Genesis 1:1";
        config.defaultFont = u"";
        config.fonts = {imprint::IMRFont(u"Serif", u"DejaVu Serif")};
        editor->loadViewIfNeeded();
        editor->attachPage(page);
    }
    void TearDown() override {
        imprint::IMRConfig& config = imprint::IMRConfig::instance();
        config.rtl = false;
        config.text = u"";
        config.reference = u"";
        config.fonts = {imprint::IMRFont(u"Helvetica", u"Helvetica")};
        platform::setMainQueue(nullptr);
    }
    /// The page calls made so far, as "function arguments" lines.
    std::vector<std::string> calls() const {
        std::vector<std::string> lines;
        for (const auto& call : page->calls()) lines.push_back(call.functionName.toUtf8() + " " + call.jsonArguments.toUtf8());
        return lines;
    }
    bool called(const std::string& line) const {
        const auto lines = calls();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    platform::ManualMainQueue queue;
    std::shared_ptr<MeasuredPage> page = std::make_shared<MeasuredPage>();
    std::shared_ptr<imprint::IMRCustomizeViewController> editor = std::make_shared<imprint::IMRCustomizeViewController>();
};

TEST_F(EditorPageReadyTest, ThePageShowsTheTextStyledAndTheBlockAtThreeQuartersOfItsWidth) {
    for (const bool rtl : {false, true}) {
        SCOPED_TRACE(rtl ? "right to left" : "left to right");
        imprint::IMRConfig::instance().rtl = rtl;
        page->finishLoad();
        const auto lines = calls();
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.front(), R"(reset ["In the beginning","Genesis 1:1"])");
        EXPECT_EQ(called(R"(setStyleText ["direction","rtl"])"), rtl) << "a direction only for right-to-left text";
        EXPECT_TRUE(called(R"(setStyleText ["text-align","center"])"));
        EXPECT_TRUE(called(R"(setStyleReference ["font-family","DejaVu Serif"])")) << "the first font without a default";
        EXPECT_TRUE(called(R"(setStyleText ["font-weight","bold"])"));
        EXPECT_FALSE(called(R"(setStyleReference ["font-weight","bold"])")) << "the reference starts plain";
        EXPECT_EQ(editor->widthInPixels(), 400);
        EXPECT_EQ(editor->alignmentPanel().getDivWidth(), 300);
        EXPECT_FALSE(editor->pageFitted()) << "the fitting waits a quarter second";
        queue.advance(std::chrono::milliseconds(250));
        EXPECT_TRUE(editor->pageFitted());
        EXPECT_FLOAT_EQ(editor->fontSizePanel().getFontSizeMaximum(), 400.0f / 9);
        page->finishLoad();
    }
}

TEST_F(EditorPageReadyTest, FittingLowersBothSizesAPointAStepUntilTheBlockIsLowEnough) {
    // 20 points of text make a block 500 high; each point less takes 25 off.
    page->height = [this] { return editor->fontSizePanel().getFontSize() * 25; };
    page->finishLoad();
    const float referenceBefore = editor->referencePanel()->getFontSize();
    queue.advance(std::chrono::milliseconds(250));
    // The limit is 0.9 of the width: 360, reached at 14 points (350).
    EXPECT_EQ(editor->fontSizePanel().getFontSize(), 14);
    EXPECT_EQ(editor->referencePanel()->getFontSize(), referenceBefore - 6);
    EXPECT_LE(page->measurements, 12) << "one measurement a step, and the width";
}

TEST_F(EditorPageReadyTest, ANarrowerPageGetsANarrowerBlockAndTheTextFittedAgain) {
    page->height = [this] { return editor->fontSizePanel().getFontSize() * 25; };
    page->finishLoad();
    queue.advance(std::chrono::milliseconds(250));
    ASSERT_EQ(editor->fontSizePanel().getFontSize(), 14);
    page->width = 300;
    editor->sizeChanged();
    EXPECT_EQ(editor->widthInPixels(), 300);
    EXPECT_EQ(editor->alignmentPanel().getDivWidth(), 225);
    // The limit is now 270: reached at 10 points (250).
    EXPECT_EQ(editor->fontSizePanel().getFontSize(), 10);
    EXPECT_FLOAT_EQ(editor->fontSizePanel().getFontSizeMaximum(), 300.0f / 9);
}

}  // namespace

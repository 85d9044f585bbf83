// The editor's toolbar and panel stack, and the screen's drag of the text block, without a
// window: which panel shows after a sequence of taps and closes, the word colour mode, and a
// drag moving the block by whole points.
#include "imprint/config/IMRConfig.h"
#include "imprint/editor/EditorToolbar.h"
#include "imprint/editor/IMRCustomizeViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using imprint::EditorPanel;
using imprint::EditorToolbar;

TEST(EditorToolbarTest, TapsAndClosesDecideThePanelOnTopAndKeepTheSelection) {
    // The panel counts for a tap only; close and picker steps pass an empty value that the loop
    // below ignores.
    struct Step {
        enum Kind { tap, close, picker } kind;
        EditorPanel panel;
    };
    struct Case {
        const char* name;
        bool reference;
        std::vector<Step> steps;
        EditorPanel top;
        EditorPanel selected;
        bool wordMode;
    };
    // The panel on top and the selected button are expected separately because a close changes
    // only the first. Tapping shadow, then alignment, then closing leaves shadow on top while
    // alignment stays selected. In these cases the word colour mode goes with the selected button,
    // not with the top panel, which is why it outlasts a close.
    const Case cases[] = {
        {"at start the picture chooser", true, {}, EditorPanel::pictureChooser, EditorPanel::pictureChooser, false},
        {"a button brings its panel", true, {{Step::tap, EditorPanel::fontSize}}, EditorPanel::fontSize, EditorPanel::fontSize, false},
        {"a close uncovers the panel below, selection stays",
         true,
         {{Step::tap, EditorPanel::shadow}, {Step::tap, EditorPanel::alignment}, {Step::close, {}}},
         EditorPanel::shadow,
         EditorPanel::alignment,
         false},
        {"the extras button brings the blur panel, a close the one below",
         true,
         {{Step::tap, EditorPanel::colourFilter}, {Step::tap, EditorPanel::extras}, {Step::close, {}}},
         EditorPanel::colourFilter,
         EditorPanel::extras,
         false},
        {"the picker comes over the colour panel",
         true,
         {{Step::tap, EditorPanel::colour}, {Step::picker, {}}},
         EditorPanel::colourPicker,
         EditorPanel::colour,
         false},
        {"word colour mode until another button",
         true,
         {{Step::tap, EditorPanel::wordColour}},
         EditorPanel::wordColour,
         EditorPanel::wordColour,
         true},
        {"another button ends word colour mode",
         true,
         {{Step::tap, EditorPanel::wordColour}, {Step::tap, EditorPanel::colour}},
         EditorPanel::colour,
         EditorPanel::colour,
         false},
        {"a close keeps word colour mode",
         true,
         {{Step::tap, EditorPanel::wordColour}, {Step::close, {}}},
         EditorPanel::pictureChooser,
         EditorPanel::wordColour,
         true},
        {"without a reference its button does nothing",
         false,
         {{Step::tap, EditorPanel::fontSize}, {Step::tap, EditorPanel::referenceFont}},
         EditorPanel::fontSize,
         EditorPanel::fontSize,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new toolbar for each case, so no stack order or selection carries over.
        EditorToolbar toolbar(c.reference);
        for (const Step& step : c.steps) {
            if (step.kind == Step::tap) toolbar.tap(step.panel);
            if (step.kind == Step::close) toolbar.closeTop();
            if (step.kind == Step::picker) toolbar.showColourPicker();
        }
        EXPECT_EQ(toolbar.top(), c.top);
        EXPECT_EQ(toolbar.selected(), c.selected);
        EXPECT_EQ(toolbar.wordColourActive(), c.wordMode);
        // Closing reorders the stack without shortening it, so its size depends on the reference
        // alone: one panel fewer without it, however many steps were run.
        EXPECT_EQ(toolbar.order().size(), c.reference ? 11u : 10u) << "every panel stays in the stack";
    }
}

TEST(EditorToolbarTest, TheWordTapIsAttachedOnceAndRotateOnlyWithThePictureButton) {
    EditorToolbar toolbar(true);
    // The picture chooser is selected from the start, so rotating is offered before any tap.
    EXPECT_TRUE(toolbar.rotateOffered());
    toolbar.tap(EditorPanel::wordColour);
    EXPECT_TRUE(toolbar.takeWordTapRequest());
    // Taking the request also clears it, so a caller that asks after each tap attaches its handler
    // a single time.
    EXPECT_FALSE(toolbar.takeWordTapRequest());
    EXPECT_FALSE(toolbar.rotateOffered());
    toolbar.tap(EditorPanel::colour);
    toolbar.tap(EditorPanel::wordColour);
    EXPECT_FALSE(toolbar.takeWordTapRequest()) << "the second tap reuses the attached one";
    toolbar.tap(EditorPanel::pictureChooser);
    EXPECT_TRUE(toolbar.rotateOffered());
}

TEST(EditorToolbarTest, ADragMovesTheBlockByWholePointsAndStartsOverEachTime) {
    imprint::IMRConfig& config = imprint::IMRConfig::instance();
    // The configuration is one object shared by the whole program: pictures left by an earlier
    // test would be opened here instead of the fallback. The reference is emptied again at the end
    // for the tests that follow.
    config.images.clear();
    config.reference = u"John 11:35";
    auto editor = std::make_shared<imprint::IMRCustomizeViewController>();
    editor->loadViewIfNeeded();
    ASSERT_TRUE(editor->shownPicture());
    EXPECT_EQ(editor->shownPicture()->width(), 1080) << "no picture configured: the black square";
    // A page 1000 points wide with the block 750 wide: room on every side.
    editor->alignmentPanel().setImageWidth(1000);
    // The block leaves 1000 - 750 = 250 points of width free, so the small moves below are not
    // meant to meet an edge.
    editor->alignmentPanel().setDivWidth(750);
    // The starting margins are read, not assumed, so the checks hold wherever the block is first
    // placed.
    const std::int64_t left = editor->alignmentPanel().getDivLeftMargin();
    const std::int64_t top = editor->alignmentPanel().getDivTopMargin();
    editor->panBegan();
    editor->panMoved(4.2, 3.9);
    // The offsets count from the drag's start, not from the previous move: after 4.2 and 3.9, this
    // call brings the block to 10 and 6. Adding up the moves would give 14 and 9. The fraction is
    // cut off, as rounding 10.7 would give 11.
    editor->panMoved(10.7, 6.1);
    EXPECT_EQ(editor->alignmentPanel().getDivLeftMargin(), left + 10);
    EXPECT_EQ(editor->alignmentPanel().getDivTopMargin(), top + 6);
    // A new drag counts from its own start.
    editor->panBegan();
    // The base is now the margin the first drag left, left + 10. The offset -3.5 is cut towards
    // zero to -3, giving left + 7; rounding down to -4 would give left + 6.
    editor->panMoved(-3.5, 0);
    EXPECT_EQ(editor->alignmentPanel().getDivLeftMargin(), left + 7);
    config.reference = u"";
}

}  // namespace

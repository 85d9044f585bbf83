// The floating-label field's states without a window: the caption only from an edit that starts
// empty, greyed at rest, gone when the edit ends empty; one bottom line; the password toggle
// keeping the whole text and refusing copy and paste.

#include "accountscreens/FloatingLabelTextField.h"

#include <gtest/gtest.h>

namespace {

using app::FloatingLabelTextField;
using Caption = FloatingLabelTextField::Caption;

// Here addFloatingLabel stands for the start of an edit and removeFloatingLabel for its end. The
// steps build on one field, whose caption goes Absent, Active, Resting, Active, Absent, so their
// order matters.
TEST(FloatingLabelTextField, CaptionFollowsTheEditsStartsAndEnds) {
    FloatingLabelTextField field("email");
    field.setPlaceholderText(u"Email Address");
    // A known edit colour lets the later checks tell the active caption from the resting one.
    field.floatingLabelColor = platform::Color::white();
    EXPECT_EQ(field.caption(), Caption::Absent);
    EXPECT_EQ(field.shownPlaceholder(), u"Email Address");

    field.addFloatingLabel();
    EXPECT_EQ(field.caption(), Caption::Active);
    EXPECT_EQ(field.shownPlaceholder(), u"") << "the placeholder shows only in the caption";
    EXPECT_EQ(field.captionColor(), platform::Color::white());
    field.setText(u"a@b.c");
    field.removeFloatingLabel();
    EXPECT_EQ(field.caption(), Caption::Resting);
    EXPECT_NE(field.captionColor(), platform::Color::white()) << "greyed at rest";
    field.addFloatingLabel();
    EXPECT_EQ(field.caption(), Caption::Active) << "back in the edit colour, still one caption";
    // The text is emptied during the edit, so its end takes the caption away and the placeholder
    // moves back into the field.
    field.setText(u"");
    field.removeFloatingLabel();
    EXPECT_EQ(field.caption(), Caption::Absent);
    EXPECT_EQ(field.shownPlaceholder(), u"Email Address");

    // Text filled in by code: an edit that starts on it shows no caption.
    FloatingLabelTextField prefilled("name");
    prefilled.setPlaceholderText(u"Your Name");
    prefilled.setText(u"Ada");
    prefilled.addFloatingLabel();
    // The first field did turn Active with text in it, but it already had a resting caption; this
    // one has none to bring back.
    EXPECT_EQ(prefilled.caption(), Caption::Absent);
    EXPECT_EQ(prefilled.shownPlaceholder(), u"Your Name");
}

TEST(FloatingLabelTextField, BottomLineIsSingleAndTakesTheAccentWhileEdited) {
    FloatingLabelTextField field("name");
    EXPECT_FALSE(field.hasBottomBorder());
    field.addBottomBorder();
    field.addBottomBorder();
    EXPECT_TRUE(field.hasBottomBorder());
    // Set while the field is at rest, so the line must not show it until an edit starts.
    field.activeBorderColor = platform::Color::black();
    EXPECT_NE(field.bottomLineColor(), platform::Color::black());
    field.addFloatingLabel();
    EXPECT_EQ(field.bottomLineColor(), platform::Color::black());
    // No text was ever set, so the line loses the accent at the end of the edit whether or not a
    // caption stays.
    field.removeFloatingLabel();
    EXPECT_NE(field.bottomLineColor(), platform::Color::black());
}

TEST(FloatingLabelTextField, PasswordToggleShowsAndHidesTheWholeText) {
    FloatingLabelTextField plain("name");
    EXPECT_FALSE(plain.isSecureTextEntry());
    EXPECT_TRUE(plain.canCopyOrPaste());
    plain.togglePasswordView();
    EXPECT_FALSE(plain.isSecureTextEntry()) << "no toggle, nothing to flip";

    FloatingLabelTextField password("password");
    password.enablePasswordToggle();
    // A non-ASCII letter and a space are included, and the same text must come back after two
    // toggles.
    password.setText(u"p\u00e4ss word");
    EXPECT_TRUE(password.isSecureTextEntry());
    EXPECT_FALSE(password.canCopyOrPaste());
    // The image names what a tap would do, not the present state: "show" while the text is hidden,
    // "hide" while it can be read.
    EXPECT_EQ(password.toggleImageName(), "ic_password_show");
    password.togglePasswordView();
    EXPECT_FALSE(password.isSecureTextEntry());
    EXPECT_EQ(password.toggleImageName(), "ic_password_hide");
    password.togglePasswordView();
    EXPECT_TRUE(password.isSecureTextEntry());
    EXPECT_EQ(password.text(), u"p\u00e4ss word");
}

// A new field starts left to right and changes on an explicit setRtl.
TEST(FloatingLabelTextField, DirectionIsForced) {
    FloatingLabelTextField field("name");
    EXPECT_FALSE(field.isRtl());
    field.setRtl(true);
    EXPECT_TRUE(field.isRtl());
}

}  // namespace

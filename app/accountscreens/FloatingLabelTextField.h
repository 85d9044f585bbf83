#pragma once

#include "common/text/String.h"
#include "platform/ui/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace app {

/// The one-line input of the account screens: a caption (the floating label) that shows the
/// placeholder above the field from the start of an edit on an empty field and stays, greyed,
/// while the field holds text; a one-point bottom line that takes the accent colour while the
/// field is edited; an optional show/hide toggle for passwords; a forced text direction.
///
/// The state lives here and the GTK part (FloatingLabelTextFieldGtk.cpp) draws it. Once the
/// widget exists the text lives only in it: text() reads the widget each time, so a password is
/// read when it is sent and kept nowhere else. Without a widget (tests) the text is held here.
/// Main thread only.
class FloatingLabelTextField {
public:
    static constexpr double FloatingLabelHeight = 14;

    /// What the caption shows, for the drawing and the tests.
    enum class Caption { Absent, Active, Resting };

    explicit FloatingLabelTextField(std::string name) : mName(std::move(name)) {}
    ~FloatingLabelTextField();
    FloatingLabelTextField(const FloatingLabelTextField&) = delete;
    FloatingLabelTextField& operator=(const FloatingLabelTextField&) = delete;

    /// The widget's name (the window tests find the field by it).
    const std::string& name() const { return mName; }

    common::String text() const;
    void setText(const common::String& text);

    /// The caption's text; also the placeholder while no caption is shown.
    const std::optional<common::String>& placeholderText() const { return mPlaceholder; }
    void setPlaceholderText(std::optional<common::String> text);
    /// The placeholder the field shows now: "" while the caption shows it instead.
    common::String shownPlaceholder() const;
    platform::Color placeholderColor = platform::Color::systemGray2();
    platform::Color textColor = platform::Color::black();
    platform::Color floatingLabelColor = platform::Color::black();
    /// The accent of the bottom line while the field is edited (the platform's blue).
    platform::Color activeBorderColor{0, 122.0 / 255, 1, 1};

    /// Edit start and end (focus in and out).
    void addFloatingLabel();
    void removeFloatingLabel();
    Caption caption() const { return mCaption; }
    /// The caption's colour now: floatingLabelColor while edited, gray at rest.
    platform::Color captionColor() const;

    /// Makes the bottom line; a second call adds nothing (one line per field).
    void addBottomBorder();
    bool hasBottomBorder() const { return mHasBottomLine; }
    /// The bottom line's colour now (gray at rest, the accent while edited).
    platform::Color bottomLineColor() const;

    void setRtl(bool rtl);
    bool isRtl() const { return mRtl; }

    /// Hides what is typed and adds the show/hide toggle; copy and paste out are refused.
    void enablePasswordToggle();
    bool hasPasswordToggle() const { return mToggle; }
    bool isSecureTextEntry() const { return mSecure; }
    /// The toggle's tap: shows or hides the text, keeping all of it.
    void togglePasswordView();
    /// The picture the toggle shows: "ic_password_show" while hidden, else "ic_password_hide".
    std::string toggleImageName() const;
    /// Whether copy, paste and select-all are offered (not on a field with a toggle).
    bool canCopyOrPaste() const { return !mToggle; }

    /// Enter in the field.
    std::function<void()> onActivate;

    /// The GTK widget, made on the first ask (nullptr without GTK).
    void* widget();
    /// The text entry inside the widget (where a click puts the keyboard), or nullptr.
    void* entryWidget() const;
    /// Redraws the widget from the state (after a change by code).
    void refresh();
    /// Puts the keyboard in the field.
    void focus();

private:
    struct Native;

    std::string mName;
    common::String mText{u""};
    std::optional<common::String> mPlaceholder;
    Caption mCaption = Caption::Absent;
    bool mEditing = false;
    bool mHasBottomLine = false;
    bool mRtl = false;
    bool mToggle = false;
    bool mSecure = false;
    std::shared_ptr<Native> mNative;
};

}  // namespace app

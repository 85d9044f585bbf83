#include "accountscreens/FloatingLabelTextField.h"

namespace app {

namespace {

const platform::Color kGray{0.5, 0.5, 0.5, 1};

}  // namespace

void FloatingLabelTextField::setPlaceholderText(std::optional<common::String> text) {
    mPlaceholder = std::move(text);
    refresh();
}

common::String FloatingLabelTextField::shownPlaceholder() const {
    if (mCaption != Caption::Absent) return common::String(u"");
    return mPlaceholder ? *mPlaceholder : common::String(u"");
}

void FloatingLabelTextField::addFloatingLabel() {
    mEditing = true;
    // Only an edit that starts on an empty field adds the caption (one shown stays single); a
    // caption at rest takes the edit colour again.
    if (text().isEmpty() || mCaption == Caption::Resting) mCaption = Caption::Active;
    refresh();
}

void FloatingLabelTextField::removeFloatingLabel() {
    mEditing = false;
    if (text().isEmpty()) {
        mCaption = Caption::Absent;
    } else if (mCaption == Caption::Active) {
        mCaption = Caption::Resting;
    }
    refresh();
}

platform::Color FloatingLabelTextField::captionColor() const {
    return mCaption == Caption::Active ? floatingLabelColor : kGray;
}

void FloatingLabelTextField::addBottomBorder() {
    mHasBottomLine = true;
    refresh();
}

platform::Color FloatingLabelTextField::bottomLineColor() const { return mEditing ? activeBorderColor : kGray; }

void FloatingLabelTextField::setRtl(bool rtl) {
    mRtl = rtl;
    refresh();
}

void FloatingLabelTextField::enablePasswordToggle() {
    mSecure = true;
    mToggle = true;
    refresh();
}

void FloatingLabelTextField::togglePasswordView() {
    if (!mToggle) return;
    mSecure = !mSecure;
    refresh();
}

std::string FloatingLabelTextField::toggleImageName() const {
    return mSecure ? "ic_password_show" : "ic_password_hide";
}

}  // namespace app

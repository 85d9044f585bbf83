#pragma once

#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <memory>

namespace platform {
class WebView;
}

namespace imprint {

/// The screen on which the reader edits the text and its reference as one plain text (the text,
/// a line break, the reference). Done splits it back, stores both in the configuration, has the
/// editor's page show them and goes back; the back action stores nothing. A host may supply a
/// subclass with its own text view (getTextView). Main thread only.
class EditTextBaseViewController : public platform::Screen {
public:
    EditTextBaseViewController();

    /// The editor's page, told of the edit; the screen does not keep it alive.
    std::weak_ptr<platform::WebView> webView;

    void viewDidLoad() override;
    /// The text as the reader has it now (the text view reports every change here).
    const common::String& editedText() const { return mEditedText; }
    void setEditedText(const common::String& text) { mEditedText = text; }
    bool referencePresent() const { return mReferencePresent; }
    virtual void onDoneButtonPressed();

    /// Has the page show the configuration's text and reference; nothing without a page.
    static void setTextAndReference(platform::WebView* view);

    void* nativeContentWidget() override;

protected:
    /// The multi-line text view (a GtkTextView); a subclass may return its own. Called once.
    virtual void* getTextView();

private:
    struct Native;
    std::shared_ptr<Native> mNative;
    common::String mEditedText{u""};
    bool mReferencePresent = false;
};

}  // namespace imprint

#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "ApplicationCommon/Views/HtmlContentView.h"

namespace app {

/// The viewer of a picture (an illustration of the publication, a page's picture): shows its
/// `html` in a web view, the pictures fitted into the screen.
class ImageAnnotationViewController : public CommonViewController {
public:
    ImageAnnotationViewController();

    common::String html{u""};
    /// The HTML is a picture page (the picture is the content), not an annotation's text.
    bool contentImage = false;

    /// The style that fits the pictures into the view, added to every page it shows.
    static const common::String FitPicturesScript;

    /// Loads `html` into the web view.
    void viewDidLoad() override;
    void* nativeContentWidget() override { return mContent.nativeWidget(); }
    const HtmlContentView& content() const { return mContent; }

private:
    HtmlContentView mContent;
};

}  // namespace app

#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/HtmlContentView.h"
#include "rizezivor/library/Reference.h"

#include <memory>
#include <optional>

namespace rizezivor {
class Links;
}

namespace app {

class BookCollection;
class RizezivorPageDelegate;

/// The base of the popups that show the content behind a tapped link (footnote,
/// cross-reference, note, audio clip): what they are given and a web view that shows `html`.
class AnnotationBaseViewController : public CommonViewController {
public:
    AnnotationBaseViewController();

    /// The reading screen, passed on to popups opened from this one.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    std::shared_ptr<rizezivor::Links> links;
    common::String html{u""};
    /// The collection id of the tapped link's page.
    common::String bcId{u""};
    common::String annotationType{u""};
    std::optional<rizezivor::Reference> reference;
    std::shared_ptr<BookCollection> currentBc;

    /// Loads `html` into the web view.
    void viewDidLoad() override;
    /// A popover's height fits its page once it has loaded: the page's height, at most
    /// Constants::AnnotationHeight (a longer page scrolls inside); the width stays the popover's.
    /// A page whose height cannot be told leaves the size as it is.
    void setPopoverSize();
    void* nativeContentWidget() override { return mContent.nativeWidget(); }
    const HtmlContentView& content() const { return mContent; }

private:
    HtmlContentView mContent;
};

}  // namespace app

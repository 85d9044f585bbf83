#pragma once

#include "common/text/String.h"

#include <memory>

namespace common {
class NavigationMenuItem;
}

namespace app {

class RizezivorViewController;

/// The app functions that a contents item asks for by name, and the least forms of what they
/// open: web addresses only as the app's outside-address rule allows, documents and pictures only
/// by a single file name inside their folder, and the radio. One per reading screen, which it
/// reads; main thread only.
class ReadingPageFunctions {
public:
    explicit ReadingPageFunctions(RizezivorViewController& screen);
    ReadingPageFunctions(const ReadingPageFunctions&) = delete;
    ReadingPageFunctions& operator=(const ReadingPageFunctions&) = delete;

    /// The function of that name, with its parameter.
    void perform(const common::String& functionName, const common::String& parameter);
    /// Opens the address outside the app (ExternalOpener: http, https, mailto and tel only); one
    /// that is refused or that nothing opens shows the alert "Cannot open URL".
    void openUrl(const common::String& address);
    /// The PDF document of that file name; a name that is not a single path component is refused.
    void documentButtonPressed(const common::String& fileName);
    /// The picture of that file name in the "illustrations" folder; likewise refused.
    void imageButtonPressed(const common::String& fileName);
    /// Opens the radio screen of the station with that id; nothing for an id that names none.
    void radioButtonPressed(const common::String& stationId);
    /// Back to the reading screen from the screen pushed over it (left through its bottom bar),
    /// then the item pressed there handled a moment later as if pressed on the screen's bar.
    void returnAndPress(const std::shared_ptr<common::NavigationMenuItem>& item);

    /// The document the PDF viewer is to show (a file name), and the picture the image viewer
    /// is to show (a path inside the illustrations folder); empty when none was asked for.
    const common::String& pdfLink() const { return mPdfLink; }
    const common::String& imageFile() const { return mImageFile; }
    /// The HTML of the picture page the image viewer is to show; empty when none was asked for.
    const common::String& annotationHtml() const { return mAnnotationHtml; }

private:
    RizezivorViewController& mScreen;
    common::String mPdfLink{u""};
    common::String mImageFile{u""};
    common::String mAnnotationHtml{u""};
};

}  // namespace app

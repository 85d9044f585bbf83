#pragma once

#include "common/text/String.h"
#include "common/writer/ExportType.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <memory>

namespace ios {

/// The page writer of the app on this platform: the library writer plus the position and
/// scrolling functions, a tap handler that reports text selection through the script
/// messages "addSelectedText" and "removeSelectedText" instead of navigation, no long-press
/// script, and small pages of its own (blank, full-screen picture and a message).
///
/// Like its base it writes one page at a time into a single buffer.
class DisplayWriterIOS : public rizezivor::DisplayWriter {
public:
    DisplayWriterIOS(std::shared_ptr<rizezivor::AppLibrary> library, common::ExportType exportType);

    /// The library's app scripts, then the position and scrolling functions.
    void writeJavaScriptForApp(common::String& sb) override;
    /// posYBottom, posYTop, viewPortHeight, calcScrollY, calcScrollHeight, checkvisible
    /// (which posts "returnElementBottom"), topcheckvisible and animateScroll.
    void writeJavaScriptForScrolling(common::String& sb);
    /// An empty page styled for the collection.
    common::String getHtmlForBlank(const BookCollectionPtr& collection);
    /// A black page that shows one picture at full width. The file name is an asset name
    /// relative to the page's base address; a name that could leave it (absolute, with a
    /// scheme, "..", control characters) gives an empty source.
    common::String getHtmlForImage(const common::String& fileName, const BookCollectionPtr& collection);
    using rizezivor::DisplayWriter::getHtmlForImage;
    /// A page styled for the collection that says one thing to the reader (why the pane holds
    /// no text): the message is plain text, centred, in its own direction.
    common::String getHtmlForMessage(const BookCollectionPtr& collection, const common::String& message);
    /// The tap handler of selectable text, reporting through script messages.
    void addFunctionOnClickText(common::String& sb) override;
    /// Nothing: pages here carry no context-menu suppression or selection-change report.
    void addJsToDisableLongPressContextMenu(common::String& sb) override;

    /// True when the name is a relative asset address that stays below the page's base.
    static bool isContainedAssetName(const common::String& fileName);
};

} // namespace ios

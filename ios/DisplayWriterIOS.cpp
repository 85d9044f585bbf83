#include "ios/DisplayWriterIOS.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/tables/iosScriptOnClickText.h"
#include "rizezivor/tables/iosScriptScrolling.h"
#include "rizezivor/writer/display/PageScript.h"
#include "rizezivor/writer/display/PageText.h"

namespace ios {

using common::String;

namespace {

// Each script is read once, on first use (thread-safe static initialisation).
const rizezivor::PageScript& scrollingScript() {
    static const rizezivor::PageScript script(rizezivor::tables::iosScriptScrolling());
    return script;
}

const rizezivor::PageScript& onClickTextScript() {
    static const rizezivor::PageScript script(rizezivor::tables::iosScriptOnClickText());
    return script;
}

/// A dot segment, also in the percent-encoded forms that address parsers decode.
bool isParentSegment(const String& segment) {
    const String lowered = segment.toLowerCase().replace(u"%2e", u".");
    return lowered == u"..";
}

} // namespace

DisplayWriterIOS::DisplayWriterIOS(std::shared_ptr<rizezivor::AppLibrary> library, common::ExportType exportType)
    : rizezivor::DisplayWriter(std::move(library), exportType) {}

void DisplayWriterIOS::writeJavaScriptForApp(String& sb) {
    rizezivor::DisplayWriter::writeJavaScriptForApp(sb);
    writeJavaScriptForScrolling(sb);
}

void DisplayWriterIOS::writeJavaScriptForScrolling(String& sb) { scrollingScript().appendTo(sb); }

String DisplayWriterIOS::getHtmlForBlank(const BookCollectionPtr& collection) {
    startHtml();
    writeHead(collection);
    // Always left to right: the page has no text of its own.
    addLine(u"<body class=\"single\" dir=\"LTR\">");
    endBody();
    endHtml();
    return getHtml();
}

String DisplayWriterIOS::getHtmlForMessage(const BookCollectionPtr& collection, const String& message) {
    startHtml();
    writeHead(collection);
    addLine(String(u"<body class=\"single\" dir=\"") + (common::StringUtils::isRtl(message) ? u"RTL" : u"LTR") + u"\">");
    addLine(String(u"<div class=\"pane-message\" role=\"status\" style=\"margin: 3em 1.5em; text-align: center; "
                   u"font-style: italic;\">") +
            common::HtmlUtils::escapeHtml(message) + u"</div>");
    endBody();
    endHtml();
    return getHtml();
}

String DisplayWriterIOS::getHtmlForImage(const String& fileName, const BookCollectionPtr& collection) {
    const String source = isContainedAssetName(fileName) ? fileName : String(u"");
    startHtml();
    writeHead(collection);
    addLine(u"<body style=\"background-color: black;\">");
    addLine(div(u"image", String(u"<img src=\"") + rizezivor::PageText::escapeAttribute(source) +
                              u"\" style=\"width: 100%; object-fit: contain\" />"));
    endBody();
    endHtml();
    return getHtml();
}

void DisplayWriterIOS::addFunctionOnClickText(String& sb) { onClickTextScript().appendTo(sb); }

void DisplayWriterIOS::addJsToDisableLongPressContextMenu(String&) {}

bool DisplayWriterIOS::isContainedAssetName(const String& fileName) {
    if (fileName.isNull() || fileName.isEmpty()) return false;
    for (int i = 0; i < fileName.length(); ++i) {
        const char16_t c = fileName.charAt(i);
        // Parsers drop tabs and line breaks inside addresses, so "java\tscript:" would be a scheme.
        if (c < 0x20 || c == 0x7F || c == u'\\') return false;
    }
    if (common::PageEscapes::isAbsoluteUrl(fileName)) return false;
    // Only the path counts: a query or fragment ends it.
    int pathEnd = fileName.length();
    for (char16_t mark : {u'?', u'#'}) {
        const int at = fileName.indexOf(mark);
        if (at >= 0 && at < pathEnd) pathEnd = at;
    }
    const String path = fileName.substring(0, pathEnd);
    int start = 0;
    while (start <= path.length()) {
        int end = path.indexOf(u'/', start);
        if (end < 0) end = path.length();
        if (isParentSegment(path.substring(start, end))) return false;
        start = end + 1;
    }
    return true;
}

} // namespace ios

// The generated documents of an EPUB package: container, package document, NCX, navigation
// document, title page and page styles.
#include "common/writer/epub/EpubWriter.h"

#include "common/text/StringUtils.h"

#include <ctime>

namespace common {

namespace {

// Namespace names are identifiers compared character by character, not addresses to load, so even
// a change from http to https would break the documents.
const char16_t* const kXhtmlNamespace = u"http://www.w3.org/1999/xhtml";
const char16_t* const kOpsNamespace = u"http://www.idpf.org/2007/ops";
const char16_t* const kOpfNamespace = u"http://www.idpf.org/2007/opf";
const char16_t* const kDcNamespace = u"http://purl.org/dc/elements/1.1/";
const char16_t* const kNcxNamespace = u"http://www.daisy.org/z3986/2005/ncx/";
const char16_t* const kSvgNamespace = u"http://www.w3.org/2000/svg";
const char16_t* const kXlinkNamespace = u"http://www.w3.org/1999/xlink";

String number(long long value) { return String::number(value); }

// Seconds precision with a literal Z, the form EPUB 3 requires for dcterms:modified. gmtime_r
// fills the local struct instead of a buffer shared between threads.
String utcNow() {
    std::time_t now = std::time(nullptr);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return String::fromAscii(text);
}

// Adds the tokens of one properties text to another, leaving out repeats.
void addPropertyTokens(StringList& tokens, const String& properties) {
    // Tabs count as spaces, and the empty pieces that double spaces leave are dropped. With "svg"
    // already in the list, the text "scripted  svg" adds just "scripted".
    for (const String& token : StringUtils::split(StringUtils::nullToEmpty(properties).replace(u'\t', u' '), u' ')) {
        if (!token.isEmpty() && std::find(tokens.begin(), tokens.end(), token) == tokens.end()) {
            tokens.push_back(token);
        }
    }
}

} // namespace

// Readers compare this text exactly, so it is returned without the line end that listToString
// would add.
String EpubWriter::getMimetype() const { return u"application/epub+zip"; }

// Points readers to the package document. The path has to match the folder and name under which
// prepareContent adds content.opf, "OEBPS/content.opf" by default.
String EpubWriter::getContainerXml() const {
    return listToString({
        u"<?xml version=\"1.0\"?>",
        u"<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">",
        u"  <rootfiles>",
        u"    <rootfile full-path=\"" + encode(getOEBPS_FOLDER()) +
            u"/content.opf\" media-type=\"application/oebps-package+xml\"/>",
        u"  </rootfiles>",
        u"</container>",
    });
}

String EpubWriter::getPageStylesCss() const {
    return listToString({u"@page {", u"\t  margin-bottom: 5pt;", u"\t  margin-top: 5pt", u"\t}"});
}

// The caller passes the date in, so that dc:date and dcterms:modified carry the same moment.
StringList EpubWriter::getMetadataLines(const String& date) const {
    StringList lines = {
        u"<metadata xmlns:dc=\"" + String(kDcNamespace) + u"\">",
        u"  <dc:language>" + encode(mLangCode) + u"</dc:language>",
        u"  <dc:title>" + encode(mTitle) + u"</dc:title>",
        u"  <dc:date>" + date + u"</dc:date>",
        u"  <meta property=\"dcterms:modified\">" + date + u"</meta>",
    };
    // The EPUB 2 way to name the cover, by manifest id; the EPUB 3 way is the "cover-image"
    // property from getManifestProperties.
    if (hasCover()) lines.push_back(u"  <meta name=\"cover\" content=\"" + encode(getCOVER_ID()) + u"\"/>");
    // The id "uid" is what the unique-identifier attribute in getContentOpf refers to, so the two
    // must change together.
    lines.push_back(u"  <dc:identifier id=\"uid\">" + encode(mUuid) + u"</dc:identifier>");
    lines.emplace_back(u"");
    lines.emplace_back(u"  <!-- Media Overlays metadata -->");
    int64_t total = 0;
    for (const auto& item : mContentItems) {
        if (item->getMediaType() != EpubMediaType::AUDIO_MP3) continue;
        // A duration refines the overlay it belongs to; without an overlay id there is nothing to refine.
        if (item->hasMediaOverlay()) {
            lines.push_back(u"  <meta property=\"media:duration\" refines=\"#" + encode(item->getMediaOverlayId()) +
                            u"\">" + getDurationAsHMS(item->getAudioDuration()) + u"</meta>");
        }
        // The total also counts audio without an overlay, while zero and negative durations add
        // nothing. Clips of 1500 and 2500 ms give "0:00:04.000".
        if (item->getAudioDuration() > 0) total += item->getAudioDuration();
    }
    if (total > 0) lines.push_back(u"  <meta property=\"media:duration\">" + getDurationAsHMS(total) + u"</meta>");
    lines.emplace_back(u"  <meta property=\"media:active-class\">-epub-media-overlay-active</meta>");
    lines.emplace_back(u"");
    lines.emplace_back(u"</metadata>");
    return lines;
}

// The writer's own token comes first, at most one per item, followed by the item's properties
// without repeats. A table of contents item with the properties "nav scripted" therefore yields
// "nav scripted", not a second "nav".
String EpubWriter::getManifestProperties(const EpubContentItem& item) const {
    StringList tokens;
    const String& id = item.getId();
    if (id == getTOC_ID()) {
        tokens.emplace_back(u"nav");
    } else if (id == getCOVER_ID() && hasCover()) {
        tokens.emplace_back(u"cover-image");
    } else if (id == getTITLEPAGE_ID() && hasCover()) {
        tokens.emplace_back(u"svg");
    }
    addPropertyTokens(tokens, item.getProperties());
    return StringUtils::joinStrings(tokens, u" ");
}

String EpubWriter::getManifestLine(const EpubContentItem& item) const {
    const String folderPrefix = getOEBPS_FOLDER() + u"/";
    String href = StringUtils::nullToEmpty(item.getFilename());
    // Manifest links are relative to content.opf, which lies in the content folder itself, so that
    // folder is cut off: "OEBPS/text/a.xhtml" becomes "text/a.xhtml".
    if (href.startsWith(getOEBPS_FOLDER())) href = href.replace(folderPrefix.view(), u"");
    String properties = getManifestProperties(item);
    String line = u"  <item id=\"" + encode(item.getId()) + u"\" href=\"" + encode(href) + u"\" ";
    // The attribute is left out altogether when there are no tokens, rather than written empty.
    if (!properties.isEmpty()) line += u"properties=\"" + encode(properties) + u"\" ";
    line += u"media-type=\"" + item.getMediaType()->getMimeType() + u"\"";
    // Only content documents may name their overlay; audio items carry the id for the durations.
    if (item.hasMediaOverlay() && (item.isXhtml() || item.getMediaType() == EpubMediaType::IMAGE_SVG)) {
        line += u" media-overlay=\"" + encode(item.getMediaOverlayId()) + u"\"";
    }
    return line + u"/>";
}

String EpubWriter::getContentOpf() const {
    const String date = utcNow();
    StringList lines = {
        u"<?xml version='1.0' encoding='utf-8'?>",
        u"<package xmlns=\"" + String(kOpfNamespace) + u"\" version=\"3.0\" unique-identifier=\"uid\">",
        u"",
    };
    for (String& line : getMetadataLines(date)) lines.push_back(std::move(line));
    lines.emplace_back(u"");
    lines.emplace_back(u"<manifest>");
    for (const auto& item : mContentItems) {
        // Items without a media type stay out of the manifest; getManifestLine reads the MIME type
        // through it and relies on this check.
        if (item->hasMediaType()) lines.push_back(getManifestLine(*item));
    }
    lines.emplace_back(u"</manifest>");
    lines.emplace_back(u"");
    // "ncx" is the manifest id that prepareContent gives toc.ncx.
    lines.emplace_back(u"<spine toc=\"ncx\">");
    const String titlePageId = getTITLEPAGE_ID();
    const String tocId = getTOC_ID();
    // The spine follows list order, so the position at which an XHTML item was added decides where
    // it is read. The title page and table of contents are marked non-linear, which keeps them out
    // of the main reading flow.
    for (const auto& item : mContentItems) {
        if (!item->isXhtml()) continue;
        bool linear = item->getId() != titlePageId && item->getId() != tocId;
        lines.push_back(u"  <itemref idref=\"" + encode(item->getId()) + u"\" linear=\"" +
                        (linear ? u"yes" : u"no") + u"\"/>");
    }
    // The guide names titlepage.xhtml literally; it must equal the file name used in
    // prepareContent.
    for (const char16_t* line : {u"</spine>", u"", u"<guide>",
                                 u"  <reference href=\"titlepage.xhtml\" type=\"cover\" title=\"Cover\"/>",
                                 u"</guide>", u"", u"</package>"}) {
        lines.emplace_back(line);
    }
    return listToString(lines);
}

// Turns the flat list of levels into nested navPoint elements by looking one entry ahead. For
// levels 0, 1, 0 the first point stays open, the second closes itself and then its parent, and the
// third closes itself.
StringList EpubWriter::getNavPointLines() const {
    StringList lines;
    int open = 0;
    const int count = mTocItems.size();
    for (int n = 1; n <= count; ++n) {
        const EpubTocItem& item = *mTocItems.get(n - 1);
        const int level = item.getNestingLevel();
        // The count n starts at 1 but the list at 0, so get(n) is the following entry. The 0 after
        // the last entry closes whatever is still open.
        const int next = n < count ? mTocItems.get(n)->getNestingLevel() : 0;
        lines.push_back(u"  <navPoint id=\"navPoint-" + number(n) + u"\" playOrder=\"" + number(n) + u"\">");
        lines.emplace_back(u"    <navLabel>");
        lines.push_back(u"      <text>" + encode(item.getLabel()) + u"</text>");
        lines.emplace_back(u"    </navLabel>");
        lines.push_back(u"    <content src=\"" + encode(item.getRef()) + u"\"/>");
        // The next entry lies deeper, so this point stays open as its parent; open counts such
        // points.
        if (next > level) {
            ++open;
            continue;
        }
        lines.emplace_back(u"  </navPoint>");
        while (open > next) {
            lines.emplace_back(u"  </navPoint>");
            --open;
        }
    }
    return lines;
}

String EpubWriter::getTableOfContentsNcx() const {
    StringList lines = {
        u"<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"no\"?>",
        u"<ncx xmlns=\"" + String(kNcxNamespace) + u"\" version=\"2005-1\">",
        u"  <head>",
        u"    <meta content=\"" + encode(mUuid) + u"\" name=\"dtb:uid\" />",
        u"    <meta content=\"" + number(getTocDepth()) + u"\" name=\"dtb:depth\" />",
        u"    <meta content=\"0\" name=\"dtb:totalPageCount\" />",
        u"    <meta content=\"0\" name=\"dtb:maxPageNumber\" />",
        u"  </head>",
        u"",
        u"<docTitle>",
        u"  <text>" + encode(mTitle) + u"</text>",
        u"</docTitle>",
        u"",
        u"<navMap>",
    };
    for (String& line : getNavPointLines()) lines.push_back(std::move(line));
    for (const char16_t* line : {u"</navMap>", u"", u"</ncx>"}) lines.emplace_back(line);
    return listToString(lines);
}

// Nested lists for the navigation document, where current is the level of the innermost open list
// and -1 means none. For levels 0, 1, 0 the first entry's li stays open around an inner ol, the
// second entry closes both, and the third closes the outer ol.
StringList EpubWriter::getNavListLines() const {
    StringList lines;
    int current = -1;
    const int count = mTocItems.size();
    for (int n = 0; n < count; ++n) {
        const EpubTocItem& item = *mTocItems.get(n);
        const int level = item.getNestingLevel();
        // Here the end mark is -1, not 0 as in getNavPointLines, because the outermost ol has to
        // be closed as well.
        const int next = n + 1 < count ? mTocItems.get(n + 1)->getNestingLevel() : -1;
        if (level > current) {
            ++current;
            lines.push_back(spaces(4 * current + 2) + u"<ol>");
        }
        String entry = spaces(4 * current + 4) + u"<li><a href=\"" + encode(item.getRef()) + u"\">" +
                       encode(item.getLabel()) + u"</a>";
        // When a deeper entry follows, the li stays open, since the nested ol must lie inside it.
        if (level >= next) entry += u"</li>";
        lines.push_back(entry);
        if (next < level) {
            while (current > next) {
                lines.push_back(spaces(4 * current + 2) + u"</ol>");
                // The outermost list has no li around it, so nothing more is closed at level 0.
                if (current > 0) lines.push_back(spaces(4 * current) + u"</li>");
                --current;
            }
        }
    }
    return lines;
}

String EpubWriter::getTableOfContentsXhtml() const {
    const String lang = encode(mLangCode);
    StringList lines = {
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        u"<html xmlns=\"" + String(kXhtmlNamespace) + u"\" xmlns:epub=\"" + String(kOpsNamespace) +
            u"\" xml:lang=\"" + lang + u"\" lang=\"" + lang + u"\">",
        u"<head>",
        u"   <title>Table of Contents</title>",
        u"   <link rel=\"stylesheet\" type=\"text/css\" href=\"" + encode(mStylesheetFilename) + u"\" />",
        u"</head>",
        u"",
        u"<body>",
        u"",
        u"<nav epub:type=\"toc\" id=\"toc\">",
    };
    // The temporary list lives until the loop ends, so its lines can be moved out instead of
    // copied.
    for (String& line : getNavListLines()) lines.push_back(std::move(line));
    for (const char16_t* line : {u"</nav>", u"", u"</body>", u"</html>"}) lines.emplace_back(line);
    return listToString(lines);
}

String EpubWriter::getTitlePageXtml() const {
    const String lang = encode(mLangCode);
    StringList lines = {
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?>",
        u"<html xmlns=\"" + String(kXhtmlNamespace) + u"\" xml:lang=\"" + lang + u"\" lang=\"" + lang + u"\">",
        u"<head>",
        u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>",
        u"<title>Cover</title>",
        u"<style type=\"text/css\" title=\"override_css\">",
        u"@page {padding: 0pt; margin:0pt}",
        u"body { text-align: center; padding:0pt; margin: 0pt; }",
        u"</style>",
        u"</head>",
        u"",
        u"<body>",
        u"<div>",
    };
    if (hasCover()) {
        // The same size goes into the viewBox and the image, so the picture fills the drawing area
        // exactly and scales to the page with its proportions kept: 600 by 800 gives "0 0 600
        // 800".
        const String width = number(mCoverImageWidth);
        const String height = number(mCoverImageHeight);
        lines.push_back(u"<svg xmlns=\"" + String(kSvgNamespace) + u"\" xmlns:xlink=\"" + String(kXlinkNamespace) +
                        u"\" version=\"1.1\" width=\"100%\" height=\"100%\" viewBox=\"0 0 " + width + u" " + height +
                        u"\" preserveAspectRatio=\"xMidYMid meet\">");
        lines.push_back(u"  <image width=\"" + width + u"\" height=\"" + height + u"\" xlink:href=\"" +
                        encode(getCoverFilename()) + u"\"/>");
        lines.emplace_back(u"</svg>");
    } else {
        // Without a cover picture the page shows the title instead of an empty image.
        lines.push_back(u"<h1>" + encode(mTitle) + u"</h1>");
    }
    for (const char16_t* line : {u"</div>", u"</body>", u"</html>"}) lines.emplace_back(line);
    return listToString(lines);
}

} // namespace common

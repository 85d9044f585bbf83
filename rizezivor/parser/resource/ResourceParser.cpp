/*
 * Turns the lines of a resource file into items with content elements. Loading from a folder reads
 * the whole file first and only then hands its lines on. Each line is split into marker, index and
 * text, and the load loop acts on the marker name, carrying the current item and the current
 * element from line to line. The order of lines therefore matters: an element needs an item before
 * it, and a text line needs an element.
 */
#include "rizezivor/parser/resource/ResourceParser.h"

#include "common/io/ContainedPath.h"
#include "common/io/LineReader.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceItems.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// One line taken apart: marker name (empty for a text line), index and text.
struct ResourceLine {
    String marker{u""};
    String index{u""};
    String text{u""};
};

std::u16string_view skipResourceSpaces(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') text.remove_prefix(1);
    return text;
}

/// The index runs to the next space after leading spaces; the text is what follows further spaces.
void readResourceIndex(std::u16string_view rest, ResourceLine& line) {
    rest = skipResourceSpaces(rest);
    std::size_t end = rest.find(u' ');
    // Without a second space end is npos and substr takes the whole rest: "12" gives index 12 and
    // no text, while "12 Intro" gives 12 and Intro.
    line.index = String(rest.substr(0, end));
    line.text = end == std::u16string_view::npos ? String(u"") : String(skipResourceSpaces(rest.substr(end)));
}

ResourceLine splitResourceLine(const String& raw, const Markers& markers) {
    ResourceLine line;
    std::u16string_view view = raw.view();
    if (view.empty() || view.front() != u'\\') {
        line.text = raw;
        return line;
    }
    std::size_t space = view.find(u' ');
    if (space == std::u16string_view::npos) {
        // All marker. The index of an index marker is left empty here: an id is never taken
        // over from an earlier line.
        line.marker = String(view.substr(1));
        return line;
    }
    line.marker = String(view.substr(1, space - 1));
    std::u16string_view rest = view.substr(space + 1);
    // Tested before the inline check, so rid and aid keep their index whatever the table says of
    // them.
    if (ResourceParser::isMarkerTakesIndex(line.marker)) {
        readResourceIndex(rest, line);
        return line;
    }
    line.text = String(rest);
    // An inline marker, or a name with "*", at the start of a line belongs to running text. With
    // bd inline, "\bd word\bd*" stays whole and continues the open element instead of starting
    // one.
    if (Marker::isInline(markers.getFromName(line.marker)) || line.marker.view().find(u'*') != std::u16string_view::npos) {
        line.text = raw; // read as text, the marker kept
        line.marker = String(u"");
    }
    return line;
}

} // namespace

bool ResourceParser::isMarkerTakesIndex(const String& marker) {
    return marker.equalsIgnoreCase(u"rid") || marker.equalsIgnoreCase(u"aid");
}

Markers& ResourceParser::getMarkers() const { return mLibrary->getConfig().getMarkers(); }

void ResourceParser::loadResourcesFromStringList(ResourceCollection& collection, const common::StringList& lines) const {
    ResourceItems& items = collection.getResourceItems();
    items.clear();
    const Markers& markers = getMarkers();
    std::shared_ptr<ResourceItem> item;
    std::shared_ptr<Element> element;
    // Lets rname and ref fill the item a rid has just started, as long as hasContent() is false;
    // after that, either one begins a new item.
    auto startItemUnlessFresh = [&] {
        if (item && !item->hasContent()) return;
        item = std::make_shared<ResourceItem>();
        items.add(item);
    };
    bool first = true;
    for (const String& raw : lines) {
        // The byte order mark must go before the split; with it in front, the first line would not
        // start with a backslash and would count as text.
        ResourceLine line = splitResourceLine(first ? StringUtils::removeUTF8BOM(raw) : raw, markers);
        first = false;
        const String& name = line.marker;
        if (StringUtils::isBlank(name)) {
            if (element && StringUtils::isNotBlank(line.text)) element->appendContent(line.text);
        } else if (name.equalsIgnoreCase(u"rid")) {
            item = std::make_shared<ResourceItem>();
            item->setId(line.index);
            items.add(item);
        } else if (name.equalsIgnoreCase(u"aid")) {
            if (item && !line.index.isEmpty()) items.setReferenceId(item, line.index);
        } else if (name.equalsIgnoreCase(u"rname")) {
            startItemUnlessFresh();
            item->setName(line.text);
        } else if (name.equalsIgnoreCase(u"ref")) {
            startItemUnlessFresh();
            item->setReference(std::make_shared<Reference>(line.text));
        } else if (name.equalsIgnoreCase(u"title")) {
            collection.setTitle(line.text);
        } else if (name.equalsIgnoreCase(u"copyright")) {
            collection.setCopyright(line.text);
        } else if (item && !markers.getMarkerTypes(name).isEmpty()) {
            // Tested last, so the names above work without a table entry. A marker whose kinds set
            // is empty is skipped, as is content before the first item.
            element = item->getElements()->addElement(name, line.text);
        }
    }
    collection.setItemCount(items.size());
}

bool ResourceParser::loadResourcesFromFolder(ResourceCollection& collection, const String& folder) const {
    String path = common::ContainedPath::join(folder, collection.getFilename(), "ResourceParser::loadResourcesFromFolder");
    if (path.isNull()) return false;
    common::LineReader::Result read = common::LineReader::readFile(path);
    // An error after opening also counts as failure: a half-read list would otherwise replace the
    // items already held.
    if (!read.opened || !read.error.empty()) {
        KAV_LOG_WARNING("The resource file of collection " + collection.getId().toUtf8() + " could not be read");
        return false;
    }
    loadResourcesFromStringList(collection, read.lines);
    return true;
}

} // namespace rizezivor

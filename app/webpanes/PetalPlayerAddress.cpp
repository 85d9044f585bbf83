/*
 * Puts together the player's address in stages: the book's names are checked and joined into a
 * path, the path becomes the first query item, and the items are encoded onto the server's
 * address. A null path from the first stage ends the work with no address.
 */
#include "webpanes/PetalPlayerAddress.h"

#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"

namespace app {

using common::String;

String PetalPlayerAddress::bookPath(const BookFile& book) {
    for (const String* name : {&book.collectionId, &book.bookId, &book.fileName}) {
        if (!common::ContainedPath::isPlainName(*name)) {
            // The warning leaves the refused name out of the log.
            KAV_LOG_WARNING(u"PetalPlayerAddress: a book name that is not one plain name");
            return String::null();
        }
    }
    // Joined unescaped; the encoding happens once, when the address is written, and doing it here
    // too would escape the percent signs again.
    return u"/books/" + book.collectionId + u"/" + book.bookId + u"/" + book.fileName;
}

PetalPlayerAddress::QueryItems PetalPlayerAddress::queryItems(const String& path, bool hasContentsScreen) {
    QueryItems items{{u"url", path},
                     {u"allowToggleAppBar", u"true"},
                     {u"initiallyShowAppBar", u"false"},
                     {u"hideFullScreenButton", u"true"},
                     {u"host", u"readerapp"}};
    if (hasContentsScreen) items.emplace_back(u"showBackButton", u"true");
    return items;
}

std::optional<String> PetalPlayerAddress::address(const String& serverBase, const BookFile& book,
                                                  bool hasContentsScreen) {
    if (serverBase.isNull() || serverBase.isEmpty()) return std::nullopt;
    const String path = bookPath(book);
    if (path.isNull()) return std::nullopt;
    String result = serverBase + (serverBase.endsWith(u"/") ? u"" : u"/") + u"petal-player/petalplayer.htm";
    char16_t separator = u'?';
    for (const auto& [name, value] : queryItems(path, hasContentsScreen)) {
        // Only what a query value may hold as it is stays: "&", "=", "+" and "#" are escaped.
        result += separator;
        // Item names are written as they stand because they are fixed words of plain letters. The
        // result begins like "?url=/books/C1/B1/x.htm&allowToggleAppBar=true", the slashes kept by
        // the second argument.
        result += name + u"=" + common::PercentEncoding::encode(value, u"-._~/");
        separator = u'&';
    }
    return result;
}

}  // namespace app

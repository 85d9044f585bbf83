#pragma once

#include "common/text/String.h"

#include <optional>
#include <utility>
#include <vector>

namespace app {

/// The address of the illustrated-book player ("petalplayer.htm" in the assets folder
/// "petal-player") for one book, with the query items that tell the player which book to open
/// and how to show its controls. The engine here loads a file page only without a query and
/// cannot confine one load's reading to a folder, so the player is served by the page server,
/// which answers only with files inside the assets folder; its "url" item is the book file's
/// path there: "/books/<collection id>/<book id>/<file name>". Ids and the file name come from
/// the publication and become parts of a path: each must be one plain name.
class PetalPlayerAddress {
public:
    using QueryItems = std::vector<std::pair<common::String, common::String>>;

    struct BookFile {
        common::String collectionId;
        common::String bookId;
        common::String fileName;
    };

    /// The path of the book's file in the served folder; null when a name is not plain.
    static common::String bookPath(const BookFile& book);
    /// The player's query items in their order; "showBackButton" last, only with a contents
    /// screen.
    static QueryItems queryItems(const common::String& bookPath, bool hasContentsScreen);
    /// The player page under the server's address (with or without its final "/") with the
    /// query items percent-encoded; none without a server address or for a name not plain.
    static std::optional<common::String> address(const common::String& serverBase, const BookFile& book,
                                                 bool hasContentsScreen);
};

}  // namespace app

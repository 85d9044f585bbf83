// The illustrated-book player page of a pane that shows a book of the player's format.
#include "webpanes/WebPaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "contents/Contents.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/PetalPlayerAddress.h"

namespace app {

std::optional<common::String> WebPaneViewController::getUrlForPetalPlayer() const {
    auto book = getBook();
    if (!bookCollection || !book) return std::nullopt;
    auto reader = rizezivorPageDelegate.lock();
    const common::String server = reader ? reader->getLocalServerURL() : common::String::null();
    const bool contents = Contents::sharedInstance()->hasContentsScreen();
    return PetalPlayerAddress::address(server, {bookCollection->getBCId(), book->getBookId(), book->getFilename()},
                                       contents);
}

}  // namespace app

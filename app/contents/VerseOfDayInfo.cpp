/*
 * Fills a verse-of-the-day record in one call, overwriting all its fields without checking them;
 * the collection pointer and the reference arrive by value and are moved into place.
 */
#include "contents/VerseOfDayInfo.h"

#include <utility>

namespace app {

void VerseOfDayInfo::init(const common::String& refString_, const common::String& title_, const common::String& text_,
                          const Date& date_, std::shared_ptr<BookCollection> bc_, int bookNumber_, bool rtl_,
                          const common::String& link_, std::optional<rizezivor::Reference> reference_) {
    refString = refString_;
    title = title_;
    text = text_;
    date = date_;
    bc = std::move(bc_);
    bookNumber = bookNumber_;
    rtl = rtl_;
    link = link_;
    reference = std::move(reference_);
}

}  // namespace app

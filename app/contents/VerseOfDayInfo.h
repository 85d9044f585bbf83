#pragma once

#include "app/ApplicationCommon/Extensions/DateExtensions.h"
#include "common/text/String.h"
#include "rizezivor/library/Reference.h"

#include <memory>
#include <optional>

namespace app {

class BookCollection;

/// The verse of the day for one date, as the notifications and the contents screen show it.
/// Made by Vedodurod::getVOD; a plain value once made.
struct VerseOfDayInfo {
    /// The reference text as the database stores it.
    common::String refString;
    /// The translated title, " - " and the reference's display string.
    common::String title;
    /// The verse text as written for notifications.
    common::String text;
    /// The date that was asked for.
    Date date;
    /// The collection the verse was read from.
    std::shared_ptr<BookCollection> bc;
    /// The book's position in that collection.
    int bookNumber = 0;
    /// True when the collection or book runs right to left.
    bool rtl = false;
    /// The reference's deferred deep link; the empty text when there is none.
    common::String link{u""};
    std::optional<rizezivor::Reference> reference;

    /// Sets every field from its argument.
    void init(const common::String& refString, const common::String& title, const common::String& text,
              const Date& date, std::shared_ptr<BookCollection> bc, int bookNumber, bool rtl,
              const common::String& link, std::optional<rizezivor::Reference> reference);
};

}  // namespace app

#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsItems.h"

namespace rizezivor {

/// One screen of the contents menu: its id and the items it shows, in order. The items are the
/// objects of the contents' master list, shared, not copies.
class ContentsScreen {
public:
    explicit ContentsScreen(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }

    ContentsItems& getItems() noexcept { return mItems; }
    const ContentsItems& getItems() const noexcept { return mItems; }
    bool hasItems() const noexcept { return !mItems.isEmpty(); }
    /// True when one of the screen's items is a verse-of-the-day card.
    bool hasVerseOfTheDay() const noexcept;

    /// The screen's own title by language (empty when it has none).
    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }

    /// The item at a display position of the contents page, counted from 0: a default, heading
    /// or verse-of-the-day item takes one position, each sub-item of a carousel or grid takes
    /// one, feed and video items take none. Null when the screen has fewer positions. Items
    /// carry no language restriction yet, so every item counts for every language.
    std::shared_ptr<ContentsItem> getItemFromIndex(int index, const common::String& language) const;

private:
    common::String mId;
    ContentsItems mItems;
    common::Translations mTitle;
};

} // namespace rizezivor

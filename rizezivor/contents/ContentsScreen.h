#pragma once

#include "common/config/Translations.h"
#include "common/features/Features.h"
#include "common/text/String.h"
#include "rizezivor/contents/ContentsItems.h"

#include <memory>
#include <vector>

namespace rizezivor {

/// One screen of the contents menu: its id, title, settings and the items it shows, in order.
/// The items are the objects of the contents' master list, shared, not copies.
class ContentsScreen {
public:
    explicit ContentsScreen(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    /// True when the id is not blank.
    bool hasId() const;

    ContentsItems& getItems() noexcept { return mItems; }
    const ContentsItems& getItems() const noexcept { return mItems; }
    bool hasItems() const noexcept { return !mItems.isEmpty(); }
    /// Appends the item unless an equal one (item equality) is on the screen already.
    void addItemIfNotAlready(const std::shared_ptr<ContentsItem>& item);

    /// The screen's own title by language (empty when it has none).
    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    bool hasTitle() const noexcept { return !mTitle.isEmpty(); }
    common::Features& getFeatures() noexcept { return mFeatures; }
    const common::Features& getFeatures() const noexcept { return mFeatures; }

    /// Tests over the screen's top-level items.
    bool hasAudio() const noexcept;
    bool hasFeed() const noexcept;
    bool hasVerseOfTheDay() const noexcept;
    /// Decided by the first item with a title or subtitle: true unless its "image-width"
    /// holds 96 or more; false when no item has a title or subtitle.
    bool hasText() const;

    /// The link positions an item of the page takes for the interface language: none when
    /// hidden, one for a default, heading or verse-of-the-day item, one per shown sub-item of a
    /// carousel or grid, none for a feed or video. The page writer numbers its "I-n" links by
    /// this count, so the page and getItemFromIndex stay in step.
    static int getLinkPositionCount(ContentsItem& item, const common::String& language);
    /// The sub-items of a carousel or grid shown for the language, in order.
    static std::vector<std::shared_ptr<ContentsItem>> getShownSubItems(ContentsItem& item,
                                                                        const common::String& language);

    /// The item at a link position of the contents page, counted from 0 (see
    /// getLinkPositionCount); a sub-item for a position inside a carousel or grid. Null when the
    /// screen has fewer positions. A null language shows only items without a language list.
    std::shared_ptr<ContentsItem> getItemFromIndex(int index, const common::String& language = common::String()) const;

private:
    common::String mId;
    common::Translations mTitle;
    ContentsItems mItems;
    common::Features mFeatures;
};

} // namespace rizezivor

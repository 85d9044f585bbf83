/*
 * Names the kinds of menu entry and groups some of them by how they fill a row. The tests work on
 * ordinals, so they hold only while the constants' numbers follow the order of the rows in
 * kEntries.
 */
#pragma once

#include "common/lang/TextEnum.h"

namespace rizezivor {

/// The kind of a contents item. The text is the form used in the contents file.
class ContentsItemType : public common::TextEnum<ContentsItemType> {
    KAV_TEXT_ENUM(ContentsItemType)
    static constexpr common::EnumEntry kEntries[] = {
        {"DEFAULT", u"default"},
        {"HEADING", u"heading"},
        {"CAROUSEL", u"carousel"},
        {"GRID", u"grid"},
        {"FEED", u"feed"},
        {"VIDEO", u"video"},
        {"VERSE_OF_THE_DAY", u"verse-of-the-day"},
    };
    static const ContentsItemType DEFAULT;
    static const ContentsItemType HEADING;
    static const ContentsItemType CAROUSEL;
    static const ContentsItemType GRID;
    static const ContentsItemType FEED;
    static const ContentsItemType VIDEO;
    static const ContentsItemType VERSE_OF_THE_DAY;

    // Inserting a row before the end shifts the later ordinals, so the tests from that row on must
    // be renumbered with the constants.
    bool isDefault() const noexcept { return ordinal() == 0; }
    bool isHeading() const noexcept { return ordinal() == 1; }
    bool isCarousel() const noexcept { return ordinal() == 2; }
    bool isGrid() const noexcept { return ordinal() == 3; }
    bool isFeed() const noexcept { return ordinal() == 4; }
    bool isVideo() const noexcept { return ordinal() == 5; }
    bool isVerseOfTheDay() const noexcept { return ordinal() == 6; }
    // This and the next test are not opposites: FEED, VIDEO and VERSE_OF_THE_DAY answer false to
    // both, so neither can be replaced by negating the other.
    bool isSingleItemPerRow() const noexcept { return isDefault() || isHeading(); }
    bool isMultipleItemsPerRow() const noexcept { return isCarousel() || isGrid(); }
};

// Each number picks a row counted from 0: CAROUSEL is 2, the third row, "carousel".
inline constexpr ContentsItemType ContentsItemType::DEFAULT{0};
inline constexpr ContentsItemType ContentsItemType::HEADING{1};
inline constexpr ContentsItemType ContentsItemType::CAROUSEL{2};
inline constexpr ContentsItemType ContentsItemType::GRID{3};
inline constexpr ContentsItemType ContentsItemType::FEED{4};
inline constexpr ContentsItemType ContentsItemType::VIDEO{5};
inline constexpr ContentsItemType ContentsItemType::VERSE_OF_THE_DAY{6};

} // namespace rizezivor

#pragma once

#include "common/text/String.h"
#include "common/writer/BaseWriter.h"

#include <cstdint>
#include <memory>

namespace common {
class Style;
}

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class Config;

/// Writes the two small pages of a host that draws its navigation as web content: the app-bar
/// title (book name and chapter number, links "B" and "C") and the book selector popup (one
/// button per book, link "B-" and the book's position, in a list or a grid, optionally under
/// group titles), with the size in dp the popup needs. Text from the books is escaped.
class SelectorDisplayWriter : public common::BaseWriter {
public:
    explicit SelectorDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~SelectorDisplayWriter() override;

    /// The app-bar page for the book and the chapter text (blank: no chapter cells).
    common::String getHtmlForAppBarBookAndChapter(BookCollection& collection, const std::shared_ptr<Book>& book,
                                                  const common::String& chapter);
    /// The popup page for the collection's books in the available width (dp); afterwards
    /// getUsedWidthDp and getUsedHeightDp give the size it needs.
    common::String getHtmlForBookSelector(BookCollection& collection, std::int32_t maxWidth);

    std::int32_t getUsedWidthDp() const noexcept { return mUsedWidth; }
    std::int32_t getUsedHeightDp() const noexcept { return mUsedHeight; }
    bool hasBookSelector() const noexcept { return mHasBookSelector; }
    bool isBookList() const noexcept { return mIsBookList; }

    /// The drop-down arrow image in the colour family of the action bar's text.
    common::String getDropDownArrowFilename();
    /// True when the colour, resolved for the current theme to #rrggbb, is dark.
    bool isDarkColor(const common::String& color);
    /// True when the runtime value "layout-direction" is 1.
    bool isAppLayoutDirectionRtl();
    /// Every "sp" turned into "px".
    static common::String spToPx(const common::String& text);

    /// The row with the cell added at its end (left to right) or its start (right to left).
    static common::String addButtonToRow(const common::String& row, const common::String& cell, bool rtl);
    static common::String addEmptyButtonToRow(const common::String& row, bool rtl);
    /// The first digits of the property's value; the default when missing or not above 0.
    static std::int32_t getButtonDimensionInPixels(const common::Style& style, const common::String& property,
                                                   std::int32_t defaultValue);
    /// The interface string of the book's group; "" for a book without a group.
    common::String getGroupDisplayName(const Book& book);
    bool isBookShown(const Book& book) const;

protected:
    Config& getConfig() const;
    void writeCssElementsForAppBar(BookCollection& collection, const std::shared_ptr<Book>& book);
    void writeCssElementsForPopup(BookCollection& collection);
    std::shared_ptr<common::Style> getBookButtonStyle(BookCollection& collection);
    void addBooks(BookCollection& collection);

private:
    /// Fills an open row with empty cells, writes it and closes it.
    void closeRow(common::String& row, std::int32_t buttonsInRow, std::int32_t buttonsPerRow, bool rtl);
    common::String declarationsOf(const common::Style& style, bool resolveColors);

    std::shared_ptr<AppLibrary> mLibrary;
    bool mShowGlossary = false;
    bool mShowBookGroups = false;
    bool mIsBookList = true;
    bool mHasBookSelector = true;
    std::int32_t mMaxWidth = 0;
    std::int32_t mUsedWidth = 0;
    std::int32_t mUsedHeight = 0;
};

} // namespace rizezivor

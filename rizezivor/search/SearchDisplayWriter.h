#pragma once

#include "common/text/String.h"
#include "rizezivor/writer/TextWriter.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class BookCollection;
class Config;
class SearchResult;

/// Writes the pages of the search screens: the entry page (query box, search button, the two
/// option checkboxes), the results page and the HTML of one result row, which the results
/// page appends through its script function addSearchResult.
///
/// Pages talk back by link codes: "S-" and the query (percent-encoded), "C-chk-whole-words",
/// "C-chk-accents" and "R-" with a row number. Book text and the reader's words are escaped:
/// a row's reference and context are HTML-escaped, and only the two exact hit marks of the
/// searcher are kept as markup, so a context cannot bring elements, attributes or scripts.
class SearchDisplayWriter : public TextWriter {
public:
    explicit SearchDisplayWriter(std::shared_ptr<AppLibrary> library);
    ~SearchDisplayWriter() override;

    common::String getHtmlForSearchEntryScreen(BookCollection& collection);
    /// The results page with one row for each result already in the library's result list.
    common::String getHtmlForSearchResults(BookCollection& collection);
    /// One result row: an anchor "R-" + index around the reference and the context. Built in a
    /// buffer of its own, so the page buffer is left alone.
    common::String getHtmlForSearchResult(const SearchResult& result, BookCollection& collection, long long index);
    /// The collection of the result's reference when the library knows it, else the given one.
    BookCollection& getBookCollectionForSearchResult(const SearchResult& result, BookCollection& collection);
    /// The checkbox image address for the current colour theme (white on dark themes).
    common::String getCheckboxImageFilename(bool checked);
    /// Every CSS size in sp ("14sp", "1.5sp") written in px; words that hold the letters "sp"
    /// ("display", "transparent") are left alone.
    static common::String spToPx(const common::String& text);
    /// True when the configuration's runtime value "layout-direction" is 1.
    bool isAppLayoutDirectionRtl();
    Config& getConfig() const;
    /// The context with every character HTML-escaped except the searcher's two hit marks.
    static common::String escapeContext(const common::String& context);

private:
    void addJavascriptForSearchEntry();
    void writeCssForSearchEntry(BookCollection& collection);
    void writeCssForSearchResults();
    void addSearchOption(const common::String& link, const common::String& imageId, bool checked,
                         const common::String& labelId, const common::String& handler);
    /// The one-line declarations of a merged style for the collection, sizes in px.
    common::String styleDeclarations(const common::String& styleName, BookCollection& collection);

    std::shared_ptr<AppLibrary> mLibrary;
};

} // namespace rizezivor

#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/search/LiteralMatchBounds.h"
#include "rizezivor/search/PreparedBookText.h"
#include "rizezivor/search/SearchTextFilter.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class SearchParameters;
}

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class Chapter;
class DisplayWriter;
class Element;
class SearchInitiator;

/// Runs one text search over the searchable collection of a library and reports each piece
/// of text that holds hits to its initiator, with the hits marked inside a context text.
///
/// The pattern comes ready made in the library's search parameters: with whole words it holds
/// the leading boundary as its first group, the hit as its second and the trailing boundary as
/// its last; otherwise the hit is its first group. Marks use the second and the last group, so
/// groups that a regular-expression query brings along cannot shift the marks. A match whose
/// hit is empty (a pattern such as "a*") is no hit: nothing is marked or counted for it.
///
/// Folding: the pattern and the literal query are folded as the searched text is compared, so
/// that a query finds the text it was typed from: by the accent table when accents are ignored
/// (an accented query finds its folded text; the contexts show the folded text), and the
/// typographic apostrophes and quotation marks as their typed forms always, as case is ignored
/// (the contexts show them as written). A pattern's escapes ("\u2019") are not folded.
///
/// Threads: search() runs wholly on the calling thread; setPaused() may come from any thread.
/// Each book is loaded, scanned and released while the search holds the book's lock, so a
/// screen never sees a book half loaded or cleared under it.
///
/// Speed: a book whose source the initiator can stamp is read once: its searchable pieces are
/// kept (PreparedTextStore) and later searches scan their folded flat text in one pass, running
/// the pattern only on the pieces that can hold a literal query. Otherwise a text without markup
/// is searched as it is stored, without a copy; a literal query passes over the texts that
/// cannot hold it before the pattern runs, and one matcher serves every text of the search.
class RizezivorSearcher {
public:
    /// One accent-folding pair: every `find` in the searched text becomes `repl`.
    struct Replacement {
        common::String find;
        common::String repl;
    };

    static const common::String RESULT_START;
    static const common::String RESULT_END;

    /// The initiator owns the searcher and outlives it.
    explicit RizezivorSearcher(SearchInitiator& initiator);

    void setLibrary(std::shared_ptr<AppLibrary> library) { mLibrary = std::move(library); }
    /// Limits the walk of the books to one group ("OT", "NT"); the empty text (the default)
    /// walks every book. References the query names are reported whatever their group.
    void setBookGroup(const common::String& group) { mBookGroup = group.isNull() ? common::String(u"") : group; }
    const common::String& getBookGroup() const noexcept { return mBookGroup; }
    /// The query when the pattern matches it literally (null when it is a regular expression):
    /// texts that cannot hold it are passed over before the pattern runs.
    void setLiteralQuery(const common::String& literal) { mLiteralQuery = literal; }
    /// Tells that the pattern is the quoted literal query between zero-width conditions on the
    /// one character before and the one after at most (the whole-word bounds): every match
    /// starts where the literal does, so the pattern is tried only where the prepared text shows
    /// the literal, and there its answer for the characters on either side is asked once and
    /// kept (LiteralMatchBounds).
    void setMatchesStartAtLiteral(bool startAtLiteral) { mMatchesStartAtLiteral = startAtLiteral; }
    /// One whole search. A pattern that does not compile, or whose matching runs past the time
    /// limit, ends the search (no callback at all when it does not compile).
    void search();
    void setPaused(bool paused) noexcept { mPaused.store(paused); }
    bool isPaused() const noexcept { return mPaused.load(); }

    // Steps of search(), public so that each can be checked on its own.
    /// Compiles the pattern (time-limited) and sets up accent folding; false when it does not compile.
    bool initSearch(const common::SearchParameters& params);
    /// Reads the deletions and replacement pairs of accent folding from the configuration.
    void initAccentPatterns();
    /// Parses a folding table ("\u0300 á>a"): escapes and single characters, pairs with ">".
    void setAccentTable(const common::String& value);
    common::String removeAccents(const common::String& text) const;
    /// The query folded by the library's table exactly as the searched text is: whoever builds
    /// the pattern from a query folds the query with it when accents are ignored, so that an
    /// accented query finds its own folded text.
    common::String foldQuery(const common::String& query);
    /// The query (or a pattern made from it) folded as the searched text is compared: by the
    /// accent table when accents are ignored, and its typographic quotes as typed ones.
    common::String foldAsSearched(const common::String& query, const common::SearchParameters& params) const;
    /// Whether folding can change the text: it holds a character that folding deletes or replaces.
    bool foldingTouches(std::u16string_view text) const noexcept;
    /// The text cut to the phrases that hold its hits when it is longer than the context length.
    common::String getReducedLengthContextString(common::String text) const;
    const std::vector<Replacement>& getReplacements() const noexcept { return mReplacements; }
    bool hasAccentsPattern() const noexcept { return mAccentsPattern.has_value(); }
    /// The text of a chapter given as HTML: simple tags removed, everything up to the end of the
    /// page head dropped.
    static common::String textOfChapterHtml(const common::String& html);

private:
    /// Where a literal starts in a piece: the only places where a match may start.
    struct HitStarts {
        const std::uint32_t* begin;
        const std::uint32_t* end;
    };
    /// The searched text with its hits marked so far.
    struct HitMarks;
    /// Marks the hits of one text and reports it when it holds any; `withoutBackslash` tells
    /// that the content is known to hold no backslash.
    void searchInContent(const common::String& content, common::SearchParameters& params, DisplayWriter* writer,
                         const std::shared_ptr<BookCollection>& collection, const common::String& bookId,
                         std::int32_t chapterNumber, const common::String& verse, const HitStarts* starts = nullptr,
                         bool withoutBackslash = false);
    /// The pattern's own scan of the text.
    void markByScan(const common::String& text, common::SearchParameters& params, HitMarks& marks);
    /// The first match at one of the starts at or after the end of the previous match, again and
    /// again: the matches the pattern's own scan finds.
    void markAtStarts(const common::String& text, const HitStarts& starts, common::SearchParameters& params,
                      HitMarks& marks);
    /// Marks the match in the text as shown; false, marking nothing, when its hit is empty.
    bool markMatch(const common::Matcher& matcher, HitMarks& marks) const;
    /// getReducedLengthContextString, told that the first start mark begins before `firstBefore`
    /// and the last end mark at or after `lastFrom`.
    common::String cutToHits(common::String text, std::size_t firstBefore, std::size_t lastFrom) const;
    common::Matcher& matcherOn(const common::String& text);
    void searchByReference(common::SearchParameters& params, DisplayWriter& writer,
                           const std::shared_ptr<BookCollection>& collection);
    void searchBook(common::SearchParameters& params, DisplayWriter& writer,
                    const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book);
    /// Searches the book's prepared text, made first (and kept) when there is none for its stamp.
    void searchPrepared(common::SearchParameters& params, DisplayWriter& writer,
                        const std::shared_ptr<BookCollection>& collection, const std::shared_ptr<Book>& book,
                        const common::String& stamp);
    /// Reads the book (released again when it was read for this) and takes its searchable
    /// pieces, walking it as searchBook does.
    std::shared_ptr<const PreparedBookText> prepareBook(DisplayWriter& writer,
                                                        const std::shared_ptr<BookCollection>& collection,
                                                        const std::shared_ptr<Book>& book, const common::String& stamp);
    void takeChapterPieces(DisplayWriter& writer, Chapter& chapter, std::vector<PreparedBookText::Piece>& pieces);
    void searchInChapterHtml(common::SearchParameters& params, const std::shared_ptr<BookCollection>& collection,
                             const Book& book, const Chapter& chapter);
    void searchInChapterElements(common::SearchParameters& params, DisplayWriter& writer,
                                 const std::shared_ptr<BookCollection>& collection, const Book& book,
                                 Chapter& chapter);
    static common::String removeMarkersFromElementContents(const Element& element, DisplayWriter& writer);
    /// Whether the element text, once its markup is removed (and folded), can hold a hit of a
    /// literal query; true whenever that cannot be told without the removal.
    bool mayHoldOnceStripped(const common::String& content, const common::SearchParameters& params) const;
    /// Whether a marker's element can hold searchable text (no heading, no comment).
    bool isSearchableMarker(const common::String& marker);
    /// The marker's types, looked up once per search: a book has few markers and many elements.
    SfmMarkerTypeSet markerTypesOf(const common::String& marker);

    std::shared_ptr<AppLibrary> mLibrary;
    SearchInitiator& mCallback;
    std::atomic<bool> mPaused{false};
    std::optional<common::Regex> mPattern;
    std::optional<common::Regex> mAccentsPattern;
    /// The folding table the accent folding was made from: prepared texts folded by another
    /// table are not used.
    common::String mAccentTable{u""};
    std::vector<Replacement> mReplacements;
    /// Every unit of the characters that folding deletes or replaces.
    std::bitset<0x10000> mFoldedUnits;
    common::String mLiteralQuery;
    bool mMatchesStartAtLiteral = false;
    /// The pattern may meet a quote: it is no literal, or the literal holds ' or ".
    bool mQuotesMatter = true;
    std::optional<SearchTextFilter> mTextFilter;
    /// The pattern's matcher, reset onto each text that gets past the filter.
    std::optional<common::Matcher> mMatcher;
    /// The pattern's groups: with whole words the hit is the second of three or more.
    int mGroupCount = 0;
    bool mThreeParts = false;
    int mHitGroup = 0;
    /// The pattern's answers at the literal's starts, for a pattern that is the literal.
    std::unique_ptr<LiteralMatchBounds> mBounds;
    std::vector<std::pair<common::String, SfmMarkerTypeSet>> mMarkerTypes;
    std::int32_t mPreferredContextLength = 100;
    common::String mBookGroup{u""};
};

} // namespace rizezivor

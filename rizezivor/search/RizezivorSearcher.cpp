#include "rizezivor/search/RizezivorSearcher.h"

#include "common/config/SearchParameters.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/text/Exceptions.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/search/PreparedTextStore.h"
#include "rizezivor/search/SearchQuotes.h"
#include "rizezivor/search/SearchInitiator.h"
#include "rizezivor/search/SearchResult.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <mutex>
#include <vector>

namespace rizezivor {

const common::String RizezivorSearcher::RESULT_START(u"<b><u>");
const common::String RizezivorSearcher::RESULT_END(u"</u></b>");

namespace {

/// The option bits the parameters carry are those of the usual pattern flags; the ones with an
/// ICU equivalent of the same value pass on. 64 (case folding by Unicode rules) needs nothing:
/// ICU folds case by Unicode rules whenever matching ignores case.
std::uint32_t toRegexFlags(std::int32_t options) {
    constexpr std::uint32_t kSameInIcu = common::Regex::UnixLines | common::Regex::CaseInsensitive |
                                         common::Regex::Comments | common::Regex::Multiline |
                                         common::Regex::DotAll;
    return static_cast<std::uint32_t>(options) & kSameInIcu;
}

/// Releases a book that the search loaded only for itself, also when the scan fails.
class ReleaseWhenDone {
public:
    ReleaseWhenDone(Book& book, bool release) : mBook(book), mRelease(release) {}
    ~ReleaseWhenDone() {
        if (mRelease) mBook.clearForReload();
    }
    ReleaseWhenDone(const ReleaseWhenDone&) = delete;
    ReleaseWhenDone& operator=(const ReleaseWhenDone&) = delete;

private:
    Book& mBook;
    bool mRelease;
};

} // namespace

RizezivorSearcher::RizezivorSearcher(SearchInitiator& initiator) : mCallback(initiator) {}

void RizezivorSearcher::search() {
    const std::shared_ptr<AppLibrary> library = mLibrary;
    if (!library) return;
    const std::shared_ptr<common::SearchParameters> params = library->getSearchParams();
    if (!params) return;
    if (!initSearch(*params)) return;
    const std::shared_ptr<DisplayWriter> writer = mCallback.getDisplayWriter();
    if (!writer) {
        KAV_LOG_ERROR("the search has no page writer; nothing searched");
        return;
    }
    mPreferredContextLength = 100;
    const std::shared_ptr<BookCollection> collection = library->getSearchableBookCollectionForSearch();
    if (!collection) return;
    try {
        searchByReference(*params, *writer, collection);
        // The collection's book list does not change while a search runs; a copy keeps the
        // walk safe even so.
        const std::vector<std::shared_ptr<Book>> books(collection->getBooks().begin(), collection->getBooks().end());
        for (const auto& book : books) {
            if (!book) continue;
            // Books outside the chosen range are not walked at all: no signal, no load.
            if (!mBookGroup.isEmpty() && book->getGroup() != mBookGroup) continue;
            const common::String stamp = mCallback.getBookSourceStamp(collection, book);
            if (stamp.isNull()) {
                searchBook(*params, *writer, collection, book);
            } else {
                searchPrepared(*params, *writer, collection, book, stamp);
            }
        }
        PreparedTextStore::shared().save(collection);
    } catch (const common::RegexTimeoutException&) {
        // A pattern that runs past its time limit is treated as one that does not compile:
        // the search ends here.
        KAV_LOG_WARNING("the search pattern ran past its time limit; search ended");
    }
}

bool RizezivorSearcher::initSearch(const common::SearchParameters& params) {
    mBounds.reset();
    mPattern.reset();
    mMatcher.reset();
    mTextFilter.reset();
    mMarkerTypes.clear();
    if (params.getSearchRegEx().isNull() || params.getSearchRegEx().isEmpty()) return false;
    initAccentPatterns();
    // The pattern and the literal are folded as the searched text is: an accented query finds
    // its own folded text, a typed apostrophe the typographic one.
    const common::String regex = foldAsSearched(params.getSearchRegEx(), params);
    const common::String literal = mLiteralQuery.isNull() ? mLiteralQuery : foldAsSearched(mLiteralQuery, params);
    const std::uint32_t flags = toRegexFlags(params.getSearchOptions());
    try {
        // The query is the reader's text, so it is compiled with the time limit of data patterns.
        mPattern = common::Regex::fromData(regex, flags);
    } catch (const std::exception&) {
        return false;
    }
    mTextFilter = SearchTextFilter::forLiteral(literal, (flags & common::Regex::CaseInsensitive) != 0);
    mQuotesMatter = !mTextFilter || SearchQuotes::holdsTyped(literal.view());
    mGroupCount = mPattern->matcher(common::String(u"")).groupCount();
    mThreeParts = params.isMatchWholeWords() && mGroupCount >= 3;
    mHitGroup = mThreeParts ? 2 : (mGroupCount >= 1 ? 1 : 0);
    // Only where a start holds the literal as the filter compares it can the bounds decide.
    if (mMatchesStartAtLiteral && mTextFilter) mBounds = LiteralMatchBounds::forPattern(*mPattern, literal, mHitGroup);
    return true;
}

void RizezivorSearcher::initAccentPatterns() {
    common::String value(u"");
    if (mLibrary) {
        const Config& config = mLibrary->getConfig();
        value = config.getFeatures().getValue(common::CommonFeatureName::SEARCH_ACCENTS_TO_REMOVE);
    }
    setAccentTable(value);
}

void RizezivorSearcher::searchByReference(common::SearchParameters& params, DisplayWriter& writer,
                                          const std::shared_ptr<BookCollection>& collection) {
    const auto references = writer.getReferences(params.getSearchText(), collection, true);
    for (const auto& reference : references) {
        if (!reference) continue;
        const std::shared_ptr<Book> book = collection->getBook(reference->getBookId());
        if (!book) continue;
        std::scoped_lock lock(book->getLock());
        mCallback.loadBook(collection, book);
        const std::shared_ptr<Chapter> chapter = book->getChapter(reference->getChapterNumber());
        if (!chapter) continue;
        mCallback.loadChapter(collection, book, chapter);
        if (!reference->hasFromVerse()) reference->setFromVerse(chapter->getFirstVerse());
        if (!chapter->hasVerse(reference->getVerseRange())) continue;
        const int verse = reference->getFromVerse();
        const Elements elements = mLibrary->getElementsFromChapter(*chapter, verse, verse);
        common::String joined(u"");
        for (int i = 0; i < elements.size(); ++i) {
            const auto& element = elements.get(i);
            if (!element || !isSearchableMarker(element->getMarker()) || !element->hasContent()) continue;
            joined.append(writer.removeAllSfmFormatting(removeMarkersFromElementContents(*element, writer)));
        }
        reference->setBookCollectionId(collection->getId());
        const common::String context = getReducedLengthContextString(joined);
        mCallback.onFoundResult(std::make_shared<const SearchResult>(*reference, context));
        params.incMatches();
    }
}

void RizezivorSearcher::searchBook(common::SearchParameters& params, DisplayWriter& writer,
                                   const std::shared_ptr<BookCollection>& collection,
                                   const std::shared_ptr<Book>& book) {
    mCallback.onFoundResult(nullptr);
    // The whole book, load to release, under its lock: another thread never sees it half
    // loaded, and never starts using a book that the search is about to release.
    std::scoped_lock lock(book->getLock());
    const bool loadedHere = !book->isLoaded();
    if (loadedHere) mCallback.loadBook(collection, book);
    ReleaseWhenDone release(*book, loadedHere);
    for (int position = 0;; ++position) {
        if (isPaused()) break;
        // Read afresh: loading a chapter may change the list.
        const auto& chapters = book->getChapters();
        if (position >= chapters.size()) break;
        const std::shared_ptr<Chapter> chapter = chapters.get(position);
        // A hit must open where it was found: a chapter that its number does not lead back to
        // (a "\c 0" beside the introduction slot) cannot be shown, so it is not searched.
        if (!chapter || book->getChapter(chapter->getChapterNumber()) != chapter) continue;
        mCallback.loadChapter(collection, book, chapter);
        if (chapter->hasContentHtml()) {
            searchInChapterHtml(params, collection, *book, *chapter);
        } else {
            searchInChapterElements(params, writer, collection, *book, *chapter);
        }
    }
}

void RizezivorSearcher::searchPrepared(common::SearchParameters& params, DisplayWriter& writer,
                                       const std::shared_ptr<BookCollection>& collection,
                                       const std::shared_ptr<Book>& book, const common::String& stamp) {
    mCallback.onFoundResult(nullptr);
    PreparedTextStore& store = PreparedTextStore::shared();
    std::shared_ptr<const PreparedBookText> text = store.find(collection, book->getBookId(), stamp);
    if (!text) {
        text = prepareBook(writer, collection, book, stamp);
        if (!text) return;
        store.keep(collection, text);
    }
    const common::String& bookId = text->getBookId();
    const auto& pieces = text->getPieces();
    if (!mTextFilter) {
        for (const PreparedBookText::Piece& piece : pieces) {
            if (isPaused()) break;
            searchInContent(piece.text, params, piece.fromHtml ? nullptr : &writer, collection, bookId,
                            piece.chapterNumber, piece.verse);
        }
        return;
    }
    // The pieces are folded as searchInContent folds them before its pre-filter.
    const bool foldAccents = !params.isMatchAccents() && (mAccentsPattern || !mReplacements.empty());
    const PreparedBookText::AccentFold fold =
        foldAccents ? PreparedBookText::AccentFold([this](const common::String& piece) { return removeAccents(piece); })
                    : PreparedBookText::AccentFold();
    const PreparedBookText::Candidates found = text->candidates(
        mTextFilter->getNeedle(), mTextFilter->ignoresCase(), foldAccents ? mAccentTable : common::String(u""), fold);
    for (std::size_t i = 0; i < found.pieces.size(); ++i) {
        if (isPaused()) break;
        const PreparedBookText::Piece& piece = pieces[found.pieces[i]];
        const HitStarts starts{found.starts.data() + found.firstStart[i], found.starts.data() + found.firstStart[i + 1]};
        const bool atStarts = mMatchesStartAtLiteral && !found.scanWhole[i];
        searchInContent(piece.text, params, piece.fromHtml ? nullptr : &writer, collection, bookId, piece.chapterNumber,
                        piece.verse, atStarts ? &starts : nullptr, !text->holdsBackslash(found.pieces[i]));
    }
}

std::shared_ptr<const PreparedBookText> RizezivorSearcher::prepareBook(DisplayWriter& writer,
                                                                       const std::shared_ptr<BookCollection>& collection,
                                                                       const std::shared_ptr<Book>& book,
                                                                       const common::String& stamp) {
    std::vector<PreparedBookText::Piece> pieces;
    std::scoped_lock lock(book->getLock());
    const bool loadedHere = !book->isLoaded();
    if (loadedHere) mCallback.loadBook(collection, book);
    ReleaseWhenDone release(*book, loadedHere);
    // A book or chapter that could not be read (or was not, the search being cancelled) gives
    // no text to keep: it is read again at the next search.
    if (!book->isLoaded()) return nullptr;
    for (int position = 0;; ++position) {
        const auto& chapters = book->getChapters();
        if (position >= chapters.size()) break;
        const std::shared_ptr<Chapter> chapter = chapters.get(position);
        if (!chapter || book->getChapter(chapter->getChapterNumber()) != chapter) continue;
        mCallback.loadChapter(collection, book, chapter);
        if (!chapter->isLoaded()) return nullptr;
        if (chapter->hasContentHtml()) {
            pieces.push_back(PreparedBookText::Piece{chapter->getChapterNumber(), common::String(u""),
                                                     textOfChapterHtml(chapter->getContentHtml()), true});
        } else {
            takeChapterPieces(writer, *chapter, pieces);
        }
    }
    return std::make_shared<const PreparedBookText>(book->getBookId(), stamp, std::move(pieces));
}

void RizezivorSearcher::takeChapterPieces(DisplayWriter& writer, Chapter& chapter,
                                          std::vector<PreparedBookText::Piece>& pieces) {
    const std::shared_ptr<Elements> elements = chapter.getElements();
    if (!elements) return;
    common::String verse(u"");
    for (int i = 0; i < elements->size(); ++i) {
        const std::shared_ptr<Element> element = elements->get(i);
        if (!element) continue;
        const SfmMarkerTypeSet types = markerTypesOf(element->getMarker());
        if (types.contains(SfmMarkerType::VERSE_NUMBER)) verse = element->getIndex();
        if (types.contains(SfmMarkerType::SECTION_HEADING) || types.contains(SfmMarkerType::COMMENT) ||
            !element->hasContent()) {
            continue;
        }
        const common::String& content = element->getContent();
        pieces.push_back(PreparedBookText::Piece{
            chapter.getChapterNumber(), verse,
            TextWriter::mayHoldInlineMarkup(content.view()) ? removeMarkersFromElementContents(*element, writer) : content,
            false});
    }
}

void RizezivorSearcher::searchInChapterHtml(common::SearchParameters& params,
                                            const std::shared_ptr<BookCollection>& collection, const Book& book,
                                            const Chapter& chapter) {
    searchInContent(textOfChapterHtml(chapter.getContentHtml()), params, nullptr, collection, book.getBookId(),
                    chapter.getChapterNumber(), common::String(u""));
}

common::String RizezivorSearcher::textOfChapterHtml(const common::String& html) {
    // Simple tags only: letters, then attributes of lower-case names with double-quoted values.
    static const common::Regex kTag =
        common::Regex::compile(u"</?[A-Za-z]*(?:\\s+[a-z-]+=\"[^\"]*\")*>");
    common::String text(u"");
    text.reserve(html.size());
    common::Matcher matcher = kTag.matcher(html);
    int last = 0;
    while (matcher.find()) {
        const auto start = static_cast<std::size_t>(matcher.start());
        text.append(html.view().substr(static_cast<std::size_t>(last), start - static_cast<std::size_t>(last)));
        const auto end = static_cast<std::size_t>(matcher.end());
        last = matcher.end();
        // Everything before the end of the page head is no text of the chapter.
        if (html.view().substr(start, end - start) == u"</head>") text.clear();
    }
    text.append(html.view().substr(static_cast<std::size_t>(last)));
    return text;
}

void RizezivorSearcher::searchInChapterElements(common::SearchParameters& params, DisplayWriter& writer,
                                                const std::shared_ptr<BookCollection>& collection,
                                                const Book& book, Chapter& chapter) {
    const std::shared_ptr<Elements> elements = chapter.getElements();
    if (!elements) return;
    common::String verse(u"");
    for (int i = 0; i < elements->size(); ++i) {
        const std::shared_ptr<Element> element = elements->get(i);
        if (element) {
            const SfmMarkerTypeSet types = markerTypesOf(element->getMarker());
            if (types.contains(SfmMarkerType::VERSE_NUMBER)) verse = element->getIndex();
            if (!types.contains(SfmMarkerType::SECTION_HEADING) && !types.contains(SfmMarkerType::COMMENT) &&
                element->hasContent()) {
                // Text without markup is its own plain text: searched as stored, not copied.
                const common::String& content = element->getContent();
                if (!TextWriter::mayHoldInlineMarkup(content.view())) {
                    searchInContent(content, params, &writer, collection, book.getBookId(), chapter.getChapterNumber(),
                                    verse);
                } else if (mayHoldOnceStripped(content, params)) {
                    searchInContent(removeMarkersFromElementContents(*element, writer), params, &writer, collection,
                                    book.getBookId(), chapter.getChapterNumber(), verse);
                }
            }
        }
        if (isPaused()) break;
    }
}

common::String RizezivorSearcher::removeMarkersFromElementContents(const Element& element, DisplayWriter& writer) {
    return writer.removeAllInlineMarkup(element.getContent());
}

bool RizezivorSearcher::mayHoldOnceStripped(const common::String& content,
                                            const common::SearchParameters& params) const {
    if (!mTextFilter || !TextWriter::removalOnlyCuts(content)) return true;
    // Folding after the removal could make a hit; it cannot change a text it does not touch.
    if (!params.isMatchAccents() && foldingTouches(content.view())) return true;
    return mTextFilter->mayHoldAfterCuts(content.view(), TextWriter::kRemovalCutStarts);
}

bool RizezivorSearcher::isSearchableMarker(const common::String& marker) {
    const SfmMarkerTypeSet types = markerTypesOf(marker);
    return !types.contains(SfmMarkerType::SECTION_HEADING) && !types.contains(SfmMarkerType::COMMENT);
}

SfmMarkerTypeSet RizezivorSearcher::markerTypesOf(const common::String& marker) {
    for (const auto& [name, types] : mMarkerTypes) {
        if (name == marker) return types;
    }
    mMarkerTypes.emplace_back(marker, mLibrary->getConfig().getMarkers().getMarkerTypes(marker));
    return mMarkerTypes.back().second;
}

} // namespace rizezivor

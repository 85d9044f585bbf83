#pragma once

// An initiator that records every call of the searcher, over a small in-memory collection whose
// books are read from USFM lines when the searcher asks for them.

#include "../pagesupport/PageTestSupport.h"

#include "common/config/SearchParameters.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/search/RizezivorSearcher.h"
#include "rizezivor/search/SearchInitiator.h"
#include "rizezivor/search/SearchResult.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rizezivor::searchtest {

/// The whole-word form of a pattern body, as the platform task builds it.
inline common::String wholeWordPattern(const common::String& body) {
    return common::String(u"((?<![^\\s\\p{Punct}\\u00AB\\u2018\\u201C\\u200B\\uFEFF]))(") + body +
           u")((?![^\\s\\p{Punct}\\u00BB\\u2019\\u201D\\u200B\\uFEFF]))";
}

class RecordingInitiator : public SearchInitiator {
public:
    explicit RecordingInitiator(std::shared_ptr<AppLibrary> library)
        : mLibrary(library), writer(std::make_shared<DisplayWriter>(library, common::ExportType::APP)) {}

    void onFoundResult(std::shared_ptr<const SearchResult> result) override {
        if (!result) {
            calls.push_back("signal");
        } else {
            calls.push_back("result " + result->getReference().getUsfmReferenceString().toUtf8());
            results.push_back(result);
        }
        if (afterCall) afterCall(result.get());
    }
    std::shared_ptr<DisplayWriter> getDisplayWriter() override {
        calls.push_back("writer");
        return writer;
    }
    void loadBook(const std::shared_ptr<BookCollection>&, const std::shared_ptr<Book>& book) override {
        calls.push_back("loadBook " + book->getBookId().toUtf8());
        auto source = sources.find(book->getBookId());
        if (source != sources.end() && !book->isLoaded()) {
            SfmParser parser(*mLibrary);
            parser.loadBookFromStringList(source->second, book);
        }
    }
    void loadChapter(const std::shared_ptr<BookCollection>&, const std::shared_ptr<Book>& book,
                     const std::shared_ptr<Chapter>& chapter) override {
        calls.push_back("loadChapter " + book->getBookId().toUtf8() + " " +
                        std::to_string(chapter->getChapterNumber()));
    }

    common::String getBookSourceStamp(const std::shared_ptr<BookCollection>&,
                                      const std::shared_ptr<Book>& book) override {
        auto stamp = stamps.find(book->getBookId());
        return stamp == stamps.end() ? common::String() : stamp->second;
    }

    /// The calls of one kind ("result", "signal", "loadBook" ...), in order.
    std::vector<std::string> callsOf(const std::string& kind) const {
        std::vector<std::string> found;
        for (const auto& call : calls) {
            if (call.rfind(kind, 0) == 0) found.push_back(call);
        }
        return found;
    }

    std::vector<std::string> calls;
    std::vector<std::shared_ptr<const SearchResult>> results;
    /// Book id to USFM lines, read by loadBook into a book that is not loaded.
    std::map<common::String, common::StringList> sources;
    std::function<void(const SearchResult*)> afterCall;
    /// Book id to the stamp of its source; a book without one is read and walked at every search.
    std::map<common::String, common::String> stamps;

private:
    std::shared_ptr<AppLibrary> mLibrary;

public:
    std::shared_ptr<DisplayWriter> writer;
};

/// A library with collection C01, a recording initiator and a searcher that reports to it.
struct SearchFixture {
    pagetest::PageFixture page = pagetest::PageFixture::make();
    RecordingInitiator initiator{page.library};
    RizezivorSearcher searcher{initiator};

    SearchFixture() { searcher.setLibrary(page.library); }

    std::shared_ptr<Book> addBook(std::initializer_list<const char16_t*> lines) {
        return page.addBook(pagetest::usfm(lines));
    }

    /// A book of the collection that is not loaded; the initiator reads it when asked.
    std::shared_ptr<Book> addUnloadedBook(const char16_t* id, std::initializer_list<const char16_t*> lines) {
        auto book = std::make_shared<Book>();
        book->setBookId(id);
        page.collection->addBook(book);
        initiator.sources[common::String(id)] = pagetest::usfm(lines);
        return book;
    }

    /// Runs one search with the pattern as given (options 66, as the app sets them); the
    /// parameters stay in the library for the match count.
    std::shared_ptr<common::SearchParameters> search(const common::String& text, const common::String& pattern,
                                                     bool wholeWords, bool matchAccents = true) {
        auto params = std::make_shared<common::SearchParameters>();
        params->setSearchText(text);
        params->setSearchRegEx(pattern);
        params->setMatchWholeWords(wholeWords);
        params->setMatchAccents(matchAccents);
        params->setSearchOptions(66);
        page.library->setSearchParams(params);
        searcher.search();
        return params;
    }
    /// A search for plain text (not whole words): the pattern is the text in one group.
    std::shared_ptr<common::SearchParameters> searchText(const common::String& text, bool matchAccents = true) {
        return search(text, u"(" + text + u")", false, matchAccents);
    }
    std::shared_ptr<common::SearchParameters> searchWords(const common::String& text) {
        return search(text, wholeWordPattern(text), true);
    }

    std::vector<std::string> contexts() const {
        std::vector<std::string> found;
        for (const auto& result : initiator.results) found.push_back(result->getContext().toUtf8());
        return found;
    }
};

} // namespace rizezivor::searchtest

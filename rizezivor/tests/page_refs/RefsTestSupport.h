#pragma once

// A writer whose reference settings a test sets directly, and a small collection of books
// with names chosen to test the reference detector.

#include "../pagesupport/PageTestSupport.h"

#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/display/ReferencePatternCache.h"

#include <memory>
#include <utility>

namespace rizezivor::refstest {

class RefWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;

    /// Scripture links on, the default separators, no extra material.
    void useDefaultSeparators() {
        mShowRizezivorLinks = true;
        setSepChapterVerse(u":");
        setVerseRangeSep(u"-");
        mChapterRangeSep = u"\u2014";
        mSepVerseList = u",";
        mRefExtraMaterial = u"";
        resetRizezivorReferencePatterns();
    }
    void setShowLinks(bool show) { mShowRizezivorLinks = show; }
    void setChapterRangeSep(const common::String& separator) {
        mChapterRangeSep = separator;
        resetRizezivorReferencePatterns();
    }
    void setVerseListSep(const common::String& separator) {
        mSepVerseList = separator;
        resetRizezivorReferencePatterns();
    }
    /// The stored form: alternatives joined by "|", special characters escaped by a backslash.
    void setExtraMaterial(const common::String& extra) {
        mRefExtraMaterial = extra;
        resetRizezivorReferencePatterns();
    }
    void setCurrentPage(const BookCollectionPtr& collection, Links* links) {
        mCurrentBookCollection = collection;
        mCurrentLinks = links;
    }
    std::size_t compileCount() { return getReferencePatternCache().compileCount(); }
    const common::Regex& currentReferencePattern() const { return mReferencePattern; }
};

inline std::shared_ptr<Book> addNamedBook(BookCollection& collection, const char16_t* id, const char16_t* name,
                                          const char16_t* abbrev) {
    auto book = std::make_shared<Book>();
    book->setBookId(id);
    book->setName(name);
    book->setAbbrevName(abbrev);
    collection.addBook(book);
    return book;
}

struct RefsFixture {
    pagetest::PageFixture page = pagetest::PageFixture::make();
    std::unique_ptr<RefWriter> writer;
    Links links;

    explicit RefsFixture(common::ExportType type = common::ExportType::APP) {
        writer = std::make_unique<RefWriter>(page.library, type);
        writer->useDefaultSeparators();
    }

    /// Genesis (50 chapters), Psalms (150), John and 1 John, and Jude (one chapter).
    void addStandardBooks() {
        addNamedBook(*page.collection, u"GEN", u"Genesis", u"Gen");
        addNamedBook(*page.collection, u"PSA", u"Psalms", u"Ps");
        addNamedBook(*page.collection, u"JHN", u"John", u"Jn");
        addNamedBook(*page.collection, u"1JN", u"1 John", u"1 Jn");
        addNamedBook(*page.collection, u"JUD", u"Jude", u"Jud");
    }

    common::String link(const common::String& text, const std::shared_ptr<Book>& book = nullptr) {
        return writer->processRizezivorRefLinks(text, &links, page.collection, book);
    }

    /// The usfm string of the reference behind link code R-n.
    common::String target(int n) {
        auto reference = links.getRizezivorReference(n);
        return reference ? reference->getUsfmReferenceString() : common::String(u"(none)");
    }
};

/// «<span class="reflink"><a href="R-n">text</a></span>»
inline common::String refLink(int n, const common::String& text) {
    return u"<span class=\"reflink\"><a href=\"R-" + common::String::number(n) + u"\">" + text + u"</a></span>";
}

} // namespace rizezivor::refstest

// Every page of the sample publication, written as the app shows it: every chapter and
// introduction of every book of every collection is balanced HTML, and every link code in it
// leads to something that exists (a note of the page, a chapter of the library, a glossary
// entry of the collection, a picture of the publication).

#include "common/tests/writer/engine/HtmlStructure.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

namespace rizezivor {
namespace {

using publicationtest::SamplePublication;

/// The number after the prefix ("F-12" gives 12), or -1 when the rest is not a number.
int codeNumber(const std::string& text) {
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return -1;
    return std::atoi(text.c_str());
}

/// Checks the link codes of one page against the page's links and the publication.
class LinkChecker {
public:
    explicit LinkChecker(SamplePublication& sample) : mSample(sample) {}

    /// Why the link code does not resolve; "" when it does. Codes of kinds the sample's
    /// pages never write are reported too, so that a new kind is looked at.
    std::string unresolved(const std::string& href, const BookCollection& collection, const Chapter& chapter,
                           Links& links) {
        auto missing = [&](bool found) { return found ? std::string() : "link code " + href + " leads nowhere"; };
        if (href.rfind("F-", 0) == 0) return missing(links.getFootnote(codeNumber(href.substr(2))) != nullptr);
        if (href.rfind("E-", 0) == 0) return missing(links.getExtendedFootnote(codeNumber(href.substr(2))) != nullptr);
        if (href.rfind("X-", 0) == 0) return missing(links.getCrossReference(codeNumber(href.substr(2))) != nullptr);
        if (href.rfind("R-", 0) == 0) {
            auto reference = links.getRizezivorReference(codeNumber(href.substr(2)));
            if (!reference) return missing(false);
            return unresolvedReference(href, *reference, collection);
        }
        if (href.rfind("G-", 0) == 0) return missing(hasGlossaryEntry(href.substr(2)));
        if (href.rfind("I-", 0) == 0) {
            const int n = codeNumber(href.substr(2));
            const auto& images = links.getImages();
            if (n < 0 || n >= static_cast<int>(images.size())) return missing(false);
            return std::filesystem::is_regular_file(mSample.resolve(images[static_cast<std::size_t>(n)]))
                       ? std::string()
                       : "link code " + href + ": picture file missing";
        }
        // Verse numbers link to their own verse of the page.
        if (href.rfind("V-", 0) == 0) return missing(chapter.hasVerse(common::String::fromUtf8(href.substr(2))));
        return "link code " + href + " of an unexpected kind";
    }

private:
    /// "G-c-n": entry n of the glossary of collection c (its place in the library).
    bool hasGlossaryEntry(const std::string& code) {
        const auto dash = code.find('-');
        if (dash == std::string::npos) return false;
        const int c = codeNumber(code.substr(0, dash));
        const int n = codeNumber(code.substr(dash + 1));
        auto& collections = mSample.library()->getBookCollections();
        if (c < 0 || c >= collections.size()) return false;
        return collections.get(c)->getGlossary().getEntry(n) != nullptr;
    }

    /// The reference's collection (the page's when it names none), book and chapter exist.
    std::string unresolvedReference(const std::string& href, const Reference& reference,
                                    const BookCollection& pageCollection) {
        auto collection = reference.hasBookCollectionId()
                              ? mSample.library()->getBookCollection(reference.getBookCollectionId())
                              : mSample.library()->getBookCollection(pageCollection.getId());
        const std::string shown = href + " (" + reference.getUsfmReferenceString().toUtf8() + ")";
        if (!collection) return shown + ": no such collection";
        auto book = collection->getBook(reference.getBookId());
        if (!book) return shown + ": no such book in " + collection->getId().toUtf8();
        mSample.loadBookIfNotAlready(collection, book);
        if (reference.getChapterNumber() > 0 && !book->getChapter(reference.getChapterNumber())) {
            return shown + ": no such chapter";
        }
        return "";
    }

    SamplePublication& mSample;
};

struct PageProblems {
    int pages = 0;
    int problems = 0;
    std::set<std::string> kinds;

    void add(const std::string& where, const std::string& problem) {
        if (++problems <= 25) ADD_FAILURE() << where << ": " << problem;
    }
};

void checkPage(const std::string& html, const std::string& where, const BookCollection& collection, Chapter& chapter,
               LinkChecker& checker, PageProblems& out) {
    ++out.pages;
    if (html.empty()) out.add(where, "empty page");
    const auto reading = common::testing::readHtml(html);
    for (const auto& problem : reading.unbalanced) out.add(where, problem);
    for (const auto& [name, value] : reading.inventory.attributes) {
        if (name != "href") continue;
        out.kinds.insert(value.substr(0, 2));
        if (std::string why = checker.unresolved(value, collection, chapter, chapter.getLinks()); !why.empty()) out.add(where, why);
    }
}

TEST(SamplePagesTest, EveryPageOfEveryCollectionIsBalancedAndItsLinkCodesResolve) {
    auto folder = publicationtest::sampleFolder();
    ASSERT_FALSE(folder.empty()) << "samples/web not found";
    auto sample = SamplePublication::open(folder);
    LinkChecker checker(*sample);
    PageProblems out;
    for (const auto& collection : sample->library()->getBookCollections()) {
        for (const auto& book : collection->getBooks()) {
            const std::string name = collection->getId().toUtf8() + " " + book->getBookId().toUtf8();
            common::String intro = sample->introductionPage(collection, book);
            if (!intro.isEmpty()) {
                checkPage(intro.toUtf8(), name + " introduction", *collection, *book->getIntroduction(), checker, out);
            }
            for (const auto& chapter : book->getChapters()) {
                if (chapter->isIntroduction()) continue;
                const std::string html = sample->chapterPage(collection, book, chapter->getChapterNumber()).toUtf8();
                checkPage(html, name + " " + std::to_string(chapter->getChapterNumber()), *collection, *chapter,
                          checker, out);
            }
            EXPECT_TRUE(book->isLoaded()) << name;
            EXPECT_TRUE(book->hasChapter() || book->hasIntroduction()) << name << " has no page";
        }
    }
    EXPECT_EQ(out.problems, 0);
    // 1189 chapters of the Protestant canon, the deuterocanonical books, the four books of the
    // selection and the four right-to-left chapters.
    EXPECT_GE(out.pages, 1189 + 4 + 4);
    // The sample's pages use every kind of link code it is meant to show.
    for (const char* kind : {"F-", "X-", "R-", "G-", "I-"}) EXPECT_TRUE(out.kinds.count(kind)) << kind;
}

} // namespace
} // namespace rizezivor

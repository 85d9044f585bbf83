// Reads arbitrary bytes as the lines of a USFM book and writes every chapter as an app page
// and an HTML export page with notes, references, glossary words and pictures switched on, and
// every note popup of the page. None may fail, and every page holds its body's end.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "common/writer/ExportType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/DisplayWriter.h"

#include "common/features/Features.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

using common::String;

// Aborting ends the process at once, so the fuzzer records the current input as a crash; unlike
// assert, the check stays in builds that define NDEBUG.
void require(bool condition) {
    if (!condition) std::abort();
}

// The library, its one collection and the two page writers, kept together because they outlive a
// single input. Both writers are built on this same library, so what is set on its config or
// collection applies to app and HTML pages alike.
struct Publication {
    std::shared_ptr<rizezivor::AppLibrary> library;
    std::shared_ptr<rizezivor::BookCollection> collection;
    std::unique_ptr<rizezivor::DisplayWriter> app;
    std::unique_ptr<rizezivor::DisplayWriter> html;
};

Publication& publication() {
    // A function-local static runs the lambda on the first call only. Later inputs get the same
    // objects back, so anything an input changes in them is still there for the next one unless it
    // is undone.
    static Publication made = [] {
        Publication p;
        p.library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        auto& markers = p.library->getConfig().getMarkers();
        // The default markers are added only when the config starts with none, so a set already in
        // place is neither replaced nor doubled.
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        p.collection = p.library->addBookCollection(u"C01");
        for (const char16_t* name : {u"show-footnotes", u"show-cross-refs", u"show-scripture-refs",
                                     u"show-glossary-words", u"show-illustrations"}) {
            // Each switch is set on the collection here and on the app config below, so the pages
            // do not depend on which of the two a writer asks.
            p.collection->getFeatures().setBooleanValue(name, true);
            p.library->getConfig().getFeatures().setBooleanValue(name, true);
        }
        p.app = std::make_unique<rizezivor::DisplayWriter>(p.library, common::ExportType::APP);
        p.html = std::make_unique<rizezivor::DisplayWriter>(p.library, common::ExportType::HTML);
        p.app->setIllustrationFilenames(common::StringList{String(u"a.png")});
        return p;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Every chapter is written twice and then its popups, so the size is capped: 16384 bytes are
    // still read, 16385 return before anything is parsed.
    if (size > 16 * 1024) return 0;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    Publication& p = publication();
    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::SfmParser(*p.library).loadBookFromStringList(common::StringUtils::splitByNewLine(text), book);
    // The collection is shared between inputs; emptying it first means the pages are written with
    // this input's book as its only one.
    p.collection->getBooks().clear();
    p.collection->addBook(book);
    // Input that gives no chapters skips the loop and passes without a page being written.
    for (const auto& chapter : book->getChapters()) {
        for (auto* writer : {p.app.get(), p.html.get()}) {
            String page = writer->getHtmlForChapter(p.collection, book, chapter);
            require(page.indexOf(u"</body>") >= 0);
        }
        rizezivor::Links& links = chapter->getLinks();
        // The index runs until the getter gives nothing: with two notes, 0 and 1 are written and 2
        // ends the loop. The popup text is dropped, as only finishing without a failure counts.
        for (int i = 0; links.getFootnote(i); ++i) (void)p.app->getHtmlForFootnote(p.collection, *links.getFootnote(i), links);
        for (int i = 0; links.getCrossReference(i); ++i) {
            (void)p.app->getHtmlForCrossRef(p.collection, *links.getCrossReference(i), links);
        }
    }
    // Without this the static collection would keep the book alive after the input is done.
    p.collection->getBooks().clear();
    return 0;
}

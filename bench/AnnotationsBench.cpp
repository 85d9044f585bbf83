// The reader's annotations: one chapter's annotation file of 1,000 entries written and read
// back, the annotation list page of 10,000 entries over three collections, with the list's
// ordering by each sort order, and the verse texts of a selection of all of Psalm 119.
#include "BenchData.h"

#include "common/build/TomewrightProgram.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationSortOrder.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/AnnotationsParser.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

namespace {

using common::String;
using rizezivor::Annotation;
using rizezivor::Annotations;
using rizezivor::AnnotationType;

// The modulo 10 in makeBenchAnnotation relies on there being ten entries here.
// AnnotationBenchLibrary creates the same ten books, so each generated reference finds its book
// there.
const char16_t* const kAnnotationBenchBooks[] = {u"GEN", u"EXO", u"LEV", u"NUM", u"DEU",
                                                 u"MAT", u"MRK", u"LUK", u"JHN", u"ACT"};

/// A note's text of about a hundred characters, with the markup and line breaks readers type.
String annotationBenchText(int n) {
    return String(u"Note ") + String::number(n) +
           u": \"grace\" & <peace> to you\r\nfrom the one who is, who was and who is to come ~ amen.";
}

// Derives every field from n alone, so each run measures the same data. For n = 100 the type is
// NOTE (100 % 3 = 1), the verse 1, the book DEU (14 % 10 = 4) and the chapter 34 (1 + 33 % 40).
std::shared_ptr<Annotation> makeBenchAnnotation(int n, const String& collection) {
    static const AnnotationType types[] = {AnnotationType::HIGHLIGHT, AnnotationType::NOTE, AnnotationType::BOOKMARK};
    const AnnotationType& type = types[n % 3];
    auto annotation = std::make_shared<Annotation>(type);
    const String verse = String::number(1 + n % 50);
    annotation->setSectionId(verse);
    annotation->setReference(std::make_shared<rizezivor::Reference>(
        collection, String(kAnnotationBenchBooks[(n / 7) % 10]), 1 + (n / 3) % 40, verse));
    annotation->setText(annotationBenchText(n));
    if (type == AnnotationType::HIGHLIGHT) annotation->setColor(String::number(1 + n % 5));
    if (type == AnnotationType::BOOKMARK) annotation->setTitle(u"Bookmark " + String::number(n));
    // Scatters the dates so that the list is not already in date order. 7919 shares no factor with
    // 100000, so the first 100000 values of n get different seconds; n = 100 gives 791900 % 100000
    // = 91900.
    const long long seconds = (n * 7919LL) % 100000;
    annotation->setDateModified(common::Date(std::chrono::milliseconds(1700000000000LL + 1000LL * seconds)));
    return annotation;
}

// One chapter holding 1,000 entries of mixed type: 334 highlights, 333 notes and 333 bookmarks.
// The entries' own references name various books and chapters, though all of them hang on this
// one.
struct AnnotationBenchFile {
    std::shared_ptr<rizezivor::BookCollection> collection =
        std::make_shared<rizezivor::BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    std::shared_ptr<rizezivor::Book> book = std::make_shared<rizezivor::Book>();
    std::shared_ptr<rizezivor::Chapter> chapter = std::make_shared<rizezivor::Chapter>(0, 119);

    AnnotationBenchFile() {
        book->setBookId(u"PSA");
        for (int n = 0; n < 1000; ++n) chapter->getAnnotations()->add(makeBenchAnnotation(n, u"C01"));
    }
};

void BM_AnnotationsFileWrite(benchmark::State& state) {
    AnnotationBenchFile file;
    rizezivor::AnnotationsWriter writer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const String xml = writer.getAnnotationsXml(*file.collection, *file.book, *file.chapter);
        bytes = xml.size();
        // Marks the result as used, so that the compiler cannot drop the work being timed.
        benchmark::DoNotOptimize(xml.data());
    }
    state.counters["entries"] = 1000;
    state.counters["file_kB"] = static_cast<double>(bytes) / 1024.0;
}
BENCHMARK(BM_AnnotationsFileWrite)->Unit(benchmark::kMillisecond);

void BM_AnnotationsFileRead(benchmark::State& state) {
    AnnotationBenchFile file;
    rizezivor::AnnotationsWriter writer;
    // The file is written once, before the timed loop, and as UTF-8 because the parser reads a
    // byte stream.
    const std::string bytes = writer.getAnnotationsXml(*file.collection, *file.book, *file.chapter).toUtf8();
    for (auto _ : state) {
        // Each pass fills a new list; with a shared one the count checked below could not show
        // that this pass read all 1,000 entries.
        auto annotations = std::make_shared<Annotations>();
        rizezivor::AnnotationsParser parser;
        parser.setAnnotations(annotations);
        std::istringstream stream(bytes);
        parser.setInputStream(stream);
        if (!parser.parse() || annotations->size() != 1000) state.SkipWithError("the file did not read back");
        benchmark::DoNotOptimize(annotations->get(0).get());
    }
    state.counters["entries"] = 1000;
}
BENCHMARK(BM_AnnotationsFileRead)->Unit(benchmark::kMillisecond);

// Three collections with the same ten books each, and 10,000 notes dealt out among them in turn:
// 3,334 to C01 and 3,333 to each of the others.
struct AnnotationBenchLibrary {
    std::shared_ptr<rizezivor::AppLibrary> library =
        common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    std::shared_ptr<Annotations> notes = std::make_shared<Annotations>();

    AnnotationBenchLibrary() {
        const char16_t* const collections[] = {u"C01", u"C02", u"C03"};
        for (const char16_t* id : collections) {
            auto collection = library->addBookCollection(String(id));
            for (const char16_t* bookId : kAnnotationBenchBooks) {
                auto book = std::make_shared<rizezivor::Book>();
                book->setBookId(String(bookId));
                book->setName(String(u"Book ") + bookId);
                collection->addBook(book);
            }
        }
        for (int n = 0; n < 10000; ++n) {
            auto annotation = makeBenchAnnotation(n, String(collections[n % 3]));
            // The benchmarks ask the writer for notes, while the generator makes only every third
            // entry one. Type and collection both follow n % 3, so without this line the notes
            // would all lie in C02.
            annotation->setType(AnnotationType::NOTE);
            notes->add(annotation);
        }
    }
};

// The library is built on the first call and then shared by the list page and the ordering runs.
// Both call this before their timed loop, so the building is not measured.
AnnotationBenchLibrary& annotationBenchLibrary() {
    static AnnotationBenchLibrary made;
    return made;
}

void BM_AnnotationListPage(benchmark::State& state) {
    AnnotationBenchLibrary& bench = annotationBenchLibrary();
    rizezivor::AnnotationsDisplayWriter writer(bench.library);
    std::size_t characters = 0;
    for (auto _ : state) {
        const String page = writer.getHtmlForAnnotations(bench.notes, AnnotationType::NOTE);
        characters = page.size();
        benchmark::DoNotOptimize(page.data());
    }
    state.counters["entries"] = 10000;
    // The size counts UTF-16 units, two bytes each, so it is doubled before being turned into kB.
    state.counters["page_kB"] = static_cast<double>(characters) * 2 / 1024.0;
}
BENCHMARK(BM_AnnotationListPage)->Unit(benchmark::kMillisecond);

void BM_AnnotationListOrder(benchmark::State& state) {
    AnnotationBenchLibrary& bench = annotationBenchLibrary();
    rizezivor::AnnotationsDisplayWriter writer(bench.library);
    // The run's argument is the ordinal of the sort order; the label puts that order's name beside
    // the figures. Filtering is timed together with the sorting, since the writer does both in one
    // call.
    const auto order = rizezivor::AnnotationSortOrder::fromOrdinal(static_cast<int>(state.range(0)));
    state.SetLabel(std::string(order->name()));
    for (auto _ : state) {
        auto sorted = writer.filterAndSortAnnotations(bench.notes, AnnotationType::NOTE, order);
        benchmark::DoNotOptimize(sorted->get(0).get());
    }
    state.counters["entries"] = 10000;
}
// Registers one run for each of the ordinals 1, 2 and 3.
BENCHMARK(BM_AnnotationListOrder)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_SelectionVerseTexts(benchmark::State& state) {
    std::filesystem::path psalms;
    for (const auto& path : bench::webUsfmPaths()) {
        // Finds the Psalms by "PSA" in the file name; if several names matched, the last would be
        // used.
        if (path.filename().string().find("PSA") != std::string::npos) psalms = path;
    }
    // Without the text files the benchmark reports itself as skipped and returns before anything
    // is loaded.
    if (psalms.empty()) {
        state.SkipWithError("needs web-usfm");
        return;
    }
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto& markers = library->getConfig().getMarkers();
    // The markers have to be in place before the parser below reads the book; defaults are added
    // only when the configuration brings none.
    if (markers.size() == 0) markers.addDefaultUsfmMarkers();
    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::SfmParser(*library).loadBookFromStringList(bench::readUtf8Lines(psalms), book);
    library->addBookCollection(u"C01")->addBook(book);
    auto chapter = book->getChapter(119);
    rizezivor::AnnotationsDisplayWriter writer(library);
    rizezivor::SelectedTextItems items;
    // Psalm 119 has 176 verses, so the ids "1" to "176" select the whole chapter.
    for (int verse = 1; verse <= 176; ++verse) items.add(String::number(verse));
    for (auto _ : state) {
        // The same items are filled again on each pass, so the passes after the first replace
        // texts that are already there.
        writer.addTextToSelectedItems(*chapter, items);
        benchmark::DoNotOptimize(items.get(0)->getText().data());
    }
    state.counters["verses"] = 176;
}
BENCHMARK(BM_SelectionVerseTexts)->Unit(benchmark::kMillisecond);

} // namespace

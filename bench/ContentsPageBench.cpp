// The page of a 40-item contents screen with carousels and grids (goal: at most 0.5 ms and a
// tenth of John 3's chapter page), beside that chapter page written fresh by a warm writer; the
// same page once more by writers with the app's file test over the assets.
#include "BenchData.h"

#include "common/lang/Create.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <set>
#include <string>

namespace {

using common::String;
using rizezivor::ContentsItemType;

/// Forty top-level items: rows with pictures, headings, and every fifth a carousel or grid of
/// four sub-items with pictures.
std::shared_ptr<rizezivor::ContentsScreen> fortyItemScreen(rizezivor::AppLibrary& library) {
    auto screen = library.getContents().getScreens().add(String(u"1"));
    for (int i = 0; i < 40; ++i) {
        auto item = library.getContents().getItems().add(String());
        item->setItemType(i % 5 == 4 ? (i % 10 == 4 ? ContentsItemType::CAROUSEL : ContentsItemType::GRID)
                                     : (i % 8 == 0 ? ContentsItemType::HEADING : ContentsItemType::DEFAULT));
        item->getTitle().add(u"default", u"Item " + String::number(i) + u" ~ of the menu");
        item->getSubtitle().add(u"default", u"A subtitle for item " + String::number(i));
        item->setImageFilename(u"item" + String::number(i) + u".jpg");
        item->setLinkType(rizezivor::LinkType::LINK_TO_SCREEN);
        item->setLinkTarget(u"2");
        for (int s = 0; item->getItemType().isMultipleItemsPerRow() && s < 4; ++s) {
            auto sub = item->getSubItems().add(String());
            sub->getTitle().add(u"default", u"Story " + String::number(s));
            sub->setImageFilename(u"story" + String::number(s) + u".jpg");
        }
        screen->getItems().add(item);
    }
    return screen;
}

void BM_ContentsPage40Items(benchmark::State& state) {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto screen = fortyItemScreen(*library);
    std::size_t characters = 0;
    for (auto _ : state) {
        // A new writer per screen, as the app takes one for each screen it shows.
        rizezivor::ContentsDisplayWriter writer(library, common::ExportType::APP);
        benchmark::DoNotOptimize(characters = writer.getHtmlForContentsScreen(*screen).length());
    }
    state.counters["page_kB"] = static_cast<double>(characters) * 2 / 1024.0;
}

/// Answers from a set of asset paths, as the app's file manager does from its assets folder.
class AssetFiles : public rizezivor::ContentsDisplayWriter::ContentsDisplayCallback {
public:
    bool fileExists(const String& path) override { return mFiles.count(std::u16string(path.view())) > 0; }

private:
    std::set<std::u16string> mFiles{u"illustrations/item1.jpg", u"illustrations/story0.jpg"};
};

void BM_ContentsPage40ItemsWithFileCallback(benchmark::State& state) {
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto screen = fortyItemScreen(*library);
    auto files = std::make_shared<AssetFiles>();
    std::size_t characters = 0;
    for (auto _ : state) {
        // The app's writer: a new one per screen, with the file test over the assets.
        rizezivor::ContentsDisplayWriter writer(library, common::ExportType::APP);
        writer.setCallback(files);
        benchmark::DoNotOptimize(characters = writer.getHtmlForContentsScreen(*screen).length());
    }
    state.counters["page_kB"] = static_cast<double>(characters) * 2 / 1024.0;
}

void BM_ContentsPeerJohn3ChapterPage(benchmark::State& state) {
    std::filesystem::path john;
    for (const auto& path : bench::webUsfmPaths()) {
        if (path.filename().string().find("JHN") != std::string::npos) john = path;
    }
    if (john.empty()) {
        state.SkipWithError("needs web-usfm");
        return;
    }
    auto library = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    auto& markers = library->getConfig().getMarkers();
    if (markers.size() == 0) markers.addDefaultUsfmMarkers();
    auto collection = library->addBookCollection(u"C01");
    auto book = std::make_shared<rizezivor::Book>();
    rizezivor::SfmParser(*library).loadBookFromStringList(bench::readUtf8Lines(john), book);
    collection->addBook(book);
    auto chapter = book->getChapter(3);
    rizezivor::DisplayWriter writer(library, common::ExportType::APP);
    std::size_t characters = writer.getHtmlForChapter(collection, book, chapter).length();
    for (auto _ : state) {
        chapter->flushCachedHtml();
        benchmark::DoNotOptimize(characters = writer.getHtmlForChapter(collection, book, chapter).length());
    }
    state.counters["page_kB"] = static_cast<double>(characters) * 2 / 1024.0;
}

BENCHMARK(BM_ContentsPage40Items)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentsPage40ItemsWithFileCallback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ContentsPeerJohn3ChapterPage)->Unit(benchmark::kMicrosecond);

} // namespace

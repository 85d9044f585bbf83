// Fonts and styled text of the settings and captions, each beside its peer in the same run:
// a caption's styled text of 200 characters beside Pango's own markup parser on the same text;
// a font file's registration the first time beside the same file asked again (from memory)
// and beside a missing file asked per call (each call tries again); the time-of-day reader;
// 1,000 font lookups of a style with collection and book (names from the cache, sizes, each
// merging the styles again) beside fontconfig matching the same family 1,000 times, as GTK's
// text does for a label.
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "screenkit/FontManager.h"
#include "screenkit/StyledText.h"
#include "settings/SettingTimeDetailViewController.h"

#include "common/build/TomewrightProgram.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Styles.h"
#include "common/lang/Create.h"
#include "ios/AppLibraryIOS.h"
#include "platform/text/FontconfigFontService.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <benchmark/benchmark.h>
#include <fontconfig/fontconfig.h>
#include <pango/pango.h>
#include <unistd.h>

#include <filesystem>

namespace {

// 200 characters of caption with the markup a timing file's phrase may carry.
const char* const kCaption =
    "In the <b>beginning</b> was the <i>Word</i>, and the Word was with God, and the Word was "
    "God. The <u>same</u> was in the beginning with God. All things were made through him; &amp; "
    "nothing";

void BM_StyledTextCaption(benchmark::State& state) {
    const common::String text = common::String::fromUtf8(kCaption);
    for (auto _ : state) benchmark::DoNotOptimize(app::StyledText::parse(text));
}
BENCHMARK(BM_StyledTextCaption);

void BM_PangoParseMarkupCaption(benchmark::State& state) {
    for (auto _ : state) {
        PangoAttrList* attributes = nullptr;
        char* text = nullptr;
        benchmark::DoNotOptimize(pango_parse_markup(kCaption, -1, 0, &attributes, &text, nullptr, nullptr));
        if (attributes) pango_attr_list_unref(attributes);
        g_free(text);
    }
}
BENCHMARK(BM_PangoParseMarkupCaption);

std::filesystem::path sampleFolder() { return std::filesystem::path(KAV_SAMPLE_FOLDER); }

void BM_FontFileFirstRegistration(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("kav-font-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    int copy = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A file of a new name each time: fontconfig and the service see it for the first time.
        const std::string name = "DejaVuSans-" + std::to_string(copy++) + ".ttf";
        std::filesystem::copy_file(sampleFolder() / "DejaVuSans.ttf", folder / name);
        platform::FontconfigFontService service;
        state.ResumeTiming();
        benchmark::DoNotOptimize(service.registerFile(folder, common::String::fromUtf8(name)));
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FontFileFirstRegistration)->Iterations(20);

void BM_FontFileAskedAgain(benchmark::State& state) {
    platform::FontconfigFontService service;
    service.registerFile(sampleFolder(), u"DejaVuSans.ttf");
    for (auto _ : state) benchmark::DoNotOptimize(service.registerFile(sampleFolder(), u"DejaVuSans.ttf"));
}
BENCHMARK(BM_FontFileAskedAgain);

void BM_MissingFontFileAskedPerCall(benchmark::State& state) {
    platform::FontconfigFontService service;
    for (auto _ : state) benchmark::DoNotOptimize(service.registerFile(sampleFolder(), u"NotShipped.ttf"));
}
BENCHMARK(BM_MissingFontFileAskedPerCall);

void BM_TimeOfDayRead(benchmark::State& state) {
    const common::String stored(u"07:30:00");
    for (auto _ : state) benchmark::DoNotOptimize(app::SettingTimeDetailViewController::parseTime(stored));
}
BENCHMARK(BM_TimeOfDayRead);

constexpr int kLookups = 1000;

void BM_FontLookupsWithCollectionAndBook(benchmark::State& state) {
    auto library = common::create<ios::AppLibraryIOS>(common::TomewrightProgram::QELMO);
    auto& config = library->getConfig();
    config.getStyles().addStyle(u"ui.song.title", u"font-family: DejaVu Sans; font-size: 17");
    auto font = config.getFonts().add(u"DejaVu Sans");
    font->setFilename(u"DejaVuSans.ttf");
    font->setDeclarations(u"font-weight: normal");
    auto libCollection = library->addBookCollection(u"C01");
    libCollection->getStylesInfo().getStyles().addStyle(u"ui.song.title", u"font-size: 19");
    auto libBook = libCollection->addBook(u"JHN");
    auto collection = std::make_shared<app::BookCollection>(libCollection);
    auto book = std::make_shared<app::Book>(u"C01", std::weak_ptr<app::Vedodurod>(), libBook);
    const auto savedAssets = app::runtimeAssetsUrl();
    app::runtimeAssetsUrl() = sampleFolder();
    app::FontManager fonts(&config);
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            benchmark::DoNotOptimize(fonts.getFontNameForStyle(u"ui.song.title", collection, book));
            benchmark::DoNotOptimize(fonts.getFontSizeForStyle(u"ui.song.title", 20, collection, book));
        }
    }
    if (fonts.getFontNameForStyle(u"ui.song.title", collection, book) != u"DejaVuSans") state.SkipWithError("not resolved");
    app::runtimeAssetsUrl() = savedAssets;
}
BENCHMARK(BM_FontLookupsWithCollectionAndBook)->Unit(benchmark::kMillisecond);

void BM_FontconfigMatchesOfTheFamily(benchmark::State& state) {
    for (auto _ : state) {
        for (int i = 0; i < kLookups; ++i) {
            FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            FcPattern* match = FcFontMatch(nullptr, pattern, &result);
            benchmark::DoNotOptimize(match);
            if (match) FcPatternDestroy(match);
            FcPatternDestroy(pattern);
        }
    }
}
BENCHMARK(BM_FontconfigMatchesOfTheFamily)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

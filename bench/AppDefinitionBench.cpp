// Reading the app definition, as the app does at every start: the hand-written full sample of
// the tests, and generated definitions of growing size (collections of books with names and
// files, and styles with declarations) to show that the read stays linear in the file's size.
// "NewLibrary" is the cost of the empty library that every read starts from.
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using common::String;
using rizezivor::AppLibrary;

std::shared_ptr<AppLibrary> newLibrary() { return common::create<AppLibrary>(common::TomewrightProgram::QELMO); }

bool read(const std::shared_ptr<AppLibrary>& library, const std::string& xml) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(xml);
    parser.setInputStream(input);
    return parser.parse();
}

// The sample of the tests, found from the working folder up (run from the checkout or a
// build folder inside it).
std::string fullSample() {
    std::filesystem::path path;
    for (auto dir = std::filesystem::current_path(); !dir.empty(); dir = dir.parent_path()) {
        path = dir / "rizezivor/tests/appdef/data/FullSample.xml";
        if (std::filesystem::exists(path) || dir == dir.parent_path()) break;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A definition with `books` books in collections of 66 and as many styles, in the app form.
std::string generated(int books) {
    auto library = newLibrary();
    std::shared_ptr<rizezivor::BookCollection> collection;
    for (int i = 0; i < books; ++i) {
        if (i % 66 == 0) collection = library->addBookCollection(String(u"C") + String::number(i / 66 + 1));
        auto book = collection->addBook(String(u"B") + String::number(i));
        book->setName(String(u"Book number ") + String::number(i));
        book->setFilename(String(u"B") + String::number(i) + u".sfm");
        auto style = library->getConfig().getStyles().getOrAddStyle(String(u"body.b") + String::number(i));
        style->addOrModifyDeclaration(u"color", u"#336699");
        style->addOrModifyDeclaration(u"font-size", u"110%");
    }
    rizezivor::RizezivorConfigWriter writer(library, u"", nullptr);
    return writer.getConfigXml(false, common::ConfigWriter::FOR_APP).toUtf8();
}

void BM_NewLibrary(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(newLibrary());
}
BENCHMARK(BM_NewLibrary)->Unit(benchmark::kMillisecond);

void BM_ReadFullSample(benchmark::State& state) {
    const std::string xml = fullSample();
    if (xml.empty()) {
        state.SkipWithError("full sample not found");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto library = newLibrary();
        state.ResumeTiming();
        benchmark::DoNotOptimize(read(library, xml));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
}
BENCHMARK(BM_ReadFullSample)->Unit(benchmark::kMillisecond);

void BM_ReadGenerated(benchmark::State& state) {
    const std::string xml = generated(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto library = newLibrary();
        state.ResumeTiming();
        benchmark::DoNotOptimize(read(library, xml));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * xml.size()));
    state.SetComplexityN(static_cast<int64_t>(xml.size()));
    state.counters["file_KB"] = static_cast<double>(xml.size()) / 1024.0;
}
BENCHMARK(BM_ReadGenerated)->RangeMultiplier(2)->Range(100, 1600)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

// Opening a book through the app's factory: Psalms (the largest WEB book) read, deciphered or
// decompressed, and parsed, in each storage mode. With several collections in a layout of
// several panes, the same book of every other collection is loaded too (each reading a file of
// its own), as the factory does when a book is opened.
#include "bench/BenchData.h"
#include "common/io/FileManagerCommon.h"
#include "common/lang/Create.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/Encryption.h"
#include "ios/IOSFileManager.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/config/LayoutMode.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

using common::String;

// The values travel as integer benchmark arguments and are cast back in BM_FactoryOpenPsalms, so
// the registered argument list and the label there must cover each mode added here.
enum Mode { kPlain = 0, kEncrypted = 1, kCompressed = 2 };

// Replaces annotation loading with nothing, so that the timings hold the opening of the book and
// no annotation work per chapter.
class NoAnnotations : public ios::AnnotationsManagerIOS {
public:
    void loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>&,
                                   const std::shared_ptr<rizezivor::Book>&,
                                   const std::shared_ptr<rizezivor::Chapter>&) override {}
};

// Returns the bytes unchanged. A file that cannot be opened yields an empty string, not an error,
// and the PsalmsFixture constructor tests for that.
std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The encrypted asset form: a first line, then the base64 DES-ECB ciphertext of the UTF-8 text.
std::string encipher(const std::string& text) {
    const ios::Encryption cipher;
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // The size passed last exceeds the text by 8 bytes, one DES block, which is the most that
    // block padding adds: 20 bytes of text pad to 24, within the 28 allowed.
    const ios::Encryption::Bytes out =
        cipher.cryptoCommon({bytes, text.size()}, ios::Encryption::Operation::Encrypt, text.size() + 8);
    return "encrypted asset text\n" + ios::Encryption::encodeBase64(out) + "\n";
}

/// An assets folder holding Psalms once per collection in one storage mode, and a factory
/// wired over it.
class PsalmsFixture {
public:
    // Can return early without throwing, leaving mReady false. The object then still counts as
    // constructed, so the destructor runs and undoes what was done so far; callers must ask
    // ready() before open().
    PsalmsFixture(Mode mode, int collections) {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-factory-bench-XXXXXX").string();
        // mkdtemp writes the folder's real name over the X characters, hence the mutable string.
        // mFolder is set only after it succeeds, so on failure it stays empty and the destructor
        // deletes nothing.
        if (::mkdtemp(pattern.data()) == nullptr) return;
        mFolder = pattern;
        // Annotation loading asked for on this thread runs at once.
        platform::setMainQueue(&mQueue);
        const std::string text = readBytes(bench::findDataFolder() / "web-usfm" / "20-PSAeng-web.usfm");
        if (text.empty()) return;

        mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        // Must agree with how the files are written below: the library is told that its data is
        // compressed only in the mode that stores it through compressAndEncryptStringToFile.
        mLibrary->setDataCompressed(mode == kCompressed);
        // One collection gets a single pane. Both 2 and 5 collections get TWO_PANE, so those runs
        // differ in the number of books and not in the layout.
        mLibrary->getConfig().setLayoutMode(collections > 1 ? rizezivor::LayoutMode::TWO_PANE
                                                            : rizezivor::LayoutMode::SINGLE_PANE);
        const String assets = String::fromUtf8(mFolder.string());
        auto fileManager = std::make_shared<ios::IOSFileManager>();
        // The file manager and the factory are given the same assets folder and library; they have
        // to agree, or the factory would look for books where none were written.
        fileManager->setAssetsPath(assets);
        fileManager->setAppDefinition(mLibrary);
        mFactory.setFileManager(fileManager);
        mFactory.setLibrary(mLibrary);
        mFactory.setAssetsPath(assets);
        mFactory.setAnnotationsManager(std::make_shared<NoAnnotations>());

        for (int i = 1; i <= collections; ++i) {
            auto collection = mLibrary->addBookCollection(String::fromUtf8("C0" + std::to_string(i)));
            // A file name without "." is an encrypted asset.
            const std::string number = std::to_string(i);
            auto book = collection->addBook(String(u"PSA"));
            book->setFilename(String::fromUtf8(mode == kEncrypted ? "PSALMS" + number : "psalms" + number + ".usfm"));
            // The name on disk is asked back from the book after setFilename, so the file is
            // written under the name the book itself reports and not under a second copy of the
            // naming rule.
            const std::filesystem::path file = mFolder / book->getFilenameForChapter(0).toUtf8();
            if (mode == kCompressed) {
                common::FileManagerCommon::compressAndEncryptStringToFile(String::fromUtf8(text),
                                                                          String::fromUtf8(file.string()));
            } else {
                writeBytes(file, mode == kEncrypted ? encipher(text) : text);
            }
            // The two vectors run in parallel: the book at an index belongs to the collection at
            // the same index, and open() relies on this when it takes the front of both.
            mCollections.push_back(collection);
            mBooks.push_back(book);
        }
        // Set last, so true means that every collection has its book and its file step behind it.
        mReady = true;
    }

    // Detaches the global main queue pointer first, since mQueue is a member and is destroyed
    // right after this body. The error code overload of remove_all keeps a failed deletion from
    // throwing out of the destructor.
    ~PsalmsFixture() {
        platform::setMainQueue(nullptr);
        std::error_code error;
        if (!mFolder.empty()) std::filesystem::remove_all(mFolder, error);
    }

    bool ready() const { return mReady; }

    // Every book is cleared, not just the first, because the factory may load the others too and a
    // book still loaded from the last iteration would cost nothing. Running the queue here counts
    // deferred work in the iteration that asked for it and keeps it from piling up. The result
    // tells only of the first book.
    bool open() {
        for (const auto& book : mBooks) book->clearForReload();
        const bool loaded = mFactory.loadBook(mCollections.front(), mBooks.front());
        mQueue.runPending();
        return loaded;
    }

private:
    platform::ManualMainQueue mQueue;
    std::filesystem::path mFolder;
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    ios::IOSFactory mFactory;
    std::vector<std::shared_ptr<rizezivor::BookCollection>> mCollections;
    std::vector<std::shared_ptr<rizezivor::Book>> mBooks;
    bool mReady = false;
};

void BM_FactoryOpenPsalms(benchmark::State& state) {
    if (bench::findDataFolder().empty()) {
        state.SkipWithError("the World English Bible files are not available");
        return;
    }
    PsalmsFixture fixture(static_cast<Mode>(state.range(0)), static_cast<int>(state.range(1)));
    if (!fixture.ready()) {
        state.SkipWithError("the assets folder could not be made");
        return;
    }
    // After SkipWithError the loop must be left at once, hence the break; the benchmark is then
    // reported as failed and not as a fast run.
    for (auto _ : state) {
        if (!fixture.open()) {
            state.SkipWithError("Psalms did not load");
            break;
        }
    }
    state.SetLabel(state.range(0) == kPlain ? "plain" : state.range(0) == kEncrypted ? "encrypted" : "compressed");
}
// The product of three modes and three collection counts gives nine runs.
BENCHMARK(BM_FactoryOpenPsalms)
    ->ArgsProduct({{kPlain, kEncrypted, kCompressed}, {1, 2, 5}})
    ->ArgNames({"mode", "collections"})
    ->Unit(benchmark::kMillisecond);

} // namespace

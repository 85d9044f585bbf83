// The World English Bible books read back through the app's factory in each storage mode
// give the same pages as their plain text.

#include "FactoryTestSupport.h"

#include "common/writer/ExportType.h"
#include "ios/DisplayWriterIOS.h"
#include "common/tests/support/TestEnvironment.h"

#include <fstream>
#include <iterator>

using namespace factorytest;

namespace {

// The World English Bible books shipped with the sample publication (named "AaA" + file name).
std::filesystem::path webFolder() {
    const std::filesystem::path folder = testenv::sourceDir() / "samples" / "web";
    return std::filesystem::is_directory(folder) ? folder : std::filesystem::path();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

enum class StorageMode { Plain, Encrypted, Compressed };

class FactoryStorageModesTest : public FactoryTest {
protected:
    /// Loads the book through a fresh app factory with its file stored in the mode, and
    /// writes the pages of the chapters asked for.
    std::vector<String> pagesIn(StorageMode mode, const std::string& source, const std::vector<int>& chapters,
                                int expectedChapters) {
        mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        mLibrary->setDataCompressed(mode == StorageMode::Compressed);
        wire(std::make_shared<ios::IOSFileManager>(), std::make_unique<ios::IOSFactory>());
        auto collection = addCollection("C01");
        // A file name without "." is an encrypted asset.
        const std::string filename = mode == StorageMode::Encrypted ? "BOOKTEXT" : "book.usfm";
        auto book = addBook(collection, "BOOK", filename);
        const std::string text = readFile(webFolder() / ("AaA" + std::string(source)));
        EXPECT_FALSE(text.empty());
        switch (mode) {
        case StorageMode::Plain: writeAsset(bookFile(book), text); break;
        case StorageMode::Encrypted: {
            const std::string enciphered = encipherWithOpenssl(text, mFolder);
            EXPECT_FALSE(enciphered.empty()) << "openssl could not make the fixture";
            writeAsset(bookFile(book), enciphered);
            break;
        }
        case StorageMode::Compressed: writeCompressedAsset(bookFile(book), text); break;
        }
        EXPECT_TRUE(mFactory->loadBook(collection, book));
        EXPECT_EQ(book->getChapters().size(), expectedChapters);
        ios::DisplayWriterIOS writer(mLibrary, common::ExportType::APP);
        std::vector<String> pages;
        for (int number : chapters) pages.push_back(mFactory->getChapter(writer, book, number, collection));
        return pages;
    }
};

} // namespace

TEST_F(FactoryStorageModesTest, WebBooksReadTheSameInEveryStorageMode) {
    if (webFolder().empty()) GTEST_SKIP() << "the World English Bible files are not available";
    struct Book {
        const char* file;
        int chapters;
        std::vector<int> pages;
        const char* phrase;  // in the first page asked for
    } books[] = {
        {"09-RUTeng-web.usfm", 4, {1, 4}, "Elimelech"},
        {"20-PSAeng-web.usfm", 150, {1, 23, 119, 150}, "Blessed is the man"},
    };
    for (const Book& b : books) {
        SCOPED_TRACE(b.file);
        const std::vector<String> plain = pagesIn(StorageMode::Plain, b.file, b.pages, b.chapters);
        ASSERT_EQ(plain.size(), b.pages.size());
        EXPECT_NE(plain.front().indexOf(String::fromUtf8(b.phrase).view()), -1);
        for (const String& page : plain) EXPECT_GT(page.length(), 200);
        EXPECT_EQ(pagesIn(StorageMode::Encrypted, b.file, b.pages, b.chapters), plain) << "encrypted asset text";
        EXPECT_EQ(pagesIn(StorageMode::Compressed, b.file, b.pages, b.chapters), plain) << "compressed data";
    }
}

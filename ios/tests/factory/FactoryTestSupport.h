/*
 * Gives the factory tests a wired factory, ways to make its input files, and logs of what it asked
 * for. SetUp builds the folder, the main queue and the library, and wire() then joins a file
 * manager, a factory and the three recorders to that library. A test usually writes assets, adds
 * books that name them, loads through mFactory, and compares the "collection|book|chapter" keys in
 * the logs. A test that wants another library replaces mLibrary first and calls wire() again. Work
 * posted to the main queue stays there until the test runs mQueue.
 */
#pragma once

// A factory over a temporary assets folder and a library built in code, with managers that
// record what the factory asks of them, and the main queue replaced by a manual one.

#include "common/io/FileManagerCommon.h"
#include "common/lang/Create.h"
#include "common/tests/io/IoTestSupport.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/Encryption.h"
#include "ios/FileManagerIOS.h"
#include "ios/IOSFileManager.h"
#include "ios/ResourceCallback.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/core/ManualMainQueue.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace factorytest {

using common::String;
using BookPtr = std::shared_ptr<rizezivor::Book>;
using CollectionPtr = std::shared_ptr<rizezivor::BookCollection>;
using ChapterPtr = std::shared_ptr<rizezivor::Chapter>;

/// "C01|GEN|3": what a recording manager was asked about.
inline std::string callKey(const CollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter) {
    // A null collection or chapter is written as "-", so no collection, GEN and chapter 1 give
    // "-|GEN|1". The book is used unchecked and must not be null.
    return (collection ? collection->getId().toUtf8() : std::string("-")) + "|" + book->getBookId().toUtf8() + "|" +
           (chapter ? std::to_string(chapter->getChapterNumber()) : std::string("-"));
}

/// Records each call with the thread it came on.
class CallLog {
public:
    void add(const std::string& key) {
        // Both lists grow under one lock, so the key and the thread at the same index belong to
        // the same call.
        std::lock_guard<std::mutex> lock(mMutex);
        mKeys.push_back(key);
        mThreads.push_back(std::this_thread::get_id());
    }
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // adding.
    std::vector<std::string> keys() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mKeys;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(mMutex);
        return mThreads;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(mMutex);
        mKeys.clear();
        mThreads.clear();
    }

private:
    // Mutable because the const readers have to lock it too.
    mutable std::mutex mMutex;
    std::vector<std::string> mKeys;
    std::vector<std::thread::id> mThreads;
};

// The override only logs the request and does not call the base class, so no annotations are
// loaded in these tests.
class RecordingAnnotations : public ios::AnnotationsManagerIOS {
public:
    void loadAnnotationsForChapter(const CollectionPtr& collection, const BookPtr& book,
                                   const ChapterPtr& chapter) override {
        calls.add(callKey(collection, book, chapter));
    }
    CallLog calls;
};

class RecordingAudio : public ios::AudioFileManagerIOS {
public:
    void loadAudioTimingsForChapter(const BookPtr& book, const ChapterPtr& chapter) override {
        // This request carries no collection, so the key starts with "-" whichever collection the
        // book came from.
        calls.add(callKey(nullptr, book, chapter));
    }
    CallLog calls;
};

class RecordingResources : public ios::ResourceCallback {
public:
    void loadResourcesForChapter(const CollectionPtr& collection, const BookPtr& book,
                                 const ChapterPtr& chapter) override {
        calls.add(callKey(collection, book, chapter));
    }
    CallLog calls;
};

/// A small SFM book: an id line, then the chapters, each with `verses` verses.
inline std::string sfmBook(const std::string& bookId, int chapters, int verses = 3) {
    // With "GEN" and 1 chapter this gives seven lines: the id and header lines, "\c 1", "\p" and
    // three verses such as "\v 2 GEN chapter 1 verse 2." With 0 chapters only the first two
    // remain.
    std::string text = "\\id " + bookId + " test text\n\\h " + bookId + "\n";
    for (int c = 1; c <= chapters; ++c) {
        text += "\\c " + std::to_string(c) + "\n\\p\n";
        for (int v = 1; v <= verses; ++v) {
            text += "\\v " + std::to_string(v) + " " + bookId + " chapter " + std::to_string(c) + " verse " +
                    std::to_string(v) + ".\n";
        }
    }
    return text;
}

/// The asset-text form of a text: a comment line, then the base64 DES-ECB ciphertext of its
/// UTF-8 bytes under the build's asset-text key, made by the openssl command line so that the
/// fixture does not depend on the cipher under test. Empty when openssl cannot run.
inline std::string encipherWithOpenssl(const std::string& plain, const std::filesystem::path& scratch) {
    // A DES key is 8 bytes, which become the 16 hex digits that -K expects.
    const std::string key = ios::Encryption().getKey().toUtf8().substr(0, 8);
    std::string hex;
    // The byte is taken as unsigned, since a negative char would shift to a negative index into
    // the digits. The letter A, 0x41, becomes "41".
    for (unsigned char c : key) {
        static const char* digits = "0123456789abcdef";
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    const std::filesystem::path in = scratch / "plain.bin";
    {
        std::FILE* file = std::fopen(in.c_str(), "wb");
        if (!file) return {};
        std::fwrite(plain.data(), 1, plain.size(), file);
        std::fclose(file);
    }
    // OpenSSL 3 keeps single DES in its legacy provider, and naming one provider stops the default
    // one from loading by itself, so both are named. -nosalt leaves out the salt header, and -a -A
    // writes the base64 as one line.
    const std::string command = "openssl enc -des-ecb -provider legacy -provider default -K " + hex +
                                " -nosalt -a -A -in '" + in.string() + "' 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string out;
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    // The exit status is known only once the pipe has been read to its end. Error text is
    // discarded, so the status and an empty output are the signs of failure.
    const int status = ::pclose(pipe);
    std::filesystem::remove(in);
    if (status != 0 || out.empty()) return {};
    // Readers of encrypted assets drop the first line, so one has to stand before the ciphertext.
    return "encrypted asset text\n" + out + "\n";
}

class FactoryTest : public common::testing::TempFolderTest {
protected:
    void SetUp() override {
        // The base class comes first because mAssets is built from the mFolder it provides.
        TempFolderTest::SetUp();
        mAssets = mFolder / "assets";
        std::filesystem::create_directories(mAssets);
        mQueue = std::make_unique<platform::ManualMainQueue>();
        // The platform is given a plain pointer, and mQueue keeps the ownership. TearDown
        // therefore unsets it while the queue still exists.
        platform::setMainQueue(mQueue.get());
        mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        mLibrary->setDataCompressed(false);
        wire(std::make_shared<ios::FileManagerIOS>(), std::make_unique<ios::RizezivorFactoryIOS>());
    }

    void TearDown() override {
        platform::setMainQueue(nullptr);
        TempFolderTest::TearDown();
    }

    // Uses mLibrary as it is at the time of the call, so set that first. The recorders are kept
    // from one call to the next, and so are the entries already in their logs.
    void wire(std::shared_ptr<ios::FileManagerIOS> fileManager, std::unique_ptr<ios::RizezivorFactoryIOS> factory) {
        mFileManager = std::move(fileManager);
        mFileManager->setAssetsPath(assetsPath());
        mFileManager->setAppDefinition(mLibrary);
        mFactory = std::move(factory);
        mFactory->setFileManager(mFileManager);
        mFactory->setCallback(mResources);
        mFactory->setLibrary(mLibrary);
        mFactory->setAssetsPath(assetsPath());
        mFactory->setAudioManager(mAudio);
        mFactory->setAnnotationsManager(mAnnotations);
    }

    String assetsPath() const { return String::fromUtf8(mAssets.string()); }
    String assetPath(const std::string& name) const { return String::fromUtf8((mAssets / name).string()); }

    void writeAsset(const std::string& name, const std::string& bytes) {
        // The name may contain folders, as in "inside/book.txt", and these have to exist before
        // the file can be written.
        std::filesystem::create_directories((mAssets / name).parent_path());
        writeBytes((mAssets / name).string(), bytes);
    }
    void writeCompressedAsset(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((mAssets / name).parent_path());
        // A fatal failure here returns only from this helper, so the calling test continues
        // without the file.
        ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String::fromUtf8(text),
                                                                               assetPath(name)));
    }

    CollectionPtr addCollection(const std::string& id) { return mLibrary->addBookCollection(String::fromUtf8(id)); }

    /// A book whose whole text is the asset "AaA" + filename (the chapter-0 file name).
    BookPtr addBook(const CollectionPtr& collection, const std::string& bookId, const std::string& filename) {
        // Only the library entry is made. The test writes the text itself, under the name
        // bookFile() gives, or leaves it out to try a missing file.
        BookPtr book = collection->addBook(String::fromUtf8(bookId));
        book->setFilename(String::fromUtf8(filename));
        return book;
    }
    std::string bookFile(const BookPtr& book) const { return book->getFilenameForChapter(0).toUtf8(); }

    std::filesystem::path mAssets;
    std::unique_ptr<platform::ManualMainQueue> mQueue;
    std::shared_ptr<rizezivor::AppLibrary> mLibrary;
    std::shared_ptr<ios::FileManagerIOS> mFileManager;
    std::shared_ptr<RecordingAnnotations> mAnnotations = std::make_shared<RecordingAnnotations>();
    std::shared_ptr<RecordingAudio> mAudio = std::make_shared<RecordingAudio>();
    std::shared_ptr<RecordingResources> mResources = std::make_shared<RecordingResources>();
    // Declared last so that it is destroyed first, while the library and the managers it was wired
    // to are still there.
    std::unique_ptr<ios::RizezivorFactoryIOS> mFactory;
};

} // namespace factorytest

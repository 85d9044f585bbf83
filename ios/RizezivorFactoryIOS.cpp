/*
 * Turns asset names into text and hands work to the main thread for the rest of the factory. A
 * load checks the wiring, resolves the name to a path inside the assets folder, then reads through
 * the file manager by one of two routes, depending on whether the library's data is compressed.
 * Text that cannot be read comes back as null or as no list, while missing wiring throws
 * std::logic_error. The setters take no lock, so they must run before another thread starts
 * loading; mHeldLock guards only the held tasks.
 */
#include "ios/RizezivorFactoryIOS.h"

#include "common/io/FileManagerCommon.h"
#include "common/io/FileUtilsCommon.h"
#include "common/io/LineReader.h"
#include "common/lang/Log.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "ios/AnnotationsManagerIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/Encryption.h"
#include "ios/FileManagerIOS.h"
#include "ios/ResourceCallback.h"
#include "platform/core/MainQueue.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"

#include <sstream>
#include <stdexcept>
#include <string>

namespace ios {

using common::String;
using common::StringList;

namespace {

// The part after the last "/": whether an asset is encrypted depends on its own name only,
// never on a dotted folder above it.
String fileNameOf(const String& path) {
    // For "books.v2/GEN01" the slash is at 8 and "GEN01" is left, which has no dot although the
    // whole path has one.
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.substring(slash + 1);
}

} // namespace

RizezivorFactoryIOS::RizezivorFactoryIOS() = default;
RizezivorFactoryIOS::~RizezivorFactoryIOS() = default;

void RizezivorFactoryIOS::setAssetsPath(const String& assetsPath) { mAssetsPath = assetsPath; }
void RizezivorFactoryIOS::setLibrary(std::shared_ptr<rizezivor::AppLibrary> library) { mLibrary = std::move(library); }
void RizezivorFactoryIOS::setFileManager(std::shared_ptr<FileManagerIOS> fileManager) {
    mFileManager = std::move(fileManager);
}
void RizezivorFactoryIOS::setAudioManager(std::shared_ptr<AudioFileManagerIOS> audioManager) {
    mAudioManager = std::move(audioManager);
}
void RizezivorFactoryIOS::setAnnotationsManager(std::shared_ptr<AnnotationsManagerIOS> annotationsManager) {
    mAnnotationsManager = std::move(annotationsManager);
}
void RizezivorFactoryIOS::setCallback(std::shared_ptr<ResourceCallback> newCallback) { callback = std::move(newCallback); }

// Callers use these pointers without a test of their own afterwards. The annotations manager is
// demanded only by the loads that go on to read annotations.
void RizezivorFactoryIOS::requireWiring(const char* operation, bool needsAnnotations) const {
    if (!mLibrary) throw std::logic_error(std::string(operation) + ": the factory has no library");
    if (!mFileManager) throw std::logic_error(std::string(operation) + ": the factory has no file manager");
    if (needsAnnotations && !mAnnotationsManager) {
        throw std::logic_error(std::string(operation) + ": the factory has no annotations manager");
    }
}

void RizezivorFactoryIOS::holdMainThreadWork() {
    std::lock_guard lock(mHeldLock);
    mHolding = true;
}

void RizezivorFactoryIOS::releaseMainThreadWork() {
    std::vector<std::function<void()>> held;
    {
        std::lock_guard lock(mHeldLock);
        mHolding = false;
        // The tasks are taken out under the lock but run after it is released: a task that calls
        // runOnMainQueue again would lock the same non-recursive mutex and deadlock. Since
        // mHolding is already false, such a call is not held again.
        held.swap(mHeld);
    }
    for (auto& task : held) runOnMainQueue(std::move(task));
}

void RizezivorFactoryIOS::runOnMainQueue(std::function<void()> task) const {
    {
        std::lock_guard lock(mHeldLock);
        // The hold is tested before the thread, so even work asked for on the main thread waits
        // during a hold. Without a hold, a task from the main thread has finished when this
        // returns, while one from another thread may not have started.
        if (mHolding) {
            mHeld.push_back(std::move(task));
            return;
        }
    }
    platform::MainQueue& queue = platform::mainQueue();
    if (queue.isMainThread()) {
        task();
    } else {
        queue.post(std::move(task));
    }
}

bool RizezivorFactoryIOS::isEncryptedAsset(const String& path) {
    return common::FileManagerCommon::isEncryptedFile(fileNameOf(path));
}

String RizezivorFactoryIOS::decrypt(const String& text) { return text; }

// loadExternalFileToStringBuilder reaches this override through the virtual call; the base version
// leaves the text as it is.
String IOSFactory::decrypt(const String& text) { return Encryption().decrypt(text); }

String RizezivorFactoryIOS::getBookFilename(const String& filename) const {
    if (filename.isNull()) return String();
    return mAssetsPath + u"/" + filename;
}

String RizezivorFactoryIOS::resolveAssetPath(const String& nameOrPath, const char* where) const {
    if (!mFileManager) throw std::logic_error(std::string(where) + ": the factory has no file manager");
    if (nameOrPath.isNull()) return String();
    // An empty folder would make the prefix below just "/", which every absolute path starts with,
    // so the containment test would refuse nothing.
    if (mAssetsPath.isNull() || mAssetsPath.isEmpty()) {
        common::Log::write(common::LogLevel::Error, where, "no assets folder is set; refused " + nameOrPath.toUtf8());
        return String();
    }
    String name = nameOrPath;
    if (nameOrPath.startsWith(u"/")) {
        // A full path is read only when it names something inside the assets folder: the
        // rest after the folder goes through the same check as a bare name. A relative text
        // is an asset name, folders included; it is never read from the working folder.
        const String prefix = mAssetsPath + u"/";
        // The slash in the prefix matters: with the folder "/app/assets", "/app/assets2/x" is
        // refused, while "/app/assets/books/a.txt" loses 12 characters and becomes "books/a.txt".
        if (!nameOrPath.startsWith(prefix.view())) {
            common::Log::write(common::LogLevel::Error, where,
                               "refused path outside the assets folder: " + nameOrPath.toUtf8());
            return String();
        }
        name = nameOrPath.substring(static_cast<int>(prefix.length()));
    }
    return mFileManager->assetPath(name, where);
}

String RizezivorFactoryIOS::loadStringAndDecrypt(const String& nameOrPath) {
    requireWiring("loadStringAndDecrypt", false);
    const String path = resolveAssetPath(nameOrPath, "RizezivorFactoryIOS::loadStringAndDecrypt");
    if (path.isNull()) return path;
    // Compressed data takes its own route, where the file name does not decide about encryption.
    if (mLibrary->isDataCompressed()) return mFileManager->loadStringFromCompressedFile(path);
    if (!common::FileUtilsCommon::fileExists(path)) return String();
    try {
        return mFileManager->loadFileToStringBuilder(path, isEncryptedAsset(path));
    } catch (const common::IOException& error) {
        KAV_LOG_ERROR(std::string(error.what()));
        return String();
    }
}

std::optional<StringList> RizezivorFactoryIOS::loadStringsAndDecrypt(const String& nameOrPath) {
    requireWiring("loadStringsAndDecrypt", false);
    const String path = resolveAssetPath(nameOrPath, "RizezivorFactoryIOS::loadStringsAndDecrypt");
    if (path.isNull()) return std::nullopt;
    if (mLibrary->isDataCompressed()) return mFileManager->loadStringListFromCompressedFile(path);
    return mFileManager->loadAssetsFileToStringList(path, isEncryptedAsset(path));
}

String RizezivorFactoryIOS::loadExternalFileToStringBuilder(const String& path, bool encrypted) {
    common::LineReader::Result read = common::LineReader::readFile(path);
    if (!read.opened) {
        KAV_LOG_WARNING(read.error);
        return String();
    }
    if (!read.error.empty()) KAV_LOG_ERROR(read.error);
    String text(u"");
    // Encrypted content is expected in the last line alone, so earlier lines are ignored. After a
    // read failure the result is "", not null, because the file did open.
    if (encrypted) {
        // After a read failure the last line read is not the file's last line.
        if (!read.lines.empty() && read.error.empty()) text.append(decrypt(read.lines.back()));
        return text;
    }
    // Every line gets a newline, the last included: "a" and "b" give "a\nb\n" even if the file had
    // no final newline.
    for (const String& line : read.lines) text.append(line).append(u'\n');
    return text;
}

bool RizezivorFactoryIOS::parseConfigFile(rizezivor::ConfigParser& parser, const String& filename,
                                          const String& description) {
    if (common::StringUtils::isBlank(filename)) return false;
    const String text = loadStringAndDecrypt(getBookFilename(filename));
    if (common::StringUtils::isBlank(text)) return false;
    parser.setLibrary(mLibrary);
    std::istringstream input(text.toUtf8(), std::ios::binary);
    // The stream is local to this method, so the parser must finish reading before it returns.
    parser.setInputStream(input);
    // A file that is not well formed is reported and counts as not read, so that its name
    // is kept and nothing pretends it was applied.
    if (!parser.parse()) {
        KAV_LOG_ERROR(description.toUtf8() + ": " + parser.getErrorMessage().toUtf8());
        return false;
    }
    return true;
}

} // namespace ios

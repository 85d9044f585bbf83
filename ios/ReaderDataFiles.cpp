/*
 * Lists, reads, writes and removes the reader's data files without silently losing damaged ones.
 * Reading goes through readAndParse, which on a parse failure has keepDamagedCopy store the file's
 * bytes in a separate folder. Writing goes through the file manager, and listing hides temporary
 * files and clears away unfinished ones. Failures are logged and reported through the return
 * value, so callers must look at it.
 */
#include "ios/ReaderDataFiles.h"

#include "common/io/ContainedPath.h"

#include "common/io/FileManagerCommon.h"
#include "common/io/FileReplacer.h"
#include "common/io/FileUtilsCommon.h"
#include "common/lang/Log.h"
#include "common/xml/XmlParser.h"
#include "ios/FileManagerIOS.h"
#include "ios/FileUtilsIOS.h"
#include "platform/core/MainQueue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace ios {

using common::FileUtilsCommon;
using common::LogLevel;
using common::String;
using common::StringList;

namespace {

// UTC time of day to the millisecond, "yyyyMMdd-HHmmss-SSS": sorts in time order.
std::string timestamp() {
    // Read once, so that the seconds and the milliseconds belong to the same moment.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    ::gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &parts);
    char withMillis[48];
    // The padding keeps text order equal to time order: 7 ms becomes "007" and sorts before "012".
    std::snprintf(withMillis, sizeof withMillis, "%s-%03d", text, static_cast<int>(millis));
    return withMillis;
}

// The last path part of the path.
String baseName(const String& path) {
    // "a/b.xml" gives "b.xml", a path without a slash comes back whole, and one ending in a slash
    // gives "".
    const int slash = path.lastIndexOf(u'/');
    return slash < 0 ? path : path.substring(slash + 1);
}

// True when the folder already holds a copy of the file with these bytes, so that a damaged
// file read again and again is kept once.
bool alreadyKept(const String& damagedFolder, const String& name, const std::string& bytes) {
    const std::optional<StringList> names = FileUtilsCommon::getFilenamesInFolder(damagedFolder);
    if (!names) return false;
    // The dot ends the name, so copies of "notes.xml" match while those of "notes.xml2" do not.
    const String prefix = name + u".";
    for (const String& kept : *names) {
        if (!kept.startsWith(prefix)) continue;
        const String keptPath = FileUtilsIOS::fileSep(damagedFolder, kept);
        // Comparing sizes first avoids reading copies that cannot be equal.
        if (FileUtilsCommon::getFileSizeInBytes(keptPath) != static_cast<std::int64_t>(bytes.size())) continue;
        std::ifstream input(keptPath.toUtf8(), std::ios::binary);
        const std::string keptBytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
        if (keptBytes == bytes) return true;
    }
    return false;
}

}  // namespace

bool ReaderDataFiles::isPlainFileName(const String& name) { return common::ContainedPath::isPlainName(name); }

// A null or empty folder gives a null text before the name is looked at, so callers must test the
// result before using it as a path.
String ReaderDataFiles::join(const String& folder, const String& name, std::string_view where) {
    if (folder.isNull() || folder.isEmpty()) return String();
    return common::ContainedPath::joinPlain(folder, name, where);
}

bool ReaderDataFiles::isTemporaryName(const String& name) { return common::FileReplacer::isTemporaryName(name.toUtf8()); }

// No value means that the folder is missing or could not be listed; an empty list means that it
// holds no data files. Listing is not purely a read, since it also deletes left-over temporary
// files.
std::optional<StringList> ReaderDataFiles::listDataFiles(const String& folder) {
    if (folder.isNull() || !FileUtilsCommon::dirExists(folder)) return std::nullopt;
    std::optional<StringList> names = FileUtilsCommon::getFilenamesInFolder(folder);
    if (!names) return std::nullopt;
    StringList files;
    for (const String& name : *names) {
        // A temporary file that is not judged left over is neither listed nor deleted.
        if (!isTemporaryName(name)) {
            files.push_back(name);
        } else if (common::FileReplacer::isLeftOver(name.toUtf8())) {
            // Left by a write that was killed before its rename; its content never counted.
            FileUtilsCommon::deleteFile(FileUtilsIOS::fileSep(folder, name));
            KAV_LOG_WARNING("removed unfinished temporary file " + name.toUtf8());
        }
    }
    // Makes the result independent of the order in which the folder was listed.
    std::sort(files.begin(), files.end());
    return files;
}

// Returns false only when there was text and parsing it failed. A null or empty text counts as
// success, so true does not prove that the parser received anything. Whatever the parser took in
// before a failure is not undone here.
bool ReaderDataFiles::readAndParse(common::XmlParser& parser, const String& path) {
    const String text = common::FileManagerCommon::loadExternalFileToStringBuilder(path);
    if (text.isNull() || text.isEmpty()) return true;
    // The stream ends with this call, so a parser used again needs a new input first.
    std::istringstream stream(text.toUtf8());
    parser.setInputStream(stream);
    bool parsed = false;
    try {
        parsed = parser.parse();
    } catch (const std::exception& error) {
        // parsed stays false, so an exception takes the same path as a reported parse error and a
        // copy is still kept.
        KAV_LOG_ERROR("reading " + path.toUtf8() + " failed: " + error.what());
    }
    if (parsed) return true;
    KAV_LOG_ERROR("damaged file " + path.toUtf8() + ": " + parser.getErrorMessage().toUtf8());
    // The damaged file stays where it is. Failing to keep the copy does not change the answer.
    keepDamagedCopy(path);
    return false;
}

// Returns the path of the new copy. A null text covers three cases: the file could not be opened,
// an equal copy was already there, or the copy could not be written.
String ReaderDataFiles::keepDamagedCopy(const String& path) {
    const String folder = FileUtilsCommon::filePath(path);
    // The folder lies beside the file's own folder: for "data/notes/a.xml" it is inside "data", so
    // copies do not appear when "data/notes" is listed.
    const String damagedFolder = FileUtilsIOS::fileSep(FileUtilsCommon::filePath(folder), String(DAMAGED_FOLDER));
    std::ifstream input(path.toUtf8(), std::ios::binary);
    if (!input) {
        KAV_LOG_ERROR("cannot open " + path.toUtf8() + " to keep a copy");
        return String();
    }
    // Raw bytes rather than decoded text, so that the copy matches the file exactly even where the
    // encoding is broken.
    const std::string bytes((std::istreambuf_iterator<char>(input)), std::istreambuf_iterator<char>());
    if (alreadyKept(damagedFolder, baseName(path), bytes)) return String();
    FileUtilsCommon::makeDirectories(damagedFolder);
    const String stem = FileUtilsIOS::fileSep(damagedFolder, baseName(path)) + u"." + String::fromUtf8(timestamp());
    String copy = stem;
    // A name already taken gets "-1", then "-2" and so on, so an earlier copy is not overwritten.
    for (int n = 1; FileUtilsCommon::fileExists(copy); ++n) copy = stem + u"-" + String::number(n);
    std::string error;
    if (!common::FileReplacer::replace(copy.toUtf8(), bytes.data(), bytes.size(), error)) {
        KAV_LOG_ERROR("cannot keep a copy of " + path.toUtf8() + ": " + error);
        return String();
    }
    KAV_LOG_WARNING("kept a copy of damaged file " + path.toUtf8() + " as " + copy.toUtf8());
    return copy;
}

// True means that the file manager reported the text as saved.
bool ReaderDataFiles::write(FileManagerIOS* fileManager, const String& path, const String& text) {
    if (fileManager == nullptr) {
        KAV_LOG_ERROR("no file manager to write " + path.toUtf8());
        return false;
    }
    const String folder = FileUtilsCommon::filePath(path);
    // The outcome of creating the folder is not tested here; if it fails, the save below is left
    // to report it.
    if (!folder.isEmpty() && !FileUtilsCommon::dirExists(folder)) FileUtilsCommon::makeDirectories(folder);
    // saveToExternalFile replaces the file as one step and logs the reason of a failure.
    if (fileManager->saveToExternalFile(path, text)) return true;
    KAV_LOG_ERROR("could not write " + path.toUtf8());
    return false;
}

// A file that is already gone counts as removed, so calling this twice is harmless.
bool ReaderDataFiles::remove(const String& path) {
    if (!FileUtilsCommon::fileExists(path)) return true;
    if (FileUtilsCommon::deleteFile(path)) return true;
    KAV_LOG_ERROR("could not remove " + path.toUtf8());
    return false;
}

// Only logs a warning; the caller carries on, even off the main thread.
void ReaderDataFiles::checkMainThread(std::string_view where) {
    if (!platform::mainQueue().isMainThread()) {
        common::Log::write(LogLevel::Warning, where, "called off the main thread");
    }
}

}  // namespace ios

#include "ios/FileManagerIOS.h"

#include "common/io/LineReader.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"

#include <fstream>
#include <string>

namespace ios {

using common::String;
using common::StringList;

namespace {

const std::string kRefusedName = "refused asset name outside the assets folder: ";

// True when the name, joined to a folder, names something inside that folder: not
// absolute, no ".." part, no NUL (which would cut the path short).
bool staysInsideFolder(const String& name) {
    if (name.isNull() || name.startsWith(u"/") || name.contains(u'\0')) return false;
    std::u16string_view rest = name.view();
    for (;;) {
        std::size_t slash = rest.find(u'/');
        if (rest.substr(0, slash) == u"..") return false;
        if (slash == std::u16string_view::npos) return true;
        rest.remove_prefix(slash + 1);
    }
}

} // namespace

String FileManagerIOS::decrypt(const String& text) { return text; }

String FileManagerIOS::loadAssetsFileToStringBuilder(const String& fileName, bool encrypted) {
    if (!staysInsideFolder(fileName)) {
        KAV_LOG_ERROR(kRefusedName + fileName.toUtf8());
        return String();
    }
    const String path = mAssetsPath + u"/" + fileName;
    common::LineReader::Result read = common::LineReader::readFile(path);
    if (!read.opened) {
        KAV_LOG_WARNING(read.error);
        return String();
    }
    if (!read.error.empty()) KAV_LOG_ERROR(read.error);
    String builder(u"");
    if (encrypted) {
        if (!read.lines.empty()) builder.append(decrypt(read.lines.back()));
        return builder;
    }
    for (const String& line : read.lines) {
        builder.append(line).append(u'\n');
    }
    return builder;
}

String FileManagerIOS::loadStringFromCompressedFile(const String& fileName) {
    const bool isPath = fileName.contains(u'/');
    if (!isPath && !staysInsideFolder(fileName)) {
        KAV_LOG_ERROR(kRefusedName + fileName.toUtf8());
        return String();
    }
    const String path = isPath ? fileName : mAssetsPath + u"/" + fileName;
    std::ifstream input(path.toUtf8(), std::ios::binary);
    if (!input.is_open()) {
        KAV_LOG_ERROR("cannot open " + path.toUtf8());
        return String();
    }
    String text = loadStringFromInputStream(input);
    if (text.isNull()) KAV_LOG_ERROR("cannot decode " + path.toUtf8());
    return text;
}

std::optional<StringList> FileManagerIOS::loadAssetsFileToStringList(const String& path, bool encrypted) {
    common::LineReader::Result read = common::LineReader::readFile(path);
    if (!read.opened) {
        KAV_LOG_WARNING(read.error);
        return std::nullopt;
    }
    if (!read.error.empty()) KAV_LOG_ERROR(read.error);
    if (!encrypted) return std::move(read.lines);
    if (read.lines.empty()) return std::nullopt;
    // Line feeds only: a carriage return inside the decrypted text stays part of its line.
    return common::StringUtils::split(decrypt(read.lines.back()), u'\n');
}

} // namespace ios

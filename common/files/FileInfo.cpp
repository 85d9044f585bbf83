/*
 * Tells which optional fields hold text, a blank one counting as unset, and cuts the folders off a
 * file name.
 */
#include "common/files/FileInfo.h"

#include "common/text/StringUtils.h"

namespace common {

bool FileInfo::hasObfFilename() const noexcept { return StringUtils::isNotBlank(mObfFilename); }
bool FileInfo::hasContents() const noexcept { return StringUtils::isNotBlank(mContents); }
bool FileInfo::hasIndex() const noexcept { return StringUtils::isNotBlank(mIndex); }
bool FileInfo::hasChecksum() const noexcept { return StringUtils::isNotBlank(mChecksum); }

String FileInfo::getFilenameWithoutPath() const {
    if (StringUtils::isBlank(mFilename)) return String(u"");
    // Unifying the separators first lets one search handle mixed paths: "a\b/c.mp3" gives "c.mp3".
    const String path = mFilename.replace(u'\\', u'/');
    return path.substring(path.lastIndexOf(u'/') + 1);
}

} // namespace common

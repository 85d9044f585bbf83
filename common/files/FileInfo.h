#pragma once

#include "common/files/FileType.h"
#include "common/text/String.h"

namespace common {

/// One entry of a list of files, such as the associated HTML files of a book. Every field is
/// null until set. The file type is not stored: it is worked out from the file name each
/// time (never from the obfuscated name).
class FileInfo {
public:
    FileInfo() = default;

    const String& getFilename() const noexcept { return mFilename; }
    void setFilename(const String& filename) { mFilename = filename; }

    const String& getObfFilename() const noexcept { return mObfFilename; }
    void setObfFilename(const String& obfFilename) { mObfFilename = obfFilename; }
    bool hasObfFilename() const noexcept;

    const String& getContents() const noexcept { return mContents; }
    void setContents(const String& contents) { mContents = contents; }
    bool hasContents() const noexcept;

    const String& getIndex() const noexcept { return mIndex; }
    void setIndex(const String& index) { mIndex = index; }
    bool hasIndex() const noexcept;

    const String& getChecksum() const noexcept { return mChecksum; }
    void setChecksum(const String& checksum) { mChecksum = checksum; }
    bool hasChecksum() const noexcept;

    /// The file name after its last folder separator ('/' or '\'); "" for a blank name.
    String getFilenameWithoutPath() const;
    FileType getFileType() const { return FileType::getFromFileExt(mFilename); }
    bool isAudio() const { return FileType::isAudio(getFileType()); }
    bool isImage() const { return FileType::isImage(getFileType()); }

private:
    String mFilename;
    String mObfFilename;
    String mContents;
    String mIndex;
    String mChecksum;
};

} // namespace common

#pragma once

#include "common/text/String.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"

#include <memory>

namespace ios {

class FileManagerIOS;

/// Tells the contents page writer which image files the publication's assets hold.
class ContentsDisplayCallbackIos : public rizezivor::ContentsDisplayWriter::ContentsDisplayCallback {
public:
    /// The file manager is shared with its other users and kept for the callback's life.
    explicit ContentsDisplayCallbackIos(std::shared_ptr<FileManagerIOS> fileManager);

    /// True when the named file exists in the assets folder (names that would leave it: false).
    bool fileExists(const common::String& path) override;

private:
    std::shared_ptr<FileManagerIOS> mFileManager;
};

}  // namespace ios

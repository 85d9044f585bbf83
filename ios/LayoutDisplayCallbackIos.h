#pragma once

#include "common/text/String.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"

#include <memory>

namespace ios {

class FileManagerIOS;

/// Tells the layout chooser writer which image files the publication's assets hold.
class LayoutDisplayCallbackIos : public rizezivor::LayoutDisplayWriter::LayoutDisplayCallback {
public:
    /// The file manager is shared with its other users and kept for the callback's life.
    explicit LayoutDisplayCallbackIos(std::shared_ptr<FileManagerIOS> fileManager);

    /// True when the named file exists in the assets folder.
    bool fileExists(const common::String& path) override;

private:
    std::shared_ptr<FileManagerIOS> mFileManager;
};

} // namespace ios

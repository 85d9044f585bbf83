#pragma once

#include "common/files/FilePathResolver.h"
#include "common/files/FileVisitResult.h"
#include "common/text/Exceptions.h"

namespace common {

/// A visitor over an app's media files of one kind (audio file records, videos). Each item
/// calls visitFile with itself; when that raises an IOException the item calls
/// visitFileFailed with the failure instead. Either operation may raise; the item handles it.
template <typename Item>
class FileVisitor {
public:
    virtual ~FileVisitor() = default;

    virtual FileVisitResult visitFile(Item& item, FilePathResolver& resolver) = 0;
    virtual FileVisitResult visitFileFailed(Item& item, FilePathResolver& resolver, const IOException& failure) = 0;
};

} // namespace common

#pragma once

#include "common/files/FileVisitor.h"
#include "common/lang/Log.h"

#include <exception>
#include <string>
#include <string_view>

namespace common {

/// How a media record visits itself: visitFile answers; an IOException from it goes to
/// visitFileFailed, whose answer counts instead. Any other failure, also one raised by
/// visitFileFailed, is logged under `where` and the answer is CONTINUE, so one bad file
/// never stops a walk.
template <typename Item>
FileVisitResult visitMediaFile(Item& item, FileVisitor<Item>& visitor, FilePathResolver& resolver,
                               std::string_view where) {
    try {
        try {
            return visitor.visitFile(item, resolver);
        } catch (const IOException& failure) {
            return visitor.visitFileFailed(item, resolver, failure);
        }
    } catch (const std::exception& failure) {
        Log::write(LogLevel::Error, where, std::string("visiting a file failed: ") + failure.what());
    } catch (...) {
        Log::write(LogLevel::Error, where, std::string_view("visiting a file failed with an unknown error"));
    }
    return FileVisitResult::CONTINUE;
}

} // namespace common

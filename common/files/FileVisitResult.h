#pragma once

#include "common/lang/TextEnum.h"

namespace common {

/// The answer of a file visitor after each file: go on with the next file or stop the walk.
/// The results have no text form.
class FileVisitResult : public TextEnum<FileVisitResult> {
    KAV_TEXT_ENUM(FileVisitResult)
    static constexpr EnumEntry kEntries[] = {
        {"CONTINUE", u""},
        {"TERMINATE", u""},
    };
    static const FileVisitResult CONTINUE;
    static const FileVisitResult TERMINATE;

    const String& getText() const = delete;
    static std::optional<FileVisitResult> fromString(const String& text) = delete;
};

inline constexpr FileVisitResult FileVisitResult::CONTINUE{0};
inline constexpr FileVisitResult FileVisitResult::TERMINATE{1};

} // namespace common

#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace imprint {

/// The folder of the files the editor hands to the web engine and the share sheet (its page,
/// the composed picture to share): made fresh once per process under the temporary folder,
/// this user's alone (mode 0700), so that no other user or process can put its own page in
/// its place or read the reader's picture. Main thread only.
class EditorWorkFolder {
public:
    using Result = std::variant<std::filesystem::path, std::string>;

    /// This process's folder, made on first use; the reason when it cannot be made.
    static Result get();
    /// A fresh private folder inside parent; the reason when it cannot be made.
    static Result make(const std::filesystem::path& parent);
};

}  // namespace imprint

#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <vector>

namespace platform {

/// The system pasteboard for plain text and lists of files. Main thread only.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void setString(const common::String& text) = 0;
    /// The text this process put there last; null before any.
    virtual common::String string() const = 0;
    /// Puts the files there as a file list (what a file manager pastes); the text goes.
    virtual void setFiles(const std::vector<std::filesystem::path>& files) = 0;
    /// The files this process put there last; empty before any or after a text.
    virtual std::vector<std::filesystem::path> files() const = 0;
};

/// A pasteboard kept in the process, for tests.
class MemoryPasteboard : public Pasteboard {
public:
    void setString(const common::String& text) override {
        mText = text;
        mFiles.clear();
        ++mWrites;
    }
    common::String string() const override { return mText; }
    void setFiles(const std::vector<std::filesystem::path>& files) override {
        mFiles = files;
        mText = common::String::null();
        ++mWrites;
    }
    std::vector<std::filesystem::path> files() const override { return mFiles; }
    int writes() const { return mWrites; }

private:
    common::String mText = common::String::null();
    std::vector<std::filesystem::path> mFiles;
    int mWrites = 0;
};

/// The general pasteboard: the one installed, else the display's clipboard (a process-local
/// one while no display is open).
Pasteboard& generalPasteboard();
/// Installs a pasteboard (tests); nullptr puts the system's back.
void setGeneralPasteboard(Pasteboard* pasteboard);

}  // namespace platform

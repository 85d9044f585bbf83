#pragma once

#include "common/text/String.h"

namespace platform {

/// The system pasteboard for plain text. Main thread only.
class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual void setString(const common::String& text) = 0;
    /// The text this process put there last; null before any.
    virtual common::String string() const = 0;
};

/// A pasteboard kept in the process, for tests.
class MemoryPasteboard : public Pasteboard {
public:
    void setString(const common::String& text) override {
        mText = text;
        ++mWrites;
    }
    common::String string() const override { return mText; }
    int writes() const { return mWrites; }

private:
    common::String mText = common::String::null();
    int mWrites = 0;
};

/// The general pasteboard: the one installed, else the display's clipboard (a process-local
/// one while no display is open).
Pasteboard& generalPasteboard();
/// Installs a pasteboard (tests); nullptr puts the system's back.
void setGeneralPasteboard(Pasteboard* pasteboard);

}  // namespace platform

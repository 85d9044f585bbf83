#pragma once

#include "common/text/String.h"

namespace common {

/// One voice of the text-to-speech engine: the name its voice file gives it, its code (the
/// voice file's name) and optionally the path of that file.
class EspeakVoice {
public:
    EspeakVoice(const String& name, const String& code) : EspeakVoice(name, code, String(u"")) {}
    /// A null file is stored as "".
    EspeakVoice(const String& name, const String& code, const String& file)
        : mName(name), mCode(code), mFile(file.isNull() ? String(u"") : file) {}

    const String& getName() const { return mName; }
    void setName(const String& name) { mName = name; }
    const String& getCode() const { return mCode; }
    void setCode(const String& code) { mCode = code; }
    const String& getFile() const { return mFile; }
    void setFile(const String& file) { mFile = file; }

    /// The file's name after its last "/", or the code when no file is given.
    String getVoiceId() const;

private:
    String mName;
    String mCode;
    String mFile;
};

} // namespace common

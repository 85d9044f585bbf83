#pragma once

#include "common/text/String.h"

namespace common {

/// The neutral base of the text ciphers: it names a cipher (its charset and algorithm) and
/// holds its key, and its encrypt and decrypt leave the text unchanged. A platform that
/// ciphers text overrides them.
class BaseEncryption {
public:
    explicit BaseEncryption(const String& key) : mKey(key) {}
    virtual ~BaseEncryption() = default;

    const String& getCharsetName() const { return mCharsetName; }
    void setCharsetName(const String& charsetName) { mCharsetName = charsetName; }
    const String& getAlgorithm() const { return mAlgorithm; }
    void setAlgorithm(const String& algorithm) { mAlgorithm = algorithm; }

    /// The text unchanged.
    virtual String encrypt(const String& text);
    /// The text unchanged.
    virtual String decrypt(const String& text);

protected:
    const String& key() const { return mKey; }

private:
    String mCharsetName{u"UTF8"};
    String mAlgorithm{u"DES"};
    String mKey;
};

} // namespace common

#pragma once

#include "common/text/String.h"

namespace common {

/// How the Android package is signed: keystore, key alias and their passwords, plain and
/// in the encrypted form kept in the app definition file. The plain passwords are secrets:
/// held in memory only, never logged or put in an error text, and wiped by clear(), by
/// being replaced and on destruction. There is deliberately no text form of the record.
class Signing {
public:
    Signing() = default;
    Signing(const Signing&) = default;
    Signing& operator=(const Signing&) = default;
    ~Signing();

    // Every setter stores the empty text for null, so the getters never give null.
    const String& getKeystoreFilename() const { return mKeystoreFilename; }
    void setKeystoreFilename(const String& filename);
    const String& getKeystorePassword() const { return mKeystorePassword; }
    void setKeystorePassword(const String& password);
    const String& getKeystorePasswordEncrypted() const { return mKeystorePasswordEncrypted; }
    void setKeystorePasswordEncrypted(const String& password);
    const String& getAlias() const { return mAlias; }
    void setAlias(const String& alias);
    const String& getAliasPassword() const { return mAliasPassword; }
    void setAliasPassword(const String& password);
    const String& getAliasPasswordEncrypted() const { return mAliasPasswordEncrypted; }
    void setAliasPasswordEncrypted(const String& password);

    bool hasAliasPassword() const;

    /// Empties every field, wiping the passwords' memory first.
    void clear();

private:
    String mKeystoreFilename{u""};
    String mKeystorePassword{u""};
    String mKeystorePasswordEncrypted{u""};
    String mAlias{u""};
    String mAliasPassword{u""};
    String mAliasPasswordEncrypted{u""};
};

} // namespace common

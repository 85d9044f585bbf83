#include "common/publishing/Signing.h"

#include "common/text/StringUtils.h"

#include <string.h>

namespace common {
namespace {

/// Overwrites the code units in place before the text is dropped, then leaves the empty
/// text. The buffer belongs to this non-const field, so writing through data() is sound.
void wipe(String& secret) {
    explicit_bzero(const_cast<char16_t*>(secret.data()), secret.size() * sizeof(char16_t));
    secret = String(u"");
}

void storeSecret(String& field, const String& value) {
    wipe(field);
    field = StringUtils::nullToEmpty(value);
}

} // namespace

Signing::~Signing() {
    clear();
}

void Signing::setKeystoreFilename(const String& filename) {
    mKeystoreFilename = StringUtils::nullToEmpty(filename);
}

void Signing::setKeystorePassword(const String& password) {
    storeSecret(mKeystorePassword, password);
}

void Signing::setKeystorePasswordEncrypted(const String& password) {
    storeSecret(mKeystorePasswordEncrypted, password);
}

void Signing::setAlias(const String& alias) {
    mAlias = StringUtils::nullToEmpty(alias);
}

void Signing::setAliasPassword(const String& password) {
    storeSecret(mAliasPassword, password);
}

void Signing::setAliasPasswordEncrypted(const String& password) {
    storeSecret(mAliasPasswordEncrypted, password);
}

bool Signing::hasAliasPassword() const {
    return StringUtils::isNotBlank(mAliasPassword);
}

void Signing::clear() {
    mKeystoreFilename = String(u"");
    wipe(mKeystorePassword);
    wipe(mKeystorePasswordEncrypted);
    mAlias = String(u"");
    wipe(mAliasPassword);
    wipe(mAliasPasswordEncrypted);
}

} // namespace common

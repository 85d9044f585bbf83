#include "common/crypto/BaseEncryption.h"

namespace common {

String BaseEncryption::encrypt(const String& text) { return text; }

String BaseEncryption::decrypt(const String& text) { return text; }

} // namespace common

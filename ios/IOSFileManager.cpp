/*
 * Deciphers each text with an Encryption object made for that call.
 */
#include "ios/IOSFileManager.h"

#include "ios/Encryption.h"

namespace ios {

common::String IOSFileManager::decrypt(const common::String& text) { return Encryption().decrypt(text); }

} // namespace ios

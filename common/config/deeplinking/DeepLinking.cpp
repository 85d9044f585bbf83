#include "common/config/deeplinking/DeepLinking.h"

#include "common/text/StringUtils.h"

#include <string.h>

namespace common {
namespace {

/// Overwrites the key's code units before the text is dropped, then leaves it null. The
/// buffer belongs to this non-const field, so writing through data() is sound.
void wipe(String& secret) {
    explicit_bzero(const_cast<char16_t*>(secret.data()), secret.size() * sizeof(char16_t));
    secret = String();
}

} // namespace

DeepLinking::~DeepLinking() {
    wipe(mBranchKey);
}

void DeepLinking::setBranchKey(const String& key) {
    wipe(mBranchKey);
    mBranchKey = key;
}

bool DeepLinking::hasBranchKey() const noexcept {
    return StringUtils::isNotBlank(mBranchKey);
}

void DeepLinking::clear() {
    mEnabled = false;
    mUriFormats.clear();
    mUsingBranch = false;
    wipe(mBranchKey);
}

} // namespace common

#pragma once

#include "common/config/deeplinking/UriFormats.h"
#include "common/text/String.h"

#include <cstdint>

namespace common {

/// The deep-linking settings of an app: whether links into its texts are accepted, the
/// accepted address formats, and whether the Branch deep-linking service is used with the
/// app's key there.
///
/// The Branch key is a publication setting and treated as a secret: it is never logged or
/// put in an error text, and its memory is wiped when it is replaced, by clear() and on
/// destruction.
class DeepLinking {
public:
    /// The lowest Android platform level that the Branch service needs.
    static constexpr std::int32_t BRANCH_MIN_SDK_VERSION = 21;

    DeepLinking() = default;
    // Not copied: a copy would share the format objects and spread the key.
    DeepLinking(const DeepLinking&) = delete;
    DeepLinking& operator=(const DeepLinking&) = delete;
    ~DeepLinking();

    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) { mEnabled = enabled; }

    /// The settings' own list, never null.
    UriFormats& getUriFormats() noexcept { return mUriFormats; }
    const UriFormats& getUriFormats() const noexcept { return mUriFormats; }
    bool hasUriFormats() const noexcept { return !mUriFormats.isEmpty(); }

    bool isUsingBranch() const noexcept { return mUsingBranch; }
    void setUsingBranch(bool usingBranch) { mUsingBranch = usingBranch; }

    /// Null until set.
    const String& getBranchKey() const noexcept { return mBranchKey; }
    void setBranchKey(const String& key);
    /// The key is not blank.
    bool hasBranchKey() const noexcept;

    /// Back to a new object's state: disabled, no formats, no service, the key wiped.
    void clear();

private:
    bool mEnabled = false;
    UriFormats mUriFormats;
    bool mUsingBranch = false;
    String mBranchKey;
};

} // namespace common

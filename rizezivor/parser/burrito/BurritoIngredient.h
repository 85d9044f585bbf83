#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoText.h"

#include <cstdint>
#include <vector>

namespace rizezivor {

/// One file of a bundle: its path inside the bundle, declared MIME type (kept, never used)
/// and size, and the codes of the books it covers (no blank and no repeated code). Its kind
/// comes from the path's extension alone.
class BurritoIngredient {
public:
    const common::String& getPath() const noexcept { return mPath; }
    void setPath(const common::String& path) { mPath = burrito::orEmpty(path); }
    const common::String& getMimeType() const noexcept { return mMimeType; }
    void setMimeType(const common::String& type) { mMimeType = burrito::orEmpty(type); }
    int32_t getSize() const noexcept { return mSize; }
    void setSize(int32_t size) noexcept { mSize = size; }
    const std::vector<common::String>& getScope() const noexcept { return mScope; }
    void addScopeCode(const common::String& code) { burrito::addUniqueCode(mScope, code); }
    bool hasScope() const noexcept { return !mScope.empty(); }
    common::String getFirstScopeCode() const { return mScope.empty() ? common::String(u"") : mScope.front(); }

    bool isUsfm() const { return hasExtension(u".usfm"); }
    bool isUsx() const { return hasExtension(u".usx"); }
    bool isMarkdown() const { return hasExtension(u".md"); }
    bool isJson() const { return hasExtension(u".json"); }
    /// The text after the path's last "/", the whole path when it has none.
    common::String getFileName() const { return mPath.substring(mPath.lastIndexOf(u'/') + 1); }

private:
    /// False for a blank path; else the path in lower case ends with the extension.
    bool hasExtension(std::u16string_view extension) const {
        return common::StringUtils::isNotBlank(mPath) && mPath.toLowerCase().endsWith(extension);
    }

    common::String mPath{u""};
    common::String mMimeType{u""};
    int32_t mSize = 0;
    std::vector<common::String> mScope;
};

} // namespace rizezivor

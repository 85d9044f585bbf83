#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/alignment/AlignmentReference.h"

#include <optional>
#include <string_view>

namespace rizezivor {

/// One token of an alignment: a word id, the word when the token text gives one, and whether
/// the record marks it as secondary.
class AlignmentToken {
public:
    AlignmentToken() = default;

    /// "id" or "id|word" (the word may hold further bars). The shared JSON reader has resolved
    /// escapes already, so a bar written as an escape splits too.
    static AlignmentToken parse(const common::String& text);
    /// The same for a text that is present.
    static AlignmentToken parse(std::u16string_view text);

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id.isNull() ? common::String(u"") : id; }
    bool hasId() const;
    const common::String& getWord() const noexcept { return mWord; }
    void setWord(const common::String& word) { mWord = word; }
    bool hasWord() const;
    bool isSecondary() const noexcept { return mSecondary; }
    void setSecondary(bool secondary) noexcept { mSecondary = secondary; }
    /// The reference the id encodes, decoded on every call; none for an id that is no word id.
    std::optional<AlignmentReference> getReference() const { return AlignmentReference::parse(mId); }

private:
    common::String mId{u""};
    common::String mWord;
    bool mSecondary = false;
};

} // namespace rizezivor

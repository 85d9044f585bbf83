#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/alignment/AlignmentReference.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace rizezivor {

/// One token of an alignment: a word id, the word when the token text gives one, and whether
/// the record marks it as secondary.
///
/// A document holds hundreds of thousands of tokens, so a token keeps its id and word in one
/// store of 32 bytes: each UTF-16 code unit as 1 to 3 bytes, in the token itself when they fit
/// (a word id with a short word does), else in one heap block of exactly their size.
class AlignmentToken {
public:
    AlignmentToken() noexcept : mInline{} {}
    AlignmentToken(const AlignmentToken& other);
    AlignmentToken(AlignmentToken&& other) noexcept;
    AlignmentToken& operator=(const AlignmentToken& other);
    AlignmentToken& operator=(AlignmentToken&& other) noexcept;
    ~AlignmentToken();

    /// "id" or "id|word" (the word may hold further bars). The shared JSON reader has resolved
    /// escapes already, so a bar written as an escape splits too.
    static AlignmentToken parse(const common::String& text);
    /// The same for a text that is present.
    static AlignmentToken parse(std::u16string_view text);

    /// The id; "" when none was given.
    common::String getId() const;
    void setId(const common::String& id);
    bool hasId() const noexcept;
    /// Whether the id is exactly that text (character by character, case-sensitively).
    bool idEquals(std::u16string_view id) const noexcept;
    /// The word; null when the token has none.
    common::String getWord() const;
    void setWord(const common::String& word);
    bool hasWord() const noexcept;
    bool isSecondary() const noexcept { return mSecondary != 0; }
    void setSecondary(bool secondary) noexcept { mSecondary = secondary ? 1 : 0; }
    /// The reference the id encodes, decoded on every call; none for an id that is no word id.
    std::optional<AlignmentReference> getReference() const;

private:
    static constexpr std::size_t kInlineBytes = 24;

    std::size_t byteCount() const noexcept { return std::size_t{mIdBytes} + mWordBytes; }
    bool isInline() const noexcept { return byteCount() <= kInlineBytes; }
    const char* bytes() const noexcept { return isInline() ? mInline : mHeap; }
    /// Replaces the store with that id and word (the word absent unless hasWord).
    void assign(std::u16string_view id, std::u16string_view word, bool hasWord);
    void release() noexcept;

    // The id's bytes, then the word's.
    union {
        char mInline[kInlineBytes];
        char* mHeap;
    };
    std::uint32_t mIdBytes : 31 = 0;
    std::uint32_t mHasWord : 1 = 0;
    std::uint32_t mWordBytes : 31 = 0;
    std::uint32_t mSecondary : 1 = 0;
};

} // namespace rizezivor

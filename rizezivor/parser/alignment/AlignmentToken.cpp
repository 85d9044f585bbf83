/*
 * Packs an id and an optional word into one byte store and unpacks them on request. Parsing and
 * both setters go through assign, which sizes the two texts, picks the inline buffer or a heap
 * block, and writes the word's bytes straight after the id's. Readers find the word at offset
 * mIdBytes and decode a fresh string on each call, while idEquals and the blank tests work on the
 * stored bytes. The two lengths also decide which union member is live, so the store and the
 * lengths have to change together.
 */
#include "rizezivor/parser/alignment/AlignmentToken.h"

#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

namespace rizezivor {

namespace {

// Each UTF-16 code unit is stored on its own in the byte forms UTF-8 gives values up to U+FFFF,
// so that every unit, a lone surrogate too, comes back as it was (a conversion by code points
// would replace a lone surrogate).

constexpr std::size_t kMaxBytes = 0x7FFFFFFF;

// The thresholds have to match the branches of encode, because assign allocates exactly this many
// bytes and encode does no bounds check.
std::size_t encodedSize(std::u16string_view text) noexcept {
    std::size_t size = 0;
    for (const char16_t c : text) size += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
    return size;
}

// Returns the position after the last byte written, which lets assign chain the word directly
// behind the id.
char* encode(std::u16string_view text, char* out) noexcept {
    for (const char16_t c : text) {
        if (c < 0x80) {
            *out++ = static_cast<char>(c);
        } else if (c < 0x800) {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

/// The unit whose bytes start at pos; pos moves past them.
char16_t decodeAt(const char* bytes, std::size_t& pos) noexcept {
    // Plain char may be signed; without the step through unsigned char, a byte such as 0xC3 could
    // turn into a huge value and fail the range tests below.
    const auto byte = [bytes](std::size_t i) { return static_cast<unsigned>(static_cast<unsigned char>(bytes[i])); };
    const unsigned lead = byte(pos);
    if (lead < 0x80) {
        pos += 1;
        return static_cast<char16_t>(lead);
    }
    // Two-byte form: 0xC3 0xA9 gives 0x03 << 6 | 0x29 = 0xE9.
    if (lead < 0xE0) {
        const unsigned unit = (lead & 0x1F) << 6 | (byte(pos + 1) & 0x3F);
        pos += 2;
        return static_cast<char16_t>(unit);
    }
    const unsigned unit = (lead & 0x0F) << 12 | (byte(pos + 1) & 0x3F) << 6 | (byte(pos + 2) & 0x3F);
    pos += 3;
    return static_cast<char16_t>(unit);
}

// A unit takes at least one byte, so count is an upper bound for the units and the reserve spares
// any regrowth.
std::u16string decode(const char* bytes, std::size_t count) {
    std::u16string text;
    text.reserve(count);
    for (std::size_t pos = 0; pos < count;) text.push_back(decodeAt(bytes, pos));
    return text;
}

/// Blank as StringUtils::isBlank: a unit above U+0020 is the only kind whose first byte is above 0x20.
bool isBlank(const char* bytes, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        if (static_cast<unsigned char>(bytes[i]) > 0x20) return false;
    }
    return true;
}

} // namespace

AlignmentToken::AlignmentToken(const AlignmentToken& other)
    : mInline{}, mIdBytes(other.mIdBytes), mHasWord(other.mHasWord), mWordBytes(other.mWordBytes),
      mSecondary(other.mSecondary) {
    if (other.isInline()) {
        std::memcpy(mInline, other.mInline, kInlineBytes);
    } else {
        mHeap = new char[byteCount()];
        std::memcpy(mHeap, other.mHeap, byteCount());
    }
}

// Copying the full inline array moves either form, since the heap pointer shares those bytes.
// Zeroing the lengths then makes the source count as inline, so its destructor does not free the
// block that now belongs to this token.
AlignmentToken::AlignmentToken(AlignmentToken&& other) noexcept
    : mInline{}, mIdBytes(other.mIdBytes), mHasWord(other.mHasWord), mWordBytes(other.mWordBytes),
      mSecondary(other.mSecondary) {
    std::memcpy(mInline, other.mInline, kInlineBytes);
    other.mIdBytes = other.mWordBytes = other.mHasWord = 0;
}

AlignmentToken& AlignmentToken::operator=(const AlignmentToken& other) {
    // The copy is built first and then moved in, so a failed allocation leaves this token as it
    // was.
    if (this != &other) *this = AlignmentToken(other);
    return *this;
}

AlignmentToken& AlignmentToken::operator=(AlignmentToken&& other) noexcept {
    if (this == &other) return *this;
    // Has to come before the memcpy, which would overwrite the pointer to the old block.
    release();
    std::memcpy(mInline, other.mInline, kInlineBytes);
    mIdBytes = other.mIdBytes;
    mHasWord = other.mHasWord;
    mWordBytes = other.mWordBytes;
    mSecondary = other.mSecondary;
    other.mIdBytes = other.mWordBytes = other.mHasWord = 0;
    return *this;
}

AlignmentToken::~AlignmentToken() { release(); }

AlignmentToken AlignmentToken::parse(const common::String& text) {
    return text.isNull() ? AlignmentToken() : parse(text.view());
}

// Splits at the first bar: "a|b|c" gives id "a" and word "b|c". "a|" gives a word that is present
// but empty, so hasWord is still false, while "a" has no word at all.
AlignmentToken AlignmentToken::parse(std::u16string_view text) {
    AlignmentToken token;
    const std::size_t bar = text.find(u'|');
    if (bar == std::u16string_view::npos) {
        token.assign(text, {}, false);
    } else {
        token.assign(text.substr(0, bar), text.substr(bar + 1), true);
    }
    return token;
}

common::String AlignmentToken::getId() const { return common::String(decode(bytes(), mIdBytes)); }

void AlignmentToken::setId(const common::String& id) {
    // The other part is decoded into its own string first, because assign rewrites the whole
    // store.
    const std::u16string word = decode(bytes() + mIdBytes, mWordBytes);
    assign(id.view(), word, mHasWord != 0);
}

bool AlignmentToken::hasId() const noexcept { return !isBlank(bytes(), mIdBytes); }

bool AlignmentToken::idEquals(std::u16string_view id) const noexcept {
    const char* stored = bytes();
    std::size_t pos = 0;
    for (const char16_t c : id) {
        if (pos >= mIdBytes || decodeAt(stored, pos) != c) return false;
    }
    // Rejects a stored id that merely begins with the given text.
    return pos == mIdBytes;
}

common::String AlignmentToken::getWord() const {
    return mHasWord ? common::String(decode(bytes() + mIdBytes, mWordBytes)) : common::String();
}

void AlignmentToken::setWord(const common::String& word) {
    const std::u16string id = decode(bytes(), mIdBytes);
    assign(id, word.view(), !word.isNull());
}

bool AlignmentToken::hasWord() const noexcept { return mHasWord && !isBlank(bytes() + mIdBytes, mWordBytes); }

std::optional<AlignmentReference> AlignmentToken::getReference() const { return AlignmentReference::parse(getId()); }

void AlignmentToken::assign(std::u16string_view id, std::u16string_view word, bool hasWord) {
    const std::size_t idBytes = encodedSize(id);
    const std::size_t wordBytes = encodedSize(word);
    // The lengths are kept in 31-bit fields, so a larger value would be cut off.
    if (idBytes > kMaxBytes || wordBytes > kMaxBytes) throw std::length_error("alignment token text too long");
    // Allocated before release, so that if new throws, the token keeps its old content. The size
    // test mirrors isInline, which later decides whether to read or free mHeap.
    char* heap = idBytes + wordBytes > kInlineBytes ? new char[idBytes + wordBytes] : nullptr;
    release();
    if (heap) mHeap = heap;
    encode(word, encode(id, heap ? heap : mInline));
    mIdBytes = static_cast<std::uint32_t>(idBytes);
    mWordBytes = static_cast<std::uint32_t>(wordBytes);
    mHasWord = hasWord ? 1 : 0;
}

// Needs the old lengths to know whether a block is owned, so call it before changing them.
// Afterwards the token counts as inline and a second call frees nothing; the word and secondary
// flags stay as they are.
void AlignmentToken::release() noexcept {
    if (!isInline()) delete[] mHeap;
    mIdBytes = mWordBytes = 0;
}

} // namespace rizezivor

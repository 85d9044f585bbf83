#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// The text type of the libraries: a sequence of UTF-16 code units that may be
/// null, which is distinct from the empty text.
///
/// A default-constructed String is null, as an unset field of the model is.
/// Lengths and indexes count code units. Members called on a null String act
/// as on the empty text; only isNull() tells the two apart. UTF-8 is used only
/// at file, network and page edges, through fromUtf8() and toUtf8().
class String {
public:
    static constexpr std::size_t npos = std::u16string::npos;

    String() noexcept = default;
    String(std::nullptr_t) noexcept {}
    String(const char16_t* text) : mNull(text == nullptr), mData(text ? text : u"") {}
    String(const char16_t* text, std::size_t length) : mNull(false), mData(text, length) {}
    String(std::u16string text) noexcept : mNull(false), mData(std::move(text)) {}
    explicit String(std::u16string_view text) : mNull(false), mData(text) {}

    /// A text of one code unit.
    static String of(char16_t c) { return String(std::u16string(1, c)); }
    /// A text of one code point, two code units for a supplementary character.
    static String fromCodePoint(char32_t codePoint);
    static String null() noexcept { return String(); }
    /// Decodes UTF-8; ill-formed sequences become U+FFFD.
    static String fromUtf8(std::string_view utf8);
    /// Null for a null pointer, else the decoded text.
    static String fromUtf8(const char* utf8);
    static String fromAscii(std::string_view ascii);
    static String number(long long value);

    bool isNull() const noexcept { return mNull; }
    bool isEmpty() const noexcept { return mData.empty(); }
    int length() const noexcept { return static_cast<int>(mData.size()); }
    std::size_t size() const noexcept { return mData.size(); }

    /// The code unit at the index; an index error outside the text.
    char16_t charAt(int index) const;
    char16_t operator[](std::size_t index) const noexcept { return mData[index]; }

    const std::u16string& str() const noexcept { return mData; }
    std::u16string_view view() const noexcept { return mData; }
    operator std::u16string_view() const noexcept { return mData; }
    const char16_t* data() const noexcept { return mData.data(); }
    std::u16string::const_iterator begin() const noexcept { return mData.begin(); }
    std::u16string::const_iterator end() const noexcept { return mData.end(); }

    std::string toUtf8() const;

    /// Characters from begin to the end; an index error for a range outside the text.
    String substring(int begin) const;
    /// Characters from begin up to (not including) end.
    String substring(int begin, int end) const;

    int indexOf(char16_t c, int from = 0) const noexcept;
    int indexOf(std::u16string_view text, int from = 0) const noexcept;
    int lastIndexOf(char16_t c) const noexcept;
    int lastIndexOf(char16_t c, int from) const noexcept;
    int lastIndexOf(std::u16string_view text) const noexcept;
    bool contains(char16_t c) const noexcept { return indexOf(c) >= 0; }
    bool contains(std::u16string_view text) const noexcept { return indexOf(text) >= 0; }
    bool startsWith(std::u16string_view prefix) const noexcept;
    bool endsWith(std::u16string_view suffix) const noexcept;

    /// Exact comparison of the code units; null equals only null.
    bool equals(const String& other) const noexcept { return *this == other; }
    /// Comparison with Unicode simple case folding, no locale; null equals only null.
    bool equalsIgnoreCase(const String& other) const;
    /// Ordinal comparison of the code units (null sorts first).
    int compareTo(const String& other) const noexcept;
    /// Comparison with Unicode case folding, no locale.
    int compareToIgnoreCase(const String& other) const;

    /// Full Unicode case mappings without a locale; the length can change.
    String toLowerCase() const;
    String toUpperCase() const;
    /// Removes U+0000 to U+0020 from both ends (the libraries' one trimming rule).
    String trim() const;

    String replace(char16_t from, char16_t to) const;
    /// Replaces every occurrence of a literal text.
    String replace(std::u16string_view from, std::u16string_view to) const;

    String& append(std::u16string_view text);
    String& append(char16_t c);
    String& append(const char16_t* text) { return append(std::u16string_view(text)); }
    String& append(const String& text) { return append(text.view()); }
    String& appendNumber(long long value);
    String& operator+=(std::u16string_view text) { return append(text); }
    String& operator+=(const String& text) { return append(text.view()); }
    String& operator+=(const char16_t* text) { return append(text); }
    String& operator+=(char16_t c) { return append(c); }
    void reserve(std::size_t capacity) { mData.reserve(capacity); }
    /// Empties the text and makes it non-null.
    void clear() noexcept;
    /// Gives up the code units; the String becomes null.
    std::u16string release() noexcept;

    friend bool operator==(const String& a, const String& b) noexcept {
        return a.mNull == b.mNull && a.mData == b.mData;
    }
    friend bool operator==(const String& a, const char16_t* b) noexcept {
        return b == nullptr ? a.mNull : (!a.mNull && a.mData == b);
    }
    friend bool operator==(const String& a, std::u16string_view b) noexcept {
        return !a.mNull && a.view() == b;
    }
    friend bool operator<(const String& a, const String& b) noexcept { return a.compareTo(b) < 0; }

    friend String operator+(String a, std::u16string_view b) { return std::move(a.append(b)); }
    friend String operator+(String a, const String& b) { return std::move(a.append(b.view())); }
    friend String operator+(String a, const char16_t* b) { return std::move(a.append(b)); }
    friend String operator+(String a, char16_t b) { return std::move(a.append(b)); }
    friend String operator+(const char16_t* a, const String& b) { return String(a).append(b.view()); }

private:
    bool mNull = true;
    std::u16string mData;
};

using StringList = std::vector<String>;

/// Converts UTF-16 code units to UTF-8; unpaired surrogates become U+FFFD.
std::string toUtf8(std::u16string_view text);

/// Writes the text as UTF-8, null as "<null>" (for test output and logs).
std::ostream& operator<<(std::ostream& out, const String& text);

} // namespace common

template <>
struct std::hash<common::String> {
    std::size_t operator()(const common::String& s) const noexcept {
        return s.isNull() ? 0x9e3779b9u : std::hash<std::u16string_view>()(s.view());
    }
};

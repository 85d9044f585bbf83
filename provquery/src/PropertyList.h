#pragma once

#include <optional>
#include <string>

namespace provquery {

/// A property list read with libplist from its XML or its binary form, and the text forms in
/// which the tool prints its values.
class PropertyList {
public:
    /// What a key path names.
    struct Lookup {
        /// The value, or null when there is none.
        const void* node = nullptr;
        /// The path tried to step into a list (a key path steps through dictionaries only).
        bool throughList = false;
    };

    /// Parses the content: binary when it starts with the binary form's mark, else XML, which
    /// must be UTF-8 text without zero bytes. None when it is no property list, and when it
    /// cannot be printed as XML that reads back to the values the tool answers: a text holds
    /// a character XML cannot hold (U+0000 among them), a binary dictionary names a key twice
    /// (libplist answers the first, its XML reads back as the last), or the XML is not well
    /// formed; and when libplist could not read it within bounds (boundFault). Then `refusal`,
    /// when given, says why.
    static std::optional<PropertyList> parse(const std::string& content, std::string* refusal = nullptr);

    PropertyList(PropertyList&& other) noexcept;
    PropertyList& operator=(PropertyList&& other) noexcept;
    PropertyList(const PropertyList&) = delete;
    PropertyList& operator=(const PropertyList&) = delete;
    ~PropertyList();

    /// The text exactly as decoded for the XML form; the XML form of the list for the binary one.
    const std::string& rawText() const noexcept { return mRawText; }

    /// The value at a key path, keys separated by points.
    Lookup find(const std::string& keyPath) const;

    /// The value under one key of a dictionary, or null (also when `node` is no dictionary).
    static const void* child(const void* node, const std::string& key);
    /// True only for a boolean value that is true.
    static bool isTrue(const void* node);
    /// The text of a string value, or none.
    static std::optional<std::string> stringOf(const void* node);
    /// The number of entries of a list, or none for another value.
    static std::optional<unsigned> listSize(const void* node);
    static const void* listItem(const void* node, unsigned index);

    /// The text form of a value: a text unchanged; an integer in decimal; a real number in its
    /// shortest form; a boolean as 1 or 0; a date as "2026-01-02 03:04:05 +0000" (UTC); data as
    /// "<0a1b2c3d 4e>" (hexadecimal, four bytes a group); a dictionary or a list as its XML form,
    /// and so a UID of a keyed archive, whose XML form (and what it reads back as) is the
    /// dictionary "CF$UID" to its number.
    static std::string textOf(const void* node);

private:
    PropertyList(void* root, std::string rawText) : mRoot(root), mRawText(std::move(rawText)) {}

    /// Why libplist must not read the content at all: its values nest deeper than the XML
    /// readers' bound (common::InputLimits::MaxXmlDepth elements, "plist" among them), or a
    /// binary list names its containers from so many places that libplist would build more
    /// values than it has bytes.
    static std::optional<std::string> boundFault(const std::string& content, bool binary);
    /// Why the XML form of a binary list would not read back to it; none when it would.
    static std::optional<std::string> printFault(const void* root, const std::string& xml);
    /// A key that one dictionary of the list names twice.
    static std::optional<std::string> twiceNamedKey(const void* root);

    void* mRoot = nullptr;
    std::string mRawText;
};

} // namespace provquery

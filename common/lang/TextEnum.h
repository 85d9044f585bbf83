#pragma once

#include "common/text/Exceptions.h"
#include "common/text/String.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// One constant of a text-valued enumeration: its constant name and the text used in files.
struct EnumEntry {
    std::string_view name;
    std::u16string_view text;
};

/// Base of the text-valued enumerations of the libraries.
///
/// A derived enumeration E lists its constants in `static constexpr EnumEntry kEntries[]`
/// (declaration order = ordinal order), declares one `static const E` per constant and
/// defines them after the class with `inline constexpr E E::NAME{ordinal}`. An enumeration
/// whose Part names a fallback constant for unknown texts hides fromString with its own.
template <typename E>
class TextEnum {
public:
    constexpr int ordinal() const noexcept { return mOrdinal; }
    std::string_view name() const noexcept { return E::kEntries[mOrdinal].name; }
    /// The text used in files.
    const String& getText() const { return texts()[static_cast<std::size_t>(mOrdinal)]; }

    /// The constant whose text equals the given one exactly (letter case included), else none.
    static std::optional<E> fromString(const String& text) {
        if (text.isNull()) return std::nullopt;
        for (int i = 0; i < count(); ++i) {
            if (E::kEntries[i].text == text.view()) return E(i);
        }
        return std::nullopt;
    }

    /// All constants in declaration order.
    static const std::vector<E>& values() {
        static const std::vector<E> all = [] {
            std::vector<E> v;
            for (int i = 0; i < count(); ++i) v.push_back(E(i));
            return v;
        }();
        return all;
    }

    /// The constant with the given constant name; an invalid-argument error for any other name.
    static E valueOf(std::string_view constantName) {
        for (int i = 0; i < count(); ++i) {
            if (E::kEntries[i].name == constantName) return E(i);
        }
        throw InvalidArgumentException(std::string(constantName));
    }

    static std::optional<E> fromOrdinal(int ordinal) {
        if (ordinal < 0 || ordinal >= count()) return std::nullopt;
        return E(ordinal);
    }

    static constexpr int count() noexcept { return static_cast<int>(std::size(E::kEntries)); }

    friend constexpr bool operator==(const TextEnum& a, const TextEnum& b) noexcept {
        return a.mOrdinal == b.mOrdinal;
    }

protected:
    constexpr explicit TextEnum(int ordinal) noexcept : mOrdinal(ordinal) {}

private:
    static const std::vector<String>& texts() {
        static const std::vector<String> all = [] {
            std::vector<String> v;
            for (int i = 0; i < count(); ++i) v.emplace_back(E::kEntries[i].text);
            return v;
        }();
        return all;
    }

    int mOrdinal;
};

} // namespace common

/// Declares the private constructor of a text enumeration and lets its base build constants.
#define KAV_TEXT_ENUM(Name)                                                                                  \
private:                                                                                                     \
    friend class ::common::TextEnum<Name>;                                                                   \
    constexpr explicit Name(int ordinal) noexcept : ::common::TextEnum<Name>(ordinal) {}                     \
                                                                                                             \
public:

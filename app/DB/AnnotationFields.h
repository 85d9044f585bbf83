#pragma once

#include <string_view>

namespace app {

/// The keys of an annotation's dictionary form, shared by the details of the annotation rows
/// and the synchronisation with the reader's online account.
namespace AnnotationFields {
inline constexpr std::u16string_view TYPE = u"type";
inline constexpr std::u16string_view TEXT = u"text";
inline constexpr std::u16string_view TITLE = u"title";
inline constexpr std::u16string_view COLOR = u"color";
inline constexpr std::u16string_view DATE = u"date";
inline constexpr std::u16string_view REFERENCE = u"ref";
inline constexpr std::u16string_view SECTION = u"section";
inline constexpr std::u16string_view DELETED = u"deleted";
inline constexpr std::u16string_view ID = u"id";
}  // namespace AnnotationFields

}  // namespace app

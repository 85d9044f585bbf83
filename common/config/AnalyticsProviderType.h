#pragma once

#include "common/lang/TextEnum.h"

#include <optional>

namespace common {

/// The kinds of analytics provider. Each has the text used in app definition files and a
/// short prefix that starts the ids of generated providers. The ordinals are fixed: the
/// app's analytics manager picks its listener by ordinal.
class AnalyticsProviderType : public TextEnum<AnalyticsProviderType> {
    KAV_TEXT_ENUM(AnalyticsProviderType)
    static constexpr EnumEntry kEntries[] = {
        {"S3_DIGEST", u"s3-digest-analytics"},
        {"VOZO_DIGEST", u"faith-comes-by-hearing"},
        {"FIREBASE", u"firebase-analytics"},
        {"AMPLITUDE", u"amplitude-analytics"},
        {"MATOMO", u"matomo-analytics"},
        {"FACEBOOK", u"facebook-analytics"},
    };
    static const AnalyticsProviderType S3_DIGEST;
    static const AnalyticsProviderType VOZO_DIGEST;
    static const AnalyticsProviderType FIREBASE;
    static const AnalyticsProviderType AMPLITUDE;
    static const AnalyticsProviderType MATOMO;
    static const AnalyticsProviderType FACEBOOK;

    /// The stem of generated provider ids, such as "fb".
    const String& getPrefix() const;

    /// The type whose text or prefix equals the text exactly (letter case included); none for
    /// null and any other text.
    static std::optional<AnalyticsProviderType> fromString(const String& text);
};

inline constexpr AnalyticsProviderType AnalyticsProviderType::S3_DIGEST{0};
inline constexpr AnalyticsProviderType AnalyticsProviderType::VOZO_DIGEST{1};
inline constexpr AnalyticsProviderType AnalyticsProviderType::FIREBASE{2};
inline constexpr AnalyticsProviderType AnalyticsProviderType::AMPLITUDE{3};
inline constexpr AnalyticsProviderType AnalyticsProviderType::MATOMO{4};
inline constexpr AnalyticsProviderType AnalyticsProviderType::FACEBOOK{5};

} // namespace common

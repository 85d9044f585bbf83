#pragma once

#include "common/analytics/AnalyticsAttributes.h"
#include "common/analytics/AnalyticsMetrics.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace common {

/// One usage event reported for analytics: a name fixed by its class, named text attributes and
/// named whole-number metrics, each kept in the order its keys were first set. Both lists are
/// packed (AnalyticsFieldCode), so that an event is a few small blocks a digest reads straight
/// through; readers look values up by key text, or by the key's number where it is known.
/// Events only hold data.
class AnalyticsEventBase {
public:
    using Attributes = AnalyticsAttributes;
    using Metrics = AnalyticsMetrics;
    using Key = AnalyticsFieldCode::Key;

    inline static const String KEY_BOOK_COLLECTION{u"bookCol"};
    inline static const String KEY_BOOK_ABBREV{u"bookAbbrev"};
    inline static const String KEY_BOOK_ID{u"bookId"};
    inline static const String KEY_CHAPTER{u"chapter"};
    inline static const String KEY_VERSE{u"verse"};
    inline static const String KEY_PROJECT{u"project"};
    inline static const String KEY_DAMID{u"damId"};

    AnalyticsEventBase() = default;
    virtual ~AnalyticsEventBase() = default;

    /// "wk_base" here; each kind of event gives its own name.
    virtual String getEventName() const;

    /// Stores the attribute (replacing an earlier value of the key); returns this event.
    AnalyticsEventBase& withAttribute(const String& key, const String& value);
    /// Copies every entry into the attributes (replacing earlier values); returns this event.
    AnalyticsEventBase& withAttributes(const Attributes& attributes);
    /// Stores the metric; returns this event.
    AnalyticsEventBase& withMetric(const String& key, std::int32_t value);
    /// Copies every entry into the metrics; returns this event.
    AnalyticsEventBase& withMetrics(const Metrics& metrics);

    /// The attribute, null when it was never set (or set to null).
    String getAttribute(const String& key) const;
    /// The attribute's text without copying, none when it was never set or set to null; for
    /// readers that only look.
    std::optional<std::u16string_view> findAttribute(const String& key) const { return mAttributes.text(key); }
    std::optional<std::u16string_view> findAttribute(Key key) const noexcept { return mAttributes.text(key); }
    /// The metric, none when it was never set.
    std::optional<std::int32_t> getMetric(const String& key) const { return mMetrics.get(key); }
    std::optional<std::int32_t> getMetric(Key key) const noexcept { return mMetrics.get(key); }

    /// Read-only views: they show values added later.
    const Attributes& getAttributes() const { return mAttributes; }
    const Metrics& getMetrics() const { return mMetrics; }

private:
    Attributes mAttributes;
    Metrics mMetrics;
};

} // namespace common

#pragma once

#include "common/lang/FlatMap.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace common {

/// One usage event reported for analytics: a name fixed by its class, named text attributes and
/// named whole-number metrics, each kept in the order its keys were first set (an event has a
/// few, so they are searched in order rather than hashed). Events only hold data.
class AnalyticsEventBase {
public:
    using Attributes = FlatMap<String, String>;
    using Metrics = FlatMap<String, std::int32_t>;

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
    /// The attribute itself, null when it was never set; for readers that only look.
    const String* findAttribute(const String& key) const;
    /// The metric, none when it was never set.
    std::optional<std::int32_t> getMetric(const String& key) const;

    /// Read-only views: they show values added later.
    const Attributes& getAttributes() const { return mAttributes; }
    const Metrics& getMetrics() const { return mMetrics; }

private:
    Attributes mAttributes;
    Metrics mMetrics;
};

} // namespace common

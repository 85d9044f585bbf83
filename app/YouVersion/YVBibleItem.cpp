/*
 * Fills a Bible record from its JSON object and derives its labels. The labels build on one
 * another: the full one joins the primary and the secondary, and the primary itself falls back to
 * the secondary. Null and empty are not the same here, since an absent text passes on to the next
 * choice where an empty one may be kept.
 */
#include "YVBibleItem.h"

#include "YVJson.h"

#include <nlohmann/json.hpp>

namespace app {

using common::String;

String YVBibleItem::getBiblePrimaryLabel() const {
    if (hasAbbreviation()) return abbreviation;
    if (!localizedAbbreviation.isNull()) return localizedAbbreviation;
    return getBibleSecondaryLabel();
}

String YVBibleItem::getBibleSecondaryLabel() const {
    // Unlike an empty localized abbreviation, an empty localized title is passed over: "" with the
    // title "Psalms" gives "Psalms".
    if (!localizedTitle.isNull() && localizedTitle.size() > 0) return localizedTitle;
    if (!title.isNull()) return title;
    // Empty rather than null, so the result can be measured and joined without a null check.
    return String(u"");
}

String YVBibleItem::getBibleLabel() const {
    String primary = getBiblePrimaryLabel();
    String secondary = getBibleSecondaryLabel();
    if (secondary.size() == 0) return primary.isNull() ? String(u"") : primary;
    return primary + u" " + secondary;
}

YVBibleItem YVBibleItem::fromJson(const nlohmann::json& object) {
    YVBibleItem bible;
    bible.id = YVJson::integer(object, "id");
    bible.abbreviation = YVJson::text(object, "abbreviation");
    bible.promotionalContent = YVJson::text(object, "promotional_content");
    bible.copyright = YVJson::text(object, "copyright");
    bible.info = YVJson::text(object, "info");
    bible.publisherUrl = YVJson::text(object, "publisher_url");
    bible.languageTag = YVJson::text(object, "language_tag");
    bible.localizedAbbreviation = YVJson::text(object, "localized_abbreviation");
    bible.localizedTitle = YVJson::text(object, "localized_title");
    bible.title = YVJson::text(object, "title");
    bible.books = YVJson::textList(object, "books");
    bible.youversionDeepLink = YVJson::text(object, "youversion_deep_link");
    bible.organizationId = YVJson::text(object, "organization_id");
    bible.message = YVJson::text(object, "message");
    return bible;
}

}  // namespace app

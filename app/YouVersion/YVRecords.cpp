// Decoders of the book, chapter, verse, passage and token records.
#include "YVAdminTokenItem.h"
#include "YVBookItem.h"
#include "YVJson.h"
#include "YVPassageItem.h"

#include <nlohmann/json.hpp>

namespace app {

using common::String;
using nlohmann::json;

// The values fill the fields by position. All are texts, so reordering the fields in the struct
// would still compile but mix them up.
YVVerseItem YVVerseItem::fromJson(const json& object) {
    return YVVerseItem{YVJson::text(object, "id"), YVJson::text(object, "passage_id"), YVJson::text(object, "title")};
}

YVChapterItem YVChapterItem::fromJson(const json& object) {
    YVChapterItem chapter{YVJson::text(object, "id"), YVJson::text(object, "passage_id"),
                          YVJson::text(object, "title"), std::nullopt};
    // A missing or null list leaves verses at nullopt, while an empty array gives an empty
    // collection. getVerses returns an empty collection for both.
    if (const json* verses = YVJson::objectList(object, "verses")) {
        YVVerseItems items;
        for (const json& verse : *verses) items.add(YVVerseItem::fromJson(verse));
        chapter.verses = std::move(items);
    }
    return chapter;
}

// Decoding runs from the book down through its chapters to their verses, in the order of the
// arrays. A wrong type at any depth throws through all levels, so one bad verse rejects the whole
// book.
YVBookItem YVBookItem::fromJson(const json& object) {
    YVBookItem book;
    book.id = YVJson::text(object, "id");
    book.title = YVJson::text(object, "title");
    book.fullTitle = YVJson::text(object, "full_title");
    book.abbreviation = YVJson::text(object, "abbreviation");
    book.canon = YVJson::text(object, "canon");
    if (const json* chapters = YVJson::objectList(object, "chapters")) {
        YVChapterItems items;
        for (const json& chapter : *chapters) items.add(YVChapterItem::fromJson(chapter));
        book.chapters = std::move(items);
    }
    // The introduction has the shape of a chapter record and uses the same decoder, but stays out
    // of chapters, so it does not count as one.
    if (const json* intro = YVJson::object(object, "intro")) book.intro = YVChapterItem::fromJson(*intro);
    book.message = YVJson::text(object, "message");
    return book;
}

// The content is kept as received; YouVersionChapterSource::load unescapes and converts it, and
// takes a null content as no passage.
YVPassageItem YVPassageItem::fromJson(const json& object) {
    return YVPassageItem{YVJson::text(object, "id"), YVJson::text(object, "content"), YVJson::text(object, "reference"),
                         YVJson::text(object, "message")};
}

YVAdminTokenItem YVAdminTokenItem::fromJson(const json& object) {
    YVAdminTokenItem token;
    token.accessToken = YVJson::text(object, "access_token");
    token.tokenType = YVJson::text(object, "token_type");
    // RFC 6749 sends a number of seconds; a text is read too.
    auto expires = object.find("expires_in");
    // The number 3600 and the text "3600" both end as the text "3600". Missing and null go to the
    // text reader and give a null text; a fraction such as 3600.5 goes there too and throws.
    if (expires != object.end() && expires->is_number_integer()) {
        token.expiresIn = String::fromAscii(expires->dump());
    } else {
        token.expiresIn = YVJson::text(object, "expires_in");
    }
    token.scope = YVJson::text(object, "scope");
    token.message = YVJson::text(object, "message");
    return token;
}

}  // namespace app

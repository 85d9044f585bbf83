/*
 * Parses a JSON text into a list of articles and checks how forgiving the reading is. The top
 * level must be an array; its objects become articles in document order and other elements are
 * passed over. Numbers and texts are accepted for each other where a field allows it, and values
 * that cannot be read fall back to zero or an empty text instead of failing the parse. One
 * article's HTML is then handed to the converter, to show that the two steps fit together.
 */
#include "rizezivor/parser/aquifer/AquiferContentParser.h"
#include "rizezivor/parser/aquifer/AquiferHtmlContentConverter.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// A small document in the published shape: two articles, one with every association kind.
const char16_t* const kDocument = uR"([
  7, "text", null, [1],
  {"content_id": 101, "reference_id": "42", "version": 3, "title": "Creation",
   "media_type": "text", "index_reference": "01001001-01001005", "language": "eng",
   "review_level": "Ai", "content": "<p>God \"made\"\nthe <strong>world</strong>.</p>",
   "associations": {
     "passage": [{"start_ref": "01001001", "start_ref_usfm": "GEN 1:1", "end_ref": "01001005",
                  "end_ref_usfm": "GEN 1:5"}, 5, {"start_ref": "01002001"}],
     "resource": [{"reference_id": 9, "content_id": "x9", "resource_code": "BiblicaStudyNotes",
                   "label": "See also", "language": "eng"}],
     "acai": [{"id": "person:Adam", "type": "person", "confidence": "0.75", "match_method": "exact",
               "preferred_label": "Adam"}, {"confidence": "high"}]}},
  {"content_id": "102", "reference_id": "4x", "media_type": "Image", "content": "   ",
   "associations": {"passage": {"start_ref": "01001001"}}}
])";

TEST(AquiferContentParserTest, ArticlesAndTheirAssociationsInDocumentOrder) {
    auto items = AquiferContentParser().parse(kDocument);
    // The array has six elements, but 7, "text", null and [1] are no objects, so two articles
    // remain.
    ASSERT_EQ(items.size(), 2u);
    const auto& first = *items[0];
    EXPECT_EQ(first.getContentId(), u"101");
    EXPECT_EQ(first.getReferenceId(), 42);
    EXPECT_EQ(first.getVersion(), u"3");
    EXPECT_TRUE(first.isText());
    EXPECT_TRUE(first.hasContent());
    EXPECT_EQ(first.getContent(), u"<p>God \"made\"\nthe <strong>world</strong>.</p>");
    // The passage list has three entries; the bare 5 is passed over, and the entry with only a
    // start reference is kept with its other fields empty.
    ASSERT_EQ(items[0]->getPassageRefs().size(), 2u);
    // The shared book and chapter are written once: GEN 1:1 and GEN 1:5 become GEN 1:1-5.
    EXPECT_EQ(first.getFirstPassageRef()->getUsfmReferenceString(), u"GEN 1:1-5");
    EXPECT_EQ(items[0]->getPassageRefs()[1]->getStartRef(), u"01002001");
    EXPECT_EQ(items[0]->getPassageRefs()[1]->getEndRefUsfm(), u"");
    ASSERT_EQ(items[0]->getResourceRefs().size(), 1u);
    EXPECT_EQ(items[0]->getResourceRefs()[0]->getReferenceId(), 9);
    EXPECT_EQ(items[0]->getResourceRefs()[0]->getResourceCode(), u"BiblicaStudyNotes");
    ASSERT_EQ(items[0]->getAcaiTags().size(), 2u);
    EXPECT_FLOAT_EQ(items[0]->getAcaiTags()[0]->getConfidence(), 0.75f);
    // "high" is no number and gives 0, yet the tag is kept, even without an id.
    EXPECT_FLOAT_EQ(items[0]->getAcaiTags()[1]->getConfidence(), 0.0f);
    EXPECT_EQ(items[0]->getAcaiTags()[1]->getId(), u"");

    const auto& second = *items[1];
    // "4x" is not read as 4: a text that is not wholly a number gives 0.
    EXPECT_EQ(second.getReferenceId(), 0);
    EXPECT_FALSE(second.isText());
    EXPECT_FALSE(second.hasContent());
    EXPECT_EQ(second.getFirstPassageRef(), nullptr); // "passage" as an object is no list
    EXPECT_EQ(second.getTitle(), u"");
    // A missing title is an empty text and not null, so callers can tell the two apart.
    EXPECT_FALSE(second.getTitle().isNull());

    // The article's HTML goes on to the converter.
    auto lines = AquiferHtmlContentConverter().convert(first.getContent());
    // The line break inside the paragraph becomes a space, so the result is a single line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], u"\\m God \"made\" the \\bd world\\bd*.");
}

TEST(AquiferContentParserTest, AnythingButAnArrayGivesNoArticles) {
    // The cast gives all entries one type; a bare nullptr would keep the list's type from being
    // deduced. A single article object outside an array gives nothing, and neither does an array
    // without objects.
    for (const char16_t* text : {static_cast<const char16_t*>(nullptr), u"", u"  \n", u"{\"content_id\": 1}",
                                 u"not json", u"[1, \"a\"]"}) {
        EXPECT_TRUE(AquiferContentParser().parse(String(text)).empty());
    }
}

} // namespace
} // namespace rizezivor

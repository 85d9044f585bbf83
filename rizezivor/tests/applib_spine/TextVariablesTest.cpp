// The copyright text variables that the library answers for its collections.
#include "rizezivor/tests/applib_spine/SpineTestSupport.h"

#include "common/appdef/Metadata.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using namespace spinetest;

// A has a copyright text and an audio text, B only an images text, C has none.
std::shared_ptr<AppLibrary> threeCollections() {
    auto library = libraryWith({u"A1", u"B2", u"C3"});
    auto& a = library->getBookCollections().get(0)->getMetadata();
    a.addOrModifyItem(u"copyright-text", u"A text");
    a.addOrModifyItem(u"copyright-audio", u"A audio");
    // The French text is a second value of the same item. The variables are expected to give "A
    // audio", the one stored without a language.
    a.addOrModifyItem(u"copyright-audio", u"fr", u"A audio fr");
    auto& b = library->getBookCollections().get(1)->getMetadata();
    b.addOrModifyItem(u"copyright-images", u"B images");
    b.addOrModifyItem(u"copyright-text", u"   ");
    return library;
}

TEST(TextVariablesTest, CopyrightVariables) {
    auto library = threeCollections();
    struct Case {
        const char16_t* name;
        const char16_t* expected;
    };
    const std::vector<Case> cases = {
        {u"copyright-all", u"A text\n\nA audio\n\nB images"},
        {u"copyright-text", u"A text"},
        {u"copyright-audio", u"A audio"},
        {u"copyright-images", u"B images"},
        {u"copyright-audio:a1", u"A audio"},
        {u"copyright-all:b2", u"B images"},
        {u"copyright-all:C3", u""},
        {u"copyright-text:NONE", u""},
        {u"copyright-text:", u"A text"},
        {u"copyright-licence", u""},
        {u"copyright-Text", u""},
    };
    for (const auto& c : cases) EXPECT_EQ(library->getVariableValue(c.name), String(c.expected)) << String(c.name).toUtf8();
}

TEST(TextVariablesTest, TextsOfSeveralCollectionsRunTogether) {
    auto library = threeCollections();
    library->getBookCollections().get(1)->getMetadata().addOrModifyItem(u"copyright-text", u"B text");
    EXPECT_EQ(library->getVariableValue(u"copyright-text"), u"A textB text");
}

TEST(TextVariablesTest, NamesTheLibraryDoesNotAnswerAreTheBases) {
    auto library = threeCollections();
    library->setAppName(u"My App");
    for (const char16_t* name : {u"copyright-", u"copyright", u"copyrightall", u"other", u"copyright-:A1"}) {
        // The qualified call skips the library's own override, so both sides must agree whatever
        // the base answers for these names.
        EXPECT_EQ(library->getVariableValue(name), library->common::AppDefinition::getVariableValue(name))
            << String(name).toUtf8();
    }
    EXPECT_EQ(library->getVariableValue(u"app-name"), u"My App");
}

TEST(TextVariablesTest, IdAfterTheColonKeepsItsColons) {
    auto library = libraryWith({u"X:Y"});
    library->getFirstBookCollection()->getMetadata().addOrModifyItem(u"copyright-text", u"XY text");
    // Only the first colon separates: the id is "x:y", which matches X:Y without regard to case.
    EXPECT_EQ(library->getVariableValue(u"copyright-text:x:y"), u"XY text");
}

TEST(TextVariablesTest, VariablesInTextAreReplaced) {
    auto library = threeCollections();
    // Each name between percent signs is replaced, including one with a collection id, and the
    // text around them, such as the final full stop, stays.
    EXPECT_EQ(library->processVariablesInText(u"(c) %copyright-images% / %copyright-audio:A1%."),
              u"(c) B images / A audio.");
}

} // namespace
} // namespace rizezivor

/*
 * Checks the deferred deep link for a reference: a base address from the configured URI formats,
 * followed by the reference as the ref query value. SetUp gives each test a library that can build
 * links, and the tests then vary the reference or take away what a link needs.
 */
#include "QuestionsTestSupport.h"

#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <optional>

using common::String;
using common::UriFormatType;
using rizezivor::Reference;
using rizezivor::questionstest::makeLibrary;

namespace {

class DeepLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        library = makeLibrary();
        deepLinking().setUsingBranch(true);
        // The plain URL comes before the two link domains, so a link starting with
        // links.example.org shows that the URL type is passed over and that the first domain wins.
        deepLinking().getUriFormats().add(String(u"https://example.app.link"), UriFormatType::URL);
        deepLinking().getUriFormats().add(String(u"https://links.example.org/share"), UriFormatType::BRANCH_LINK_DOMAIN);
        deepLinking().getUriFormats().add(String(u"https://second.example.org"), UriFormatType::BRANCH_LINK_DOMAIN);
    }

    common::DeepLinking& deepLinking() { return library->getConfig().getDeepLinking(); }

    // Takes the address of its argument, so a null reference has to be passed to the library
    // directly.
    String linkFor(const Reference& reference) { return library->getDeferredDeepLinkForReference(&reference); }

    std::shared_ptr<rizezivor::AppLibrary> library;
};

} // namespace

TEST_F(DeepLinkTest, FirstLinkDomainThenTheReferenceWithSlashes) {
    EXPECT_EQ(linkFor(Reference(String(u"C01"), String(u"JHN"), 3, String(u"16"))),
              u"https://links.example.org/share?ref=C01/JHN.3.16");
    EXPECT_EQ(linkFor(Reference(String(u"JHN"), 3, String(u"16-18"))), u"https://links.example.org/share?ref=JHN.3.16-18");
}

TEST_F(DeepLinkTest, ReferenceIsPercentEncodedAsAQueryValue) {
    struct Case {
        const char16_t* collectionId;
        const char16_t* verses;
        const char16_t* expected;
    };
    // The comma and space of "16, 18" become %2C%20, and é becomes its two UTF-8 bytes, %C3%A9.
    // The slash and dots that join the parts stay literal, whereas & and # inside an id are
    // escaped because they would otherwise cut the value short.
    const Case cases[] = {
        {u"C01", u"16, 18", u"?ref=C01/JHN.3.16%2C%2018"},
        {u"C&x=1", u"16", u"?ref=C%26x%3D1/JHN.3.16"},
        {u"C#1?", u"16", u"?ref=C%231%3F/JHN.3.16"},
        {u"Ré~_", u"16", u"?ref=R%C3%A9~_/JHN.3.16"},
    };
    for (const auto& c : cases) {
        const String link = linkFor(Reference(String(c.collectionId), String(u"JHN"), 3, String(c.verses)));
        EXPECT_EQ(link, String(u"https://links.example.org/share") + c.expected) << link.toUtf8();
    }
}

TEST_F(DeepLinkTest, EmptyWhenAnythingIsMissing) {
    const Reference reference(String(u"C01"), String(u"JHN"), 3, String(u"16"));
    EXPECT_EQ(library->getDeferredDeepLinkForReference(nullptr), u"");

    Reference withoutBook(String(u"C01"), String(u""), 3, String(u"16"));
    EXPECT_EQ(linkFor(withoutBook), u"");

    deepLinking().setUsingBranch(false);
    EXPECT_EQ(linkFor(reference), u"");

    // Turned on again so that the lack of a link domain is the one reason left for an empty link.
    deepLinking().setUsingBranch(true);
    deepLinking().getUriFormats().clear();
    deepLinking().getUriFormats().add(String(u"https://example.app.link"), UriFormatType::URL);
    EXPECT_EQ(linkFor(reference), u"");

    // The first link domain counts, even when its address is blank.
    deepLinking().getUriFormats().add(String(u" "), UriFormatType::BRANCH_LINK_DOMAIN);
    deepLinking().getUriFormats().add(String(u"https://later.example.org"), UriFormatType::BRANCH_LINK_DOMAIN);
    EXPECT_EQ(linkFor(reference), u"");
}

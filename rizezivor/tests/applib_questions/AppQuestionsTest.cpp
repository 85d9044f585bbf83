/*
 * Checks what the library answers about an app as a whole: whether it has plans, verses, shareable
 * media or analytics, and which collections, audio clip or ISO code it picks. Each test builds a
 * fresh library with makeLibrary, sets the traits, features, books or clips the question depends
 * on, and compares the answer. Several tests ask the same library again after a change, so the
 * order of their statements is part of the check.
 */
#include "QuestionsTestSupport.h"

#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <vector>

using common::String;
using rizezivor::BookCollection;
using rizezivor::BookType;
using rizezivor::questionstest::addBook;
using rizezivor::questionstest::makeLibrary;

namespace {

// Keeps the order of the input, so a comparison with a list of ids checks order as well as
// membership.
std::vector<String> idsOf(const std::vector<std::shared_ptr<BookCollection>>& collections) {
    std::vector<String> ids;
    for (const auto& collection : collections) ids.push_back(collection->getId());
    return ids;
}

void setFeature(BookCollection& collection, const char16_t* name, const char16_t* value) {
    collection.getFeatures().setValue(String(name), String(value));
}

} // namespace

TEST(AppQuestionsTest, PresenceTestsMakeNothing) {
    auto library = makeLibrary();
    EXPECT_FALSE(library->hasPlan());
    // Runs after hasPlan and before getPlans, so null here shows that asking hasPlan created no
    // plans object.
    EXPECT_EQ(library->findPlans(), nullptr);
    // Called for its effect: having fetched the plans must not make the library count as having
    // one.
    library->getPlans();
    EXPECT_FALSE(library->hasPlan());
}

TEST(AppQuestionsTest, VersesFollowTheTrait) {
    auto library = makeLibrary();
    EXPECT_FALSE(library->hasVerses());
    library->getConfig().setTrait(String(u"has-verse-numbers"), true);
    EXPECT_TRUE(library->hasVerses());
}

TEST(AppQuestionsTest, VerseOfTheDayCollectionsInLibraryOrder) {
    auto library = makeLibrary();
    EXPECT_TRUE(library->getBookCollectionsForVerseOfTheDay().empty());
    const struct {
        const char16_t* id;
        const char16_t* allow; // null: the collection's default (on)
    } collections[] = {{u"C01", u"yes"}, {u"C02", nullptr}, {u"C03", u"false"}, {u"C04", u"TRUE"}, {u"C05", u"no"}};
    for (const auto& c : collections) {
        auto collection = library->addBookCollection(String(c.id));
        // A null entry leaves the feature unset, which is how C02 gets the default instead of an
        // explicit value.
        if (c.allow) setFeature(*collection, u"bc-allow-verse-of-the-day", c.allow);
    }
    // C01 (yes) and C04 (TRUE) show that both words, and upper case, switch the feature on; C03
    // (false) and C05 (no) drop out.
    EXPECT_EQ(idsOf(library->getBookCollectionsForVerseOfTheDay()),
              (std::vector<String>{String(u"C01"), String(u"C02"), String(u"C04")}));
}

TEST(AppQuestionsTest, ShareMediaNeedsTheFeatureAndABookOutsideThePetalPlayer) {
    struct Case {
        const char16_t* feature;
        BookType bookType;
        bool hasBook;
        bool expected;
    };
    const Case cases[] = {
        {u"bc-allow-share-audio", BookType::DEFAULT, true, true},
        {u"bc-allow-share-video", BookType::DEFAULT, true, true},
        {u"bc-allow-share-text", BookType::DEFAULT, true, false},
        {u"bc-allow-share-audio", BookType::PETAL_PLAYER, true, false},
        {u"bc-allow-share-audio", BookType::DEFAULT, false, false},
    };
    // A new library for each case keeps the features and books of one row from affecting the next.
    for (const auto& c : cases) {
        auto library = makeLibrary();
        auto collection = library->addBookCollection(String(u"C01"));
        setFeature(*collection, c.feature, u"true");
        if (c.hasBook) addBook(*collection, u"MAT", c.bookType);
        EXPECT_EQ(library->hasShareMedia(), c.expected) << String(c.feature).toUtf8();
    }
    // The feature and the book must be in the same collection.
    auto library = makeLibrary();
    setFeature(*library->addBookCollection(String(u"C01")), u"bc-allow-share-audio", u"true");
    addBook(*library->addBookCollection(String(u"C02")), u"MAT");
    EXPECT_FALSE(library->hasShareMedia());
}

TEST(AppQuestionsTest, AnalyticsFromAProviderOrThePetalPlayer) {
    auto library = makeLibrary();
    auto collection = library->addBookCollection(String(u"C01"));
    addBook(*collection, u"MAT");
    EXPECT_FALSE(library->hasAnalytics());
    addBook(*collection, u"PP1", BookType::PETAL_PLAYER);
    EXPECT_TRUE(library->hasAnalytics());

    // A second library without books, so the provider alone has to give the yes.
    auto withProvider = makeLibrary();
    withProvider->getConfig().getAnalytics().getProviders().add(String(u"firebase"));
    EXPECT_TRUE(withProvider->hasAnalytics());
}

TEST(AppQuestionsTest, AudioClipFromTheBookThenTheApp) {
    auto library = makeLibrary();
    auto collection = library->addBookCollection(String(u"C01"));
    auto book = addBook(*collection, u"MAT");
    auto bare = addBook(*collection, u"MRK");
    auto bookClip = book->getAudioClips().addAudioClip(String(u"shared.mp3"));
    auto appShared = library->getAudioClips().addAudioClip(String(u"shared.mp3"));
    auto appOnly = library->getAudioClips().addAudioClip(String(u"bell.mp3"));

    // Both levels hold a shared.mp3, and the pointer tells which one was found: the book's own
    // clip wins, while a book without it, or no book at all, falls back to the app's.
    EXPECT_EQ(library->getAudioClipForFilename(String(u"shared.mp3"), book.get()), bookClip);
    EXPECT_EQ(library->getAudioClipForFilename(String(u"bell.mp3"), book.get()), appOnly);
    EXPECT_EQ(library->getAudioClipForFilename(String(u"shared.mp3"), bare.get()), appShared);
    EXPECT_EQ(library->getAudioClipForFilename(String(u"shared.mp3"), nullptr), appShared);
    EXPECT_EQ(library->getAudioClipForFilename(String(u"missing.mp3"), book.get()), nullptr);
}

TEST(AppQuestionsTest, IsoCodeOfTheFirstCollection) {
    auto library = makeLibrary();
    // Without a collection the code is a null string.
    EXPECT_TRUE(library->getIsoCode().isNull());
    library->addBookCollection(String(u"C01"))->getWritingSystem().setCode(String(u"fr"));
    library->addBookCollection(String(u"C02"))->getWritingSystem().setCode(String(u"de"));
    EXPECT_EQ(library->getIsoCode(), u"fr");
}

/*
 * Checks an audio source and the ordered list that hands out shared pointers to such sources. A
 * source's type and access methods decide which permissions it needs, and the list answers its
 * download and choice questions from the same two. The list builds ids from a letter for the type
 * and a number, and caches sources by id, so renames and removals touch both the list and the
 * cache. Equality leaves the id out, which matters whenever a source is removed.
 */
#include "common/media/AudioSources.h"

#include <gtest/gtest.h>

using common::AudioSource;
using common::AudioSources;
using common::AudioSourceType;
using common::MediaAccessMethod;
using common::MediaAccessMethods;
using common::String;

TEST(AudioSourceTest, NewSourceDefaults) {
    AudioSource source(String(u"x"));
    EXPECT_EQ(source.getId(), u"x");
    EXPECT_EQ(source.getName(), u"");
    EXPECT_FALSE(source.isDefault());
    EXPECT_EQ(source.getType(), AudioSourceType::NONE);
    EXPECT_TRUE(source.getAccessMethods().empty());
    for (const String* text : {&source.getFolderName(), &source.getHttpAddress(), &source.getDbtKey(),
                               &source.getDamId()}) {
        // Equality tells null from empty, so it matters that a new source's texts are empty and
        // not null.
        EXPECT_FALSE(text->isNull());
        EXPECT_TRUE(text->isEmpty());
    }
    // An id of blanks counts as no id.
    EXPECT_FALSE(AudioSource(String(u"  ")).hasId());
}

TEST(AudioSourceTest, EqualityIgnoresTheIdOnly) {
    AudioSource a(String(u"a1"));
    AudioSource b(String(u"a2"));
    // The ids differ and nothing else does. Below, one property at a time is changed on one side
    // and levelled before the next, so each inequality has a single cause.
    EXPECT_EQ(a, b);
    b.setDefault(true);
    EXPECT_NE(a, b);
    b.setDefault(false);
    b.getAccessMethods().insert(MediaAccessMethod::STREAM);
    EXPECT_NE(a, b);
    a.getAccessMethods().insert(MediaAccessMethod::STREAM);
    EXPECT_EQ(a, b);
    a.setType(AudioSourceType::ASSETS);
    EXPECT_NE(a, b);
    b.setType(AudioSourceType::ASSETS);
    b.setDamId(String()); // null differs from empty
    EXPECT_NE(a, b);
}

TEST(AudioSourceTest, CopyOwnsItsAccessMethods) {
    AudioSource original(String(u"d1"));
    original.setType(AudioSourceType::DOWNLOAD);
    original.setName(String(u"Web"));
    original.getAccessMethods().insert(MediaAccessMethod::DOWNLOAD);
    AudioSource copy(original);
    EXPECT_EQ(copy.getId(), u"d1");
    EXPECT_EQ(copy, original);
    // A change to the copy's methods must not reach the original.
    copy.getAccessMethods().insert(MediaAccessMethod::STREAM);
    EXPECT_EQ(original.getAccessMethods(), MediaAccessMethods{MediaAccessMethod::DOWNLOAD});
}

TEST(AudioSourceTest, PermissionsByTypeAndAccessMethods) {
    struct Case {
        std::optional<AudioSourceType> type;
        MediaAccessMethods methods;
        bool vozoDownload, read, write, internet, videos;
    };
    const MediaAccessMethods download{MediaAccessMethod::DOWNLOAD};
    const MediaAccessMethods stream{MediaAccessMethod::STREAM};
    // ASSETS needs no permission even with DOWNLOAD, and FOLDER only reads. VOZO needs the
    // internet even when it just streams, but storage only once DOWNLOAD is among its methods; it
    // is also the one type here that is not valid for videos. A source with no type answers like
    // NONE.
    const Case cases[] = {
        {AudioSourceType::NONE, {}, false, false, false, false, true},
        {AudioSourceType::ASSETS, download, false, false, false, false, true},
        {AudioSourceType::FOLDER, {}, false, true, false, false, true},
        {AudioSourceType::DOWNLOAD, {}, false, true, true, true, true},
        {AudioSourceType::VOZO, stream, false, false, false, true, false},
        {AudioSourceType::VOZO, download, true, true, true, true, false},
        {std::nullopt, download, false, false, false, false, true},
    };
    for (const auto& c : cases) {
        AudioSource source(String(u"s"));
        source.setType(c.type);
        source.setAccessMethods(c.methods);
        // Names the row in failure messages; the check comes first because an unset type has no
        // name to read.
        SCOPED_TRACE(c.type ? std::string(c.type->name()) : "none");
        EXPECT_EQ(source.needsStoragePermissionForVozoDownload(), c.vozoDownload);
        EXPECT_EQ(source.needsReadStoragePermission(), c.read);
        EXPECT_EQ(source.needsWriteStoragePermission(), c.write);
        EXPECT_EQ(source.needsInternetPermission(), c.internet);
        EXPECT_EQ(source.isValidSourceForVideos(), c.videos);
    }
}

TEST(AudioSourcesTest, IdsCountSourcesOfTheSameType) {
    AudioSources sources;
    // Asking for the next id reserves nothing, so the first add below still gets a1.
    EXPECT_EQ(sources.getNextIdForType(AudioSourceType::ASSETS), u"a1");
    for (int i = 0; i < 3; ++i) sources.add(AudioSourceType::ASSETS);
    EXPECT_EQ(sources.get(2)->getId(), u"a3");
    EXPECT_EQ(sources.get(2)->getType(), AudioSourceType::ASSETS);
    EXPECT_EQ(sources.getNextIdForType(AudioSourceType::ASSETS), u"a4");
    // getIdForType answers for the number already reached, a3 after three adds, and
    // getNextIdForType for the one after it. With no VOZO source that number is 0, so h0 names no
    // source in the list.
    EXPECT_EQ(sources.getIdForType(AudioSourceType::ASSETS), u"a3");
    EXPECT_EQ(sources.getNextIdForType(AudioSourceType::VOZO), u"h1");
    EXPECT_EQ(sources.getIdForType(AudioSourceType::VOZO), u"h0");
    EXPECT_EQ(sources.add(String(u"x9"))->getType(), AudioSourceType::NONE);
    EXPECT_EQ(sources.typeUsedCount(AudioSourceType::NONE), 1);
}

// After "a1" of "a1, a2" is removed, a new source is "a3", never a second "a2" that would hide
// the first one from the lookup; and removing a source takes that source, also when an equal
// one (equality ignores the id) comes first.
TEST(AudioSourcesTest, RemovalTakesTheSourceAndIdsStayUnique) {
    AudioSources sources;
    auto first = sources.add(AudioSourceType::ASSETS);
    auto second = sources.add(AudioSourceType::ASSETS);
    // A name of its own makes this source unequal to the first, so this half tests numbering
    // alone; the twins below cover equal sources.
    second->setName(String(u"second"));
    sources.remove(*first);
    ASSERT_EQ(sources.size(), 1);
    // One ASSETS source is left, so numbering by count would give a2 again. The new number has to
    // follow the highest one in use, 2, which makes it a3.
    auto third = sources.add(AudioSourceType::ASSETS);
    EXPECT_EQ(third->getId(), u"a3");
    EXPECT_EQ(sources.getFromId(String(u"a2")), second);
    EXPECT_EQ(sources.getFromId(String(u"a3")), third);
    EXPECT_EQ(sources.size(), 2);

    AudioSources twins;
    auto a1 = twins.add(AudioSourceType::ASSETS);
    auto a2 = twins.add(AudioSourceType::ASSETS);
    ASSERT_TRUE(*a1 == *a2);
    ASSERT_EQ(twins.getFromId(String(u"a1")), a1);
    twins.remove(*a2);
    ASSERT_EQ(twins.size(), 1);
    EXPECT_EQ(twins.get(0), a1);
    EXPECT_EQ(twins.getFromId(String(u"a1")), a1);
    EXPECT_EQ(twins.getFromId(String(u"a2")), nullptr);
}

TEST(AudioSourcesTest, LookupByIdCachesWhatTheScanFinds) {
    AudioSources sources;
    EXPECT_EQ(sources.getFromId(String(u"")), nullptr);
    EXPECT_EQ(sources.getFromId(String()), nullptr);
    auto plain = std::make_shared<AudioSource>(String(u"f1"));
    plain->setName(String(u"Folder"));
    sources.add(plain); // plain append: not cached yet
    // This lookup scans the list and puts f1 into the cache, which the answer after the id change
    // relies on.
    EXPECT_EQ(sources.getFromId(String(u"f1")), plain);
    EXPECT_EQ(sources.getNameFromId(String(u"f1")), u"Folder");
    // Case counts in ids, so F1 does not find f1.
    EXPECT_EQ(sources.getFromId(String(u"F1")), nullptr);
    // An unknown id gives an empty name, not a null one.
    EXPECT_EQ(sources.getNameFromId(String(u"zz")), u"");
    // The cache answers even after the source's id changed.
    plain->setId(String(u"f2"));
    EXPECT_EQ(sources.getFromId(String(u"f1")), plain);
    // The cache has no entry for f2, so a scan finds it, and the one source now answers to both
    // ids.
    EXPECT_EQ(sources.getFromId(String(u"f2")), plain);
}

TEST(AudioSourcesTest, DefaultSource) {
    AudioSources sources;
    EXPECT_EQ(sources.getFirstId(), u"");
    EXPECT_EQ(sources.getDefaultId(), u"");
    sources.setFirstSourceToDefaultIfNoDefault(); // nothing to do on an empty list
    EXPECT_EQ(sources.getDefault(), nullptr);
    auto a = sources.add(AudioSourceType::ASSETS);
    auto d = sources.add(AudioSourceType::DOWNLOAD);
    // The first source answers as the default although the test has chosen none.
    EXPECT_EQ(sources.getDefaultId(), u"a1");
    sources.changeDefault(d.get());
    EXPECT_EQ(sources.getDefaultId(), u"d1");
    EXPECT_FALSE(a->isDefault());
    AudioSource outsider(String(u"o1"));
    // A source outside the list still takes the mark away from those inside, which leaves the list
    // with no default until the first source is marked again below.
    sources.changeDefault(&outsider);
    EXPECT_FALSE(a->isDefault());
    EXPECT_FALSE(d->isDefault());
    sources.setFirstSourceToDefaultIfNoDefault();
    EXPECT_TRUE(a->isDefault());
    EXPECT_EQ(sources.getAssetsAudioSource(), a);
}

TEST(AudioSourcesTest, EnsureAtLeastOneAudioSource) {
    AudioSources sources;
    // An empty list gets a complete source: type, id, name and default mark. The second call
    // further down finds one present and adds nothing.
    sources.ensureAtLeastOneAudioSource();
    ASSERT_EQ(sources.size(), 1);
    auto source = sources.get(0);
    EXPECT_EQ(source->getId(), u"a1");
    EXPECT_EQ(source->getType(), AudioSourceType::ASSETS);
    EXPECT_EQ(source->getName(), u"Source 1");
    EXPECT_TRUE(source->isDefault());
    sources.ensureAtLeastOneAudioSource();
    EXPECT_EQ(sources.size(), 1);
}

TEST(AudioSourcesTest, DownloadAndChoiceTests) {
    struct Case {
        AudioSourceType type;
        MediaAccessMethods methods;
        bool download, choice;
    };
    // VOZO counts as a download source only with the DOWNLOAD method, the DOWNLOAD type counts
    // with no methods at all, and ASSETS does not count even with it. A choice means both methods
    // are offered, for ASSETS as well as VOZO.
    const Case cases[] = {
        {AudioSourceType::VOZO, {MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM}, true, true},
        {AudioSourceType::VOZO, {MediaAccessMethod::STREAM}, false, false},
        {AudioSourceType::DOWNLOAD, {}, true, false},
        {AudioSourceType::ASSETS, {MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM}, false, true},
    };
    for (const auto& c : cases) {
        AudioSources sources;
        sources.add(c.type)->setAccessMethods(c.methods);
        SCOPED_TRACE(std::string(c.type.name()));
        EXPECT_EQ(sources.hasAudioSourceWithDownload(), c.download);
        EXPECT_EQ(sources.hasAudioSourceWithAccessMethodChoice(), c.choice);
    }
    EXPECT_FALSE(AudioSources().hasAudioSourceWithDownload());
}

TEST(AudioSourcesTest, RemoveTypeTakesEverySourceOfTheTypeAndItsCacheEntry) {
    AudioSources sources;
    auto a = sources.add(AudioSourceType::ASSETS);
    auto h1 = sources.add(AudioSourceType::VOZO);
    auto h2 = sources.add(AudioSourceType::VOZO);
    // Makes h2 unequal to h1, so the removal must go by type; matching sources equal to h1 would
    // leave h2 behind.
    h2->setDamId(String(u"X"));
    sources.removeType(AudioSourceType::VOZO);
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.get(0), a);
    // The cache can answer without looking at the list, so an entry left behind would still return
    // a removed source.
    EXPECT_EQ(sources.getFromId(String(u"h1")), nullptr);
    EXPECT_EQ(sources.getFromId(String(u"h2")), nullptr);
}

TEST(AudioSourcesTest, RemoveGoesByEquality) {
    AudioSources sources;
    auto first = sources.add(String(u"s1"));
    auto second = sources.add(String(u"s2"));
    second->setName(String(u"B"));
    // The probe is not itself in the list, so remove has only equality to go by. When the object
    // passed in is a member, as with the twins above, that very object is taken.
    AudioSource probe(String(u"other"));
    probe.setName(String(u"B"));
    sources.remove(probe); // equal to the second whatever its id
    ASSERT_EQ(sources.size(), 1);
    EXPECT_EQ(sources.get(0), first);
    // Matches through its default values, which the first source still has, and not through the
    // shared id s1.
    sources.remove(AudioSource(String(u"s1")));
    EXPECT_TRUE(sources.isEmpty());
    EXPECT_EQ(sources.getFromId(String(u"s1")), nullptr);
}

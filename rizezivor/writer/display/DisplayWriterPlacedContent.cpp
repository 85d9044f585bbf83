// Content placed at points of a chapter: resources after verses, videos and pictures (the
// progress block of a reading plan is DisplayWriterPlanProgress.cpp's).
#include "rizezivor/writer/DisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/features/Features.h"
#include "common/media/Image.h"
#include "common/media/Images.h"
#include "common/media/Placement.h"
#include "common/media/PlacementPosition.h"
#include "common/media/Placements.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/MediaDisplayStyle.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/library/VerseRange.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/resources/ResourceItems.h"

#include <algorithm>

namespace rizezivor {

namespace {

using common::PlacementPosition;
using common::String;
using common::StringUtils;

/// Longest verse bridge whose verses are visited one by one when resources are placed.
constexpr std::int32_t kMaxBridgeLength = 200;

const char16_t* const kBlockDisplayFeature = u"block-display";
const char16_t* const kTitleDisplayFeature = u"title-display";
// Read only when the title display is "custom"; it may contain the placeholder %reference%.
const char16_t* const kTitleDisplayCustomFeature = u"title-display-custom";

// A collection without features looks like one that sets no value, so callers fall through to
// their default.
String featureValue(const common::Features* features, const char16_t* name) {
    return features ? features->getValue(name) : String(u"");
}

/// A collection's own block mode decides unless it is the default ("default", missing or
/// unknown), in which case the list's default mode decides.
bool isCollapsible(const ResourceCollection& collection, const ResourceCollections& collections) {
    String own = featureValue(collection.findFeatures(), kBlockDisplayFeature);
    if (own == u"collapsible") return true;
    if (own == u"always-open") return false;
    // The list's features start with "collapsible".
    const common::Features* listFeatures = collections.findFeatures();
    // Without list features the block is collapsible. With them only the exact value counts, so a
    // list set to "always-open" keeps open the blocks of collections that have no mode of their
    // own.
    return listFeatures == nullptr || listFeatures->getValue(kBlockDisplayFeature) == u"collapsible";
}

// Ids are compared exactly here, whereas placement references below ignore case. Null entries are
// passed over, and the first match wins.
std::shared_ptr<ResourceCollection> findResourceCollection(const ResourceCollections& collections,
                                                           const String& id) {
    for (const auto& collection : collections) {
        if (collection && collection->getId() == id) return collection;
    }
    return nullptr;
}

} // namespace

// ----- Pictures and videos placed in a chapter -----

bool DisplayWriter::isPlacedInChapter(const BookCollectionPtr& collection, const BookPtr& book,
                                      const ChapterPtr& chapter, const common::Placement& placement) {
    // A placement without a reference belongs to no chapter.
    if (!book || !chapter || StringUtils::isBlank(placement.getReference())) return false;
    Reference reference(placement.getReference());
    // The collection id is optional in a reference. Without it the placement applies in whichever
    // collection holds the book; with it, a missing collection counts as no match.
    if (reference.hasBookCollectionId() &&
        !(collection && collection->getId().equalsIgnoreCase(reference.getBookCollectionId()))) {
        return false;
    }
    return reference.getBookId().equalsIgnoreCase(book->getBookId()) &&
           reference.getChapterNumber() == chapter->getChapterNumber();
}

// Collects the candidates for a whole chapter; insertImage later decides at which point each one
// is written. The result is an empty list, not null, when there is nothing to place.
std::shared_ptr<common::Images> DisplayWriter::getImagesToPlaceInChapter(const BookCollectionPtr& collection,
                                                                         const BookPtr& book,
                                                                         const ChapterPtr& chapter) {
    auto placed = std::make_shared<common::Images>(u"illustration");
    if (!book || !chapter) return placed;
    auto illustrations = mConfig->getIllustrations();
    if (!illustrations) return placed;
    for (const auto& image : *illustrations) {
        if (!image || !image->hasPlacements()) continue;
        const auto& placements = image->getPlacements();
        // One matching placement is enough, and the image is added once however many match. Its
        // placements for other chapters come along, which is why insertImage tests each of them
        // again.
        bool inChapter = std::any_of(placements.begin(), placements.end(), [&](const auto& placement) {
            return placement && isPlacedInChapter(collection, book, chapter, *placement);
        });
        if (inChapter) placed->add(image);
    }
    return placed;
}

// Works as for images, but the videos come from the library and not from the configuration.
std::shared_ptr<common::Videos> DisplayWriter::getVideosToPlaceInChapter(const BookCollectionPtr& collection,
                                                                         const BookPtr& book,
                                                                         const ChapterPtr& chapter) {
    auto placed = std::make_shared<common::Videos>();
    if (!book || !chapter) return placed;
    for (const auto& video : mLibrary->getVideos()) {
        if (!video || !video->hasPlacements()) continue;
        const auto& placements = video->getPlacements();
        bool inChapter = std::any_of(placements.begin(), placements.end(), [&](const auto& placement) {
            return placement && isPlacedInChapter(collection, book, chapter, *placement);
        });
        if (inChapter) placed->add(video);
    }
    return placed;
}

bool DisplayWriter::isInsertedHere(const PlacementPosition& position, const VerseRange& verses,
                                   const Reference& placementReference) {
    // Only these two positions are tied to a verse, and a reference without one then matches
    // nowhere. Testing against a range lets a bridge such as 5-6 take a placement for verse 6. For
    // other positions the chapter match made by the caller is enough.
    if (position == PlacementPosition::BEFORE || position == PlacementPosition::AFTER) {
        return placementReference.hasFromVerse() && verses.containsVerseNumber(placementReference.getFromVerse());
    }
    return true;
}

// The setting concerns Bible text only; other books, and a missing book, show their pictures.
bool DisplayWriter::isImageDisplayedInBook(const BookPtr& book) {
    if (!book || !book->isBibleBook()) return true;
    String value = getFeatureValueOrDefault(u"display-images-in-bible-text", u"normal");
    // Every style other than hidden lets the pictures through; this check does not tell them
    // apart.
    return !(MediaDisplayStyle::fromString(value) == MediaDisplayStyle::HIDDEN);
}

// Videos have a setting of their own, so they can be hidden while pictures stay visible.
bool DisplayWriter::isVideoDisplayedInBook(const BookPtr& book) {
    if (!book || !book->isBibleBook()) return true;
    String value = getFeatureValueOrDefault(u"display-videos-in-bible-text", u"normal");
    return !(MediaDisplayStyle::fromString(value) == MediaDisplayStyle::HIDDEN);
}

// ----- Insertion -----

bool DisplayWriter::insertContent(const PlacementPosition& position, String& sb, Links& links,
                                  DisplayWriterInfo& info) {
    // All four always run: each may write at the same point.
    bool resource = insertResource(position, sb, links, info);
    bool video = insertVideo(position, sb, links, info);
    bool image = insertImage(position, sb, links, info);
    bool plan = insertPlanProgress(position, sb, links, info);
    // The results are joined only here. Chaining the calls themselves with || would stop at the
    // first one that wrote something.
    return resource || video || image || plan;
}

bool DisplayWriter::insertImage(const PlacementPosition& position, String& sb, Links& links,
                                DisplayWriterInfo& info) {
    if (!info.hasImagesToPlace() || !isImageDisplayedInBook(info.getBook())) return false;
    // The verse number comes from the info, so for a position before a verse that verse must have
    // been opened already.
    const VerseRange verses(info.getCurrentVerseNumber());
    bool written = false;
    for (const auto& image : *info.getImagesToPlace()) {
        if (!image || !image->hasPlacements()) continue;
        for (const auto& placement : image->getPlacements()) {
            if (!placement || !placement->getPosition() || !(*placement->getPosition() == position)) continue;
            // The list holds images with at least one placement in this chapter; this drops their
            // placements elsewhere.
            if (!isPlacedInChapter(info.getBookCollection(), info.getBook(), info.getChapter(), *placement)) continue;
            if (!isInsertedHere(position, verses, Reference(placement->getReference()))) continue;
            String caption = placement->hasCaption() ? placement->getCaption() : String(u"");
            String html = getHtmlForIllustrationInText(&links, u"", image->getFilename(), caption, u"", info);
            // A picture that is not among the known illustration files writes nothing.
            if (html.isEmpty()) continue;
            // The paragraph is ended only once there is markup to write, so an unknown picture
            // does not split the running text. With several pictures at one point, each is written
            // outside the paragraph.
            endParagraph(sb, info);
            sb += html;
            written = true;
        }
    }
    return written;
}

bool DisplayWriter::insertVideo(const PlacementPosition& position, String& sb, Links& links,
                                DisplayWriterInfo& info) {
    if (!info.hasVideosToPlace() || !isVideoDisplayedInBook(info.getBook())) return false;
    const VerseRange verses(info.getCurrentVerseNumber());
    bool written = false;
    for (const auto& video : *info.getVideosToPlace()) {
        if (!video || !video->hasPlacements()) continue;
        for (const auto& placement : video->getPlacements()) {
            if (!placement || !placement->getPosition() || !(*placement->getPosition() == position)) continue;
            if (!isPlacedInChapter(info.getBookCollection(), info.getBook(), info.getChapter(), *placement)) continue;
            if (!isInsertedHere(position, verses, Reference(placement->getReference()))) continue;
            // A video has no test for empty markup as pictures do: once the placement matches, the
            // paragraph is ended and the video counts as written.
            endParagraph(sb, info);
            writeVideo(sb, video, links);
            written = true;
        }
    }
    return written;
}

// ----- Resources -----

bool DisplayWriter::insertResource(const PlacementPosition& position, String& sb, Links& links,
                                   DisplayWriterInfo& info) {
    // Resource items are found by the verse they end at, so they have a place only after a verse.
    if (!(position == PlacementPosition::AFTER)) return false;
    const ChapterPtr& chapter = info.getChapter();
    if (!chapter || !chapter->hasResourceItems() || !info.hasCurrentVerseNumber()) return false;
    const VerseRange verses(info.getCurrentVerseNumber());
    bool written = false;
    for (const auto& items : chapter->getResourceItemsList()) {
        // Each list is tried even after an earlier one has written something, so several
        // collections can add a block after the same verse.
        if (items && insertResourceItems(*items, sb, links, info, verses)) written = true;
    }
    return written;
}

bool DisplayWriter::insertResourceItems(ResourceItems& items, String& sb, Links& links, DisplayWriterInfo& info,
                                        const VerseRange& verses) {
    if (!mLibrary->hasResourceCollections()) return false;
    ResourceCollections& collections = mLibrary->getResourceCollections();
    auto collection = findResourceCollection(collections, items.getResourceCollectionId());
    // A list whose collection the library does not know has no title or block mode: skipped.
    if (!collection) return false;
    // Every verse of a bridge (5-6) gets the first item that ends at it, so an item that ends
    // inside a bridge is not lost; a single verse gets at most one item per collection.
    const std::int32_t from = std::max(verses.getFromAsInt(), 0);
    // The end is raised to the start if it is smaller, so at least one verse is visited, and then
    // capped: 5-6 visits 5 and 6, while 3-500 stops at 203.
    const std::int32_t to = std::min(std::max(verses.getToAsInt(), from), from + kMaxBridgeLength);
    bool written = false;
    for (std::int32_t verse = from; verse <= to; ++verse) {
        // An item covering verses 1 to 6 is found at 6 only, so its block appears once, after its
        // last verse.
        auto item = items.getFirstItemEndingAtVerse(verse);
        if (!item) continue;
        // The section lies inside the paragraph and so has to be closed first; the block then
        // starts outside both.
        endTextSection(sb, info);
        endParagraph(sb, info);
        // The same value goes to the start and the end of the block, so that the closing markup
        // fits the opening one.
        const bool collapsible = isCollapsible(*collection, collections);
        startCollapsibleBlock(sb, getResourceItemTitle(info, *collection, *item->getReference()), collapsible,
                              u"resource-" + toSafeClassName(collection->getId()), info);
        // The item's elements are written without the chapter, so that the chapter's own
        // placed content is not placed again inside the block.
        writeElements(*item->getElements(), info.getBookCollection(), info.getBook(), nullptr, sb, links);
        endCollapsibleBlock(sb, collapsible, info);
        written = true;
    }
    return written;
}

// The result is markup, ready to be put into the page, so each branch has to escape plain text
// itself. The collection title is used alone; the other two forms depend on the item's reference.
String DisplayWriter::getResourceItemTitle(DisplayWriterInfo& info, ResourceCollection& resourceCollection,
                                           const Reference& itemReference) {
    const common::Features* features = resourceCollection.findFeatures();
    const String type = featureValue(features, kTitleDisplayFeature);
    if (type == u"collection-title") return common::HtmlUtils::escapeHtml(resourceCollection.getTitle());
    // The display string is markup (its range separator is an HTML entity); texts from the
    // publication are escaped.
    const String reference = mLibrary->getReferenceDisplayString(info.getBookCollection().get(), itemReference, false, true);
    if (type == u"custom") {
        // Escaping comes before the replacement, since the reference is markup already and would
        // be escaped twice the other way round. "Notes on %reference%" keeps its wording and gets
        // the reference with its entities intact.
        return common::HtmlUtils::escapeHtml(featureValue(features, kTitleDisplayCustomFeature))
            .replace(u"%reference%", reference.view());
    }
    // Also the fallback for a collection without features or with a title display not handled
    // above.
    return reference;
}

// ----- Audio timings -----

std::shared_ptr<Timings> DisplayWriter::getTimings(const BookPtr& book, const ChapterPtr& chapter) {
    // Null stands for no timings, whether the book, the chapter or its audio information is
    // missing, so callers need a single check.
    if (!book || !chapter) return nullptr;
    auto audioInfo = book->getAudioInfoForAudioFileAndTimings(chapter.get());
    return audioInfo ? audioInfo->getTimings() : nullptr;
}

} // namespace rizezivor

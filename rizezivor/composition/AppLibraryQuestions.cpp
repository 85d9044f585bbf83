// Questions that screens and page writers ask of the publication as a whole.
#include "rizezivor/applibrary/AppLibrary.h"

#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabContentType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/sfm/Marker.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/plans/Plans.h"
#include "rizezivor/quiz/Quiz.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String FEATURE_ALLOW_VERSE_OF_THE_DAY(u"bc-allow-verse-of-the-day");
const String FEATURE_ALLOW_SHARE_AUDIO(u"bc-allow-share-audio");
const String FEATURE_ALLOW_SHARE_VIDEO(u"bc-allow-share-video");
const String VERSE_MARKER(u"v");
/// A reference in a link's query keeps the unreserved characters and "/", which separates its
/// parts; "?", "&", "#", spaces and non-ASCII letters are encoded so that it cannot change the link.
constexpr std::u16string_view QUERY_VALUE_KEPT = u"-._~/";

/// Whether an element of the marker opens a paragraph, a poetry line or a list item.
bool isParagraphStart(const Config& config, const Element& element) {
    const SfmMarkerTypeSet types = Marker::getMarkerTypes(config.getMarkers().getFromName(element.getMarker()));
    return types.contains(SfmMarkerType::PARAGRAPH) || types.contains(SfmMarkerType::POETRY) ||
           types.contains(SfmMarkerType::LIST);
}

/// Adds a copy of the tab type marked with the content type. The configuration's own tab types
/// are never marked, so one configured type can stand for several tabs of one bar.
void addMarkedCopy(TabTypes& tabs, const TabType& tabType, const TabContentType& contentType) {
    auto copy = std::make_shared<TabType>(tabType);
    copy->setContentType(contentType);
    tabs.add(copy);
}

} // namespace

bool AppLibrary::hasPlan() const noexcept { return mPlans != nullptr && !mPlans->isEmpty(); }

bool AppLibrary::hasVerses() const { return getConfig().hasTrait(Config::TRAIT_VERSE_NUMBERS); }

std::vector<AppLibrary::BookCollectionPtr> AppLibrary::getBookCollectionsForVerseOfTheDay() const {
    std::vector<BookCollectionPtr> collections;
    for (const auto& collection : mBookCollections) {
        if (collection->getFeatures().hasFeature(FEATURE_ALLOW_VERSE_OF_THE_DAY)) collections.push_back(collection);
    }
    return collections;
}

bool AppLibrary::hasShareMedia() const {
    for (const auto& collection : mBookCollections) {
        const common::Features& features = collection->getFeatures();
        const bool allowsSharing =
            features.hasFeature(FEATURE_ALLOW_SHARE_AUDIO) || features.hasFeature(FEATURE_ALLOW_SHARE_VIDEO);
        if (allowsSharing && collection->hasNonPetalPlayerBooks()) return true;
    }
    return false;
}

String AppLibrary::getDeferredDeepLinkForReference(const Reference* reference) {
    const common::DeepLinking& deepLinking = getConfig().getDeepLinking();
    if (!deepLinking.isUsingBranch() || reference == nullptr || !reference->hasBookId()) return String(u"");
    const String referenceText = reference->getUsfmReferenceString();
    if (StringUtils::isBlank(referenceText)) return String(u"");
    auto linkDomain = deepLinking.getUriFormats().getFirstOfType(common::UriFormatType::BRANCH_LINK_DOMAIN);
    if (!linkDomain || StringUtils::isBlank(linkDomain->getUri())) return String(u"");
    return linkDomain->getUri() + u"?ref=" +
           common::PercentEncoding::encode(referenceText.replace(u'|', u'/'), QUERY_VALUE_KEPT);
}

bool AppLibrary::hasQuiz() const {
    for (const auto& collection : mBookCollections) {
        for (const auto& book : collection->getBooks()) {
            if (book->isQuizBook()) return true;
        }
    }
    return false;
}

bool AppLibrary::hasAccessToQuiz(const BookCollection& collection, Book& quizBook) {
    const Quiz& quiz = quizBook.getQuiz();
    const std::optional<QuizAccessType> accessType = quiz.getAccessType();
    // A type that names none of the known ones is a typing error or a newer kind of lock:
    // opening such a quiz would skip whatever condition was meant, so it stays closed.
    if (!accessType) return false;
    if (*accessType == QuizAccessType::AFTER) {
        auto previous = collection.getBook(quiz.getAccessAfterBookId());
        return previous != nullptr && previous->getQuiz().isPassed();
    }
    if (*accessType == QuizAccessType::CODE) return quiz.isUnlocked();
    return true;
}

bool AppLibrary::hasAnalytics() { return common::AppDefinition::hasAnalytics() || isUsingPetalPlayer(); }

std::shared_ptr<common::AudioFileInfo> AppLibrary::getAudioClipForFilename(const String& filename, Book* book) {
    std::shared_ptr<common::AudioFileInfo> clip;
    if (book != nullptr && book->hasAudioClips()) clip = book->getAudioClips().getAudioClipForFilename(filename);
    if (!clip) clip = getAudioClips().getAudioClipForFilename(filename);
    return clip;
}

String AppLibrary::getIsoCode() {
    BookCollectionPtr collection = getFirstBookCollection();
    return collection ? collection->getWritingSystem().getCode() : String();
}

Elements AppLibrary::getElementsFromChapter(Chapter& chapter, int firstVerse, int lastVerse) {
    Elements result;
    const auto& elements = chapter.getElements();
    if (!elements) return result;
    int verse = 1;
    std::shared_ptr<Element> previous;
    for (const auto& element : *elements) {
        if (element->getMarker() == VERSE_MARKER) verse = StringUtils::getFirstDigitsAsInt(element->getIndex());
        if (firstVerse <= verse && verse <= lastVerse) {
            // A range that starts a paragraph opens with that paragraph's marker element.
            if (result.isEmpty() && previous && !previous->hasContent() && isParagraphStart(getConfig(), *previous)) {
                result.add(previous);
            }
            result.add(element);
        }
        previous = element;
    }
    return result;
}

std::shared_ptr<TabTypes> AppLibrary::getTabTypesToDisplay(const BookCollectionPtr& collection,
                                                           const std::shared_ptr<Book>& book) {
    if (!book) return nullptr;
    const TabTypes& configured = getConfig().getTabTypes();
    if (configured.isEmpty()) return nullptr;
    auto tabs = std::make_shared<TabTypes>();

    auto mainTab = configured.getFromId(book->getTabTypeId());
    addMarkedCopy(*tabs, mainTab ? *mainTab : *configured.get(0), TabContentType::MAIN);

    if (collection) {
        if (auto bookTabs = collection->getBookTabs(book.get())) {
            for (const auto& tabBook : *bookTabs) {
                // A book tab whose tab type the configuration lacks has nothing to show as a tab.
                if (auto tabType = configured.getFromId(tabBook->getTabTypeId())) {
                    addMarkedCopy(*tabs, *tabType, TabContentType::OTHER);
                }
            }
        }
    }

    if (isAssistantAvailable(collection.get(), book.get())) {
        auto assistantTab = configured.getFromId(getAssistant().getTabTypeId());
        addMarkedCopy(*tabs, assistantTab ? *assistantTab : *configured.get(configured.size() - 1),
                      TabContentType::ASSISTANT);
    }

    return tabs->size() < 2 ? nullptr : tabs;
}

} // namespace rizezivor

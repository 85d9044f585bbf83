/*
 * Keeps what belongs to one book as a whole: its id and names, its file names, its kind and the
 * records attached to it. The attached records are built lazily: a getter makes the record on the
 * first call and returns a reference, while a matching has... method tests the pointer and the
 * content without creating anything. Questions about the book code go by the stored id.
 * clearForReload() empties what came from the source so that the book can be read again, and
 * isLoaded() reports which of the two states holds.
 */
#include "rizezivor/library/Book.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/Metadata.h"
#include "common/config/Changes.h"
#include "common/config/CharacterInventory.h"
#include "common/features/Features.h"
#include "common/files/FileInfoList.h"
#include "common/media/AudioClips.h"
#include "common/media/Images.h"
#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/EpubSettings.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Sections.h"
#include "rizezivor/library/SongItems.h"
#include "rizezivor/parser/codexa/versification/VersificationBook.h"
#include "rizezivor/quiz/Quiz.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

const String Book::CONTENT_MODIFIED(u"content-modified");

const std::unordered_set<String> Book::RECOGNISED_BOOK_EXTENSIONS = {
    String(u"usfm"), String(u"sfm"), String(u"sfc"),      String(u"ptx"),    String(u"ptw"),
    String(u"usx"),  String(u"docx"), String(u"html"),    String(u"htm"),    String(u"cho"),
    String(u"chordpro"), String(u"chopro"), String(u"crd"), String(u"pro"),
};

Book::Book()
    : mStylesInfo(std::make_shared<StylesInfo>()), mFontChoice(std::make_shared<FontChoice>()) {
    mStylesInfo->setUseDefaults(true);
    mFontChoice->setType(FontChoiceType::BOOK_COLLECTION_FONTS);
}

Book::~Book() = default;

// ----- Identity and names -----

void Book::setBookIdFromSfm(const String& content) {
    // An id that is already set wins over the one in the content.
    if (StringUtils::isNotBlank(mBookId) || content.isNull()) return;
    const std::u16string_view text = content.view();
    const std::size_t space = text.find(u' ');
    // The id is the text up to the first space, without commas and dots: "GEN, first book" gives
    // "GEN". With no space the whole text is used.
    std::u16string_view id = (space == std::u16string_view::npos || space == 0) ? text : text.substr(0, space);
    std::u16string cleaned;
    for (char16_t c : id) {
        if (c != u',' && c != u'.') cleaned.push_back(c);
    }
    mBookId = String(std::u16string_view(cleaned));
}

bool Book::hasName() const noexcept { return StringUtils::isNotBlank(mName); }

bool Book::hasAbbrevName() const noexcept { return StringUtils::isNotBlank(mAbbrevName); }

common::StringList& Book::getAdditionalNames() {
    if (!mAdditionalNames) mAdditionalNames = std::make_unique<common::StringList>();
    return *mAdditionalNames;
}

bool Book::hasAdditionalNames() const noexcept { return mAdditionalNames && !mAdditionalNames->empty(); }

// ----- File names and source -----

const String& Book::getFilename(bool obfuscated) const {
    if (obfuscated && !isUsingPetalPlayer() && !isHtml5Module()) return mObfFilename;
    return mFilename;
}

void Book::setFilename(const String& filename, bool obfuscated) {
    if (obfuscated) {
        mObfFilename = filename;
    } else {
        mFilename = filename;
    }
}

bool Book::isEncryptedBook() const {
    static const std::u16string_view kSuffix = u".enc";
    if (mFilename.isNull()) return false;
    const std::u16string_view name = mFilename.view();
    // The length test comes first, since the start index would wrap around for a name shorter than
    // the suffix. The comparison is case-sensitive.
    return name.size() >= kSuffix.size() && name.substr(name.size() - kSuffix.size()) == kSuffix;
}

// A stored NONE counts as not set, so getBookSourceType() then works the type out from the
// filename.
bool Book::hasExplicitBookSourceType() const {
    return mBookSourceType.has_value() && *mBookSourceType != BookSourceType::NONE;
}

BookSourceType Book::getBookSourceType() const {
    if (hasExplicitBookSourceType()) return *mBookSourceType;
    return BookSourceType::getFromFilename(mFilename);
}

bool Book::isFromUserAddedYouVersion() const { return getBookSourceType() == BookSourceType::YOUVERSION; }

// ----- Place in the book list -----

bool Book::hasGroup() const noexcept { return StringUtils::isNotBlank(mGroup); }

// Builds a string id such as "Book_Group_Old_Testament" from "Old Testament"; only spaces are
// replaced. A blank group gives an empty text.
String Book::getBookGroupStringId(const String& group) {
    if (StringUtils::isBlank(group)) return String(u"");
    std::u16string id = u"Book_Group_";
    id += group.view();
    for (char16_t& c : id) {
        if (c == u' ') c = u'_';
    }
    return String(std::u16string_view(id));
}

// ----- Kind -----

bool Book::isSingleAudioFileStoryBook() const noexcept {
    return isStoryBook() && mStoryBookAudioMode == StoryBookAudioMode::SINGLE_FILE;
}

bool Book::isBibleBook() const { return BookCodes::isBibleBook(mBookId); }

bool Book::hasTabTypeId() const noexcept { return StringUtils::isNotBlank(mTabTypeId); }

// ----- Records owned by the book -----

common::Metadata& Book::getMetadata() {
    if (!mMetadata) mMetadata = std::make_shared<common::Metadata>();
    return *mMetadata;
}

Elements& Book::getHeaders() {
    if (!mHeaders) mHeaders = std::make_shared<Elements>();
    return *mHeaders;
}

Elements& Book::getTitles() {
    if (!mTitles) mTitles = std::make_shared<Elements>();
    return *mTitles;
}

Footer& Book::getFooter() {
    if (!mFooter) return addFooter();
    return *mFooter;
}

// Replaces any footer the book already has, so a reference from an earlier getFooter() must not be
// used afterwards.
Footer& Book::addFooter() {
    mFooter = std::make_shared<Footer>();
    return *mFooter;
}

common::Features& Book::getFeatures() {
    if (!mFeatures) mFeatures = std::make_shared<common::Features>();
    return *mFeatures;
}

common::Changes& Book::getChanges() {
    if (!mChanges) mChanges = std::make_shared<common::Changes>();
    return *mChanges;
}

bool Book::hasChanges() const noexcept { return mChanges && !mChanges->isEmpty(); }

EpubSettings& Book::getEpubSettings() {
    if (!mEpubSettings) mEpubSettings = std::make_shared<EpubSettings>();
    return *mEpubSettings;
}

common::Images& Book::getImages() {
    if (!mImages) mImages = std::make_shared<common::Images>(common::AppConfig::IMAGE_ILLUSTRATION);
    return *mImages;
}

bool Book::hasImages() const noexcept { return mImages && !mImages->isEmpty(); }

Quiz& Book::getQuiz() {
    if (!mQuiz) mQuiz = std::make_shared<Quiz>();
    return *mQuiz;
}

bool Book::hasQuiz() const { return mQuiz && mQuiz->hasQuestion(); }

// The book id is passed on as it stands at the first call, so it should be set before that.
VersificationBook& Book::getVersification() {
    if (!mVersification) mVersification = std::make_shared<VersificationBook>(mBookId);
    return *mVersification;
}

void Book::setVersification(std::shared_ptr<VersificationBook> versification) {
    mVersification = std::move(versification);
}

bool Book::hasPetalId() const noexcept { return StringUtils::isNotBlank(mPetalId); }

bool Book::hasBookDetailsConfigFilename() const noexcept {
    return StringUtils::isNotBlank(mBookDetailsConfigFilename);
}

// ----- Book-code questions -----

String Book::getOsisBookCode() const { return BookCodes::getOsisBookCodeFromCodexaBookCode(mBookId); }

// The chapter count known for the book code decides when it is at least 1. For a code without one
// the loaded chapters are counted, and a book with none loaded also counts as single.
bool Book::hasSingleChapter() {
    const int chapters = BookCodes::getNumChaptersFromBookCode(mBookId);
    if (chapters == 1) return true;
    if (chapters > 1) return false;
    return getChapters().size() < 2;
}

bool Book::isInCanon(const Canon& canon) const { return canon.containsBook(mBookId); }

// ----- Loading state -----

bool Book::isLoaded() const {
    if (mIntroduction) return true;
    return mChapters && !mChapters->isEmpty();
}

// Empties the parts read from the source. Headers, titles and the chapter list are cleared in
// place, so references to them stay valid; the audio infos and sections held by the book are not
// reset here.
void Book::clearForReload() {
    if (mHeaders) mHeaders->clear();
    if (mTitles) mTitles->clear();
    if (mIntroduction) {
        mIntroduction->clear();
        // The pointer has to go as well, because isLoaded() takes any introduction as a sign of a
        // loaded book.
        mIntroduction.reset();
    }
    if (mChapters) {
        // Runs while the list still holds its chapters; after clear() there would be none left to
        // go through.
        updateChapterConfigs();
        mChapters->clear();
    }
    // The section list is dropped rather than emptied, so that it is built again from the
    // reloaded chapters on the next request.
    mSections.reset();
    mCharacterInventory.reset();
    if (mAssociatedHtmlFiles) mAssociatedHtmlFiles->clearContents();
    mChapterLookup.clear();
    // Drops the cached audio durations and page positions too, as they are kept among these
    // values.
    mRuntimeValues.clear();
    clearNonEmptyChapters();
    clearSongItems();
    if (mQuiz) mQuiz->clear();
    mDamage.clear();
}

void Book::flushCachedHtml() {
    if (mChapters) {
        for (const ChapterPtr& chapter : *mChapters) chapter->flushCachedHtml();
    }
    if (mIntroduction) mIntroduction->flushCachedHtml();
}

} // namespace rizezivor

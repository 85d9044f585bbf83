// Content derived from a book's chapters or filled into them from other files: song
// indexes, sections, the character inventory, the front matter as SFM lines, the contents
// picture and the chapters of an HTML book.

#include "rizezivor/library/Book.h"

#include "common/config/CharacterInventory.h"
#include "common/files/FileInfoList.h"
#include "common/io/FileUtilsCommon.h"
#include "common/media/Images.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/Sections.h"
#include "rizezivor/library/SongItem.h"
#include "rizezivor/library/SongItems.h"
#include "rizezivor/parser/petal/PetalBookParser.h"
#include "rizezivor/quiz/Quiz.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String kLicenceImage(u"license.png");

bool isSongHeading(const String& marker) { return marker == u"s" || marker == u"s1" || marker == u"zs"; }

bool isSectionHeading(const String& marker) { return marker == u"s" || marker == u"s1"; }

/// A song title with its line-break markers turned into single spaces.
String songTitle(const String& content) { return content.replace(u" \\zbr", u" ").replace(u"\\zbr", u" "); }

/// The content with the SFM markers inside the text removed (digits after a marker stay).
String withoutInlineMarkers(const String& content) {
    static const common::Regex markers = common::Regex::compile(u"\\\\(\\+?)([a-z]+)\\*?");
    return markers.replaceAll(content, u"");
}

void addElementsToInventory(common::CharacterInventory& inventory, Elements& elements) {
    for (const auto& element : elements) {
        if (element->getContent().isNull() || element->getContent().isEmpty()) continue;
        inventory.addCharsFromString(withoutInlineMarkers(element->getContent()));
    }
}

} // namespace

// ----- Song index file names -----

void Book::setSongIndexByNumberFilename(const String& filename) {
    mSongIndexByNumberFilename = filename.isNull() ? filename : common::FileUtilsCommon::normalizePath(filename);
}

void Book::setSongIndexByNumberFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mSongIndexByNumberObfFilename : mSongIndexByNumberFilename) = filename;
}

void Book::setSongIndexByTitleFilename(const String& filename) {
    mSongIndexByTitleFilename = filename.isNull() ? filename : common::FileUtilsCommon::normalizePath(filename);
}

void Book::setSongIndexByTitleFilename(const String& filename, bool obfuscated) {
    (obfuscated ? mSongIndexByTitleObfFilename : mSongIndexByTitleFilename) = filename;
}

// ----- Song indexes -----

std::shared_ptr<SongItems> Book::getSongItems(bool allHeadings) const {
    auto items = std::make_shared<SongItems>();
    if (!mChapters) return items;
    for (const ChapterPtr& chapter : *mChapters) {
        for (const auto& element : *chapter->getElements()) {
            if (!isSongHeading(element->getMarker())) continue;
            if (StringUtils::isNotBlank(element->getContent())) {
                auto item = std::make_shared<SongItem>();
                item->setNumber(chapter->getChapterNumber());
                item->setPublishedCharacter(chapter->getPublishedChapterCharacter());
                item->setTitle(songTitle(element->getContent()));
                items->add(item);
            }
            if (!allHeadings) break;
        }
    }
    return items;
}

std::shared_ptr<SongItems> Book::getSongItemsByNumber() {
    if (!hasSongItemsByNumber()) mSongItemsByNumber = getSongItems(false);
    return mSongItemsByNumber;
}

bool Book::hasSongItemsByNumber() const { return mSongItemsByNumber && !mSongItemsByNumber->isEmpty(); }

bool Book::hasSongItemsByTitle() const { return mSongItemsByTitle && !mSongItemsByTitle->isEmpty(); }

void Book::clearSongItems() {
    if (mSongItemsByNumber) mSongItemsByNumber->clear();
    if (mSongItemsByTitle) mSongItemsByTitle->clear();
}

// ----- Sections -----

Sections& Book::getSections() {
    if (!mSections) {
        mSections = std::make_shared<Sections>();
        for (const ChapterPtr& chapter : getChapters()) addSectionsFromChapter(*mSections, *chapter, false);
    }
    return *mSections;
}

void Book::addSectionsFromChapter(Sections& sections, Chapter& chapter, bool startAtFirstVerse) const {
    String verse;
    std::shared_ptr<Reference> reference;
    // A section ends at the last verse before the next heading; a heading with no verse
    // after it gets neither end (rather than the previous section's last verse).
    auto closeSection = [&]() {
        if (reference && reference->hasFromVerse()) reference->setToVerse(verse);
    };
    auto startSection = [&](const String& heading) {
        reference = std::make_shared<Reference>(mBookId, chapter.getChapterNumber(), String(u""));
        sections.add(heading, reference);
    };
    for (const auto& element : *chapter.getElements()) {
        const String& marker = element->getMarker();
        if (marker == u"v") {
            verse = element->getIndex();
            if (sections.isEmpty() && startAtFirstVerse) startSection(element->getContent());
            if (reference && !reference->hasFromVerse()) reference->setFromVerse(verse);
        } else if (isSectionHeading(marker)) {
            closeSection();
            startSection(element->getContent());
        }
    }
    closeSection();
}

// ----- Character inventory -----

common::CharacterInventory& Book::getCharacterInventory() {
    if (!mCharacterInventory) {
        mCharacterInventory = std::make_shared<common::CharacterInventory>();
        if (hasIntroduction() && mIntroduction) addElementsToInventory(*mCharacterInventory, *mIntroduction->getElements());
        for (const ChapterPtr& chapter : getChapters()) addElementsToInventory(*mCharacterInventory, *chapter->getElements());
        if (hasQuiz()) mQuiz->addCharsToCharacterInventory(*mCharacterInventory);
    }
    return *mCharacterInventory;
}

// ----- Front matter -----

common::StringList Book::getHeaderTitleAndIntroElementsAsSfm() {
    common::StringList lines;
    lines.push_back(String(u"\\id ") + StringUtils::nullToEmpty(mBookId));
    if (mHeaders) mHeaders->addToLinesAsSfm(lines);
    if (mTitles) mTitles->addToLinesAsSfm(lines);
    lines.push_back(String(u""));
    if (hasIntroduction() && mIntroduction) mIntroduction->getElements()->addToLinesAsSfm(lines);
    return lines;
}

// ----- Contents picture -----

String Book::getDefaultContentsImage() {
    String name;
    if (isStoryBook()) {
        for (const ChapterPtr& chapter : getChapters()) {
            if (chapter->hasImage()) {
                name = chapter->getImageFilename();
                break;
            }
        }
    } else if (isAudioOnly() && hasAudioOnlyImage()) {
        name = mAudioOnlyImageFilename;
    }
    if (StringUtils::isBlank(name) && hasImages()) {
        // The licence picture never stands for the book, not even when it is the only one.
        for (const auto& image : *mImages) {
            if (!image->getFilename().equalsIgnoreCase(kLicenceImage)) {
                name = image->getFilename();
                break;
            }
        }
    }
    return StringUtils::isBlank(name) ? String() : name;
}

// ----- HTML books -----

common::FileInfoList& Book::getAssociatedHtmlFiles() {
    if (!mAssociatedHtmlFiles) mAssociatedHtmlFiles = std::make_shared<common::FileInfoList>();
    return *mAssociatedHtmlFiles;
}

bool Book::hasAssociatedHtmlFiles() const noexcept { return mAssociatedHtmlFiles && !mAssociatedHtmlFiles->isEmpty(); }

void Book::assignContentToChapters() { assignContentToChapters(nullptr); }

void Book::assignContentToChapters(const std::shared_ptr<common::AudioSource>& audioSource) {
    // The HTML is kept as the publication wrote it: HTML books and modules bring their own
    // styles, forms and scripts, which a fragment sanitiser would strip. The page that shows
    // it is where outside content is confined.
    if (mAssociatedHtmlFiles) {
        for (const auto& file : *mAssociatedHtmlFiles) {
            if (!file->hasIndex() || !file->hasContents()) continue;
            const String& contents = file->getContents();
            if (isContentFormatHtml() && PetalBookParser::isPetalBook(contents)) {
                PetalBookParser parser(shared_from_this());
                parser.addChaptersFromPetalBook(contents, audioSource);
                mPetalBook = true;
            } else {
                getOrAddChapter(file->getIndex())->setContentHtml(contents);
            }
        }
    }
    for (const auto& [number, config] : mChapterConfigs) getOrAddChapter(number);
    sortChapters();
}

} // namespace rizezivor

/*
 * Keeps the state of one chapter: its elements or ready-made HTML, and the audio, picture,
 * annotations and resource items that go with them. Content comes in through addElement(),
 * setElements() or setContentHtml(), and the flags mEmpty and mLoaded record whether there is
 * something to show and whether content has arrived. Verse lookups work from a cache over the
 * element list, so methods here that change the list also invalidate that cache. Changes to
 * annotations are followed by annotationsChanged(). Audio info, annotations and the resource list
 * are optional and are created when first needed.
 */
#include "rizezivor/library/Chapter.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/resources/ResourceItems.h"

#include <algorithm>

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

// Both parameters are plain integers, index first, so swapped arguments would still compile. The
// element list is created here and setElements() never lets it become null, which is why other
// methods use mElements without a check.
Chapter::Chapter(std::int32_t index, std::int32_t chapterNumber)
    : mChapterNumber(chapterNumber), mIndex(index), mElements(std::make_shared<Elements>()) {}

Chapter::~Chapter() = default;

// ---- Number and label ----

String Chapter::getChapterNumberAsString() const { return String::number(mChapterNumber); }

String Chapter::getChapterNumberAsString(int digits) const {
    // Pads to the given width: chapter 7 with 3 digits gives "007".
    return StringUtils::padWithInitialZeros(mChapterNumber, digits);
}

bool Chapter::hasPublishedChapterCharacter() const noexcept { return StringUtils::isNotBlank(mChapterChar); }

String Chapter::getChapterNumberOrCharacter() const {
    // A published character replaces the number altogether; a blank one falls back to the number.
    return hasPublishedChapterCharacter() ? mChapterChar : getChapterNumberAsString();
}

bool Chapter::hasNumber() const {
    // Only the first five elements are searched, and the first "c" among them decides, even if it
    // has no index. The minimum keeps the loop inside shorter lists.
    int count = std::min(mElements->size(), 5);
    for (int i = 0; i < count; ++i) {
        const auto& element = mElements->get(i);
        if (element->getMarker() == u"c") return element->hasIndex();
    }
    return false;
}

// ---- Elements ----

std::shared_ptr<Element> Chapter::addElement(const String& marker, const String& index, const String& content) {
    // Direction marks are taken out of the index here because verse lookups compare it as exact
    // text. The overload that takes a finished element stores its index as it is.
    return addElement(std::make_shared<Element>(marker, StringUtils::removeRTLMarkers(index), content));
}

std::shared_ptr<Element> Chapter::addElement(std::shared_ptr<Element> element) {
    // Refused before anything changes, so a failed call leaves the list and flags as they were.
    if (!element) throw common::NullPointerException("a chapter takes no missing element");
    mElements->add(element);
    invalidateVerseCache();
    mLoaded = true;
    // The flag only goes from true to false here: once one element has brought text, later blank
    // ones cannot make the chapter empty again. Content of "..." leaves it true.
    if (mEmpty) {
        const String& content = element->getContent();
        // Content of full stops only (an elided verse) is still no text.
        mEmpty = content.isNull() || StringUtils::isBlank(content.replace(u".", u""));
    }
    return element;
}

const std::shared_ptr<Elements>& Chapter::getElements() {
    // The type is set on each call, so a list swapped in by setElements() carries it too. The
    // caller gets the chapter's own list, not a copy, and changes made through it do not touch
    // mEmpty or mLoaded.
    mElements->setType(String(CHAPTER_ELEMENTS));
    return mElements;
}

void Chapter::setElements(std::shared_ptr<Elements> elements) {
    // Null is turned into a new empty list to keep mElements usable without checks. The flags
    // mEmpty and mLoaded are left as they are.
    mElements = elements ? std::move(elements) : std::make_shared<Elements>();
    invalidateVerseCache();
}

StringList Chapter::getElementsAsSfm() const {
    StringList lines;
    for (int i = 0; i < mElements->size(); ++i) {
        const auto& element = mElements->get(i);
        // A sidebar's elements sit in a list of their own, so they are written between an opening
        // and a closing marker. Other elements go out in order, except those that
        // isTableRowVerse() picks out; that test needs the position, hence the loop by index.
        if (const auto* sidebar = dynamic_cast<const Sidebar*>(element.get())) {
            lines.emplace_back(u"\\esb");
            sidebar->getElements()->addToLinesAsSfm(lines);
            lines.emplace_back(u"\\esbe");
        } else if (!mElements->isTableRowVerse(i)) {
            Elements::addElementToLinesAsSfm(*element, lines);
        }
    }
    return lines;
}

void Chapter::saveElements() {
    // A new list that shares the same element objects. Clearing mElements later leaves the saved
    // list filled, but a change to an element itself shows in both.
    auto saved = std::make_shared<Elements>();
    for (const auto& element : *mElements) saved->add(element);
    mSavedElements = std::move(saved);
}

bool Chapter::hasSavedElements() const noexcept { return mSavedElements && !mSavedElements->isEmpty(); }

void Chapter::clearSavedElements() {
    if (mSavedElements) mSavedElements->clear();
}

// ---- State ----

void Chapter::clear() {
    // The list is emptied in place, so whoever holds it from getElements() sees it empty too. The
    // audio info and annotations are kept.
    mElements->clear();
    clearSavedElements();
    flushCachedHtml();
    mEmpty = true;
    mLoaded = false;
    mLinks.clear();
    mContentHtml = String();
    invalidateVerseCache();
    if (mResourceItemsList) mResourceItemsList->clear();
}

// ---- Audio ----

void Chapter::setAudioInfo(std::shared_ptr<AudioInfo> audioInfo) { mAudioInfo = std::move(audioInfo); }

void Chapter::removeAudioInfo() { mAudioInfo.reset(); }

bool Chapter::hasAudio() const { return hasAudioFilename(); }

bool Chapter::hasAudioFilename() const {
    // Background audio alone is enough. An AudioInfo with neither filename does not count as
    // audio, although it may still carry a section for hasAudioSection().
    return mAudioInfo && (mAudioInfo->hasAudioFilename() || mAudioInfo->hasBackgroundAudioFilename());
}

std::shared_ptr<common::AudioFileInfo> Chapter::getAudioFile() const {
    return mAudioInfo ? mAudioInfo->getAudioFile() : nullptr;
}

// hasAudio() also guarantees that mAudioInfo is set before it is used. Timings without an audio
// filename are not reported.
bool Chapter::hasAudioTimings() const { return hasAudio() && mAudioInfo->hasTimings(); }

bool Chapter::hasAudioSection() const { return mAudioInfo && mAudioInfo->hasAudioSection(); }

std::shared_ptr<AudioSection> Chapter::getAudioSection() const {
    return mAudioInfo ? mAudioInfo->getAudioSection() : nullptr;
}

void Chapter::setAudioSection(const std::shared_ptr<AudioSection>& section) {
    if (section) {
        // A section can arrive before any audio, so an AudioInfo is made for it and given this
        // chapter's number. Passing null takes the section out of an existing AudioInfo but
        // neither creates nor removes one.
        if (!mAudioInfo) {
            mAudioInfo = std::make_shared<AudioInfo>();
            mAudioInfo->setChapterNumber(mChapterNumber);
        }
        mAudioInfo->setAudioSection(section);
    } else if (mAudioInfo) {
        mAudioInfo->setAudioSection(nullptr);
    }
}

// ---- Links, picture and content HTML ----

bool Chapter::hasImage() const noexcept { return StringUtils::isNotBlank(mImageFilename); }

void Chapter::setImageFilename(const String& filename) {
    mImageFilename = filename;
    // A picture alone makes the chapter count as not empty. A blank filename does not set the flag
    // back, since the chapter may hold text.
    if (StringUtils::isNotBlank(filename)) mEmpty = false;
}

void Chapter::setImageMotion(std::shared_ptr<common::ImageMotion> motion) { mImageMotion = std::move(motion); }

void Chapter::setContentHtml(const String& html) {
    mContentHtml = html;
    // Unlike addElement(), this sets the flag both ways, from the HTML alone. mLoaded is only ever
    // switched on here.
    mEmpty = StringUtils::isBlank(html);
    if (!mEmpty) mLoaded = true;
}

void Chapter::setContentHtml(const StringList& lines) {
    // Starts as an empty string rather than a default one, and ends every line with a newline: "a"
    // and "b" give "a\nb\n". The other overload then sets the flags.
    String html(u"");
    for (const auto& line : lines) html.append(line).append(u'\n');
    setContentHtml(html);
}

// Tests for empty, not blank: HTML of spaces only counts as present here while mEmpty is true.
bool Chapter::hasContentHtml() const noexcept { return !mContentHtml.isNull() && !mContentHtml.isEmpty(); }

// ---- Annotations ----

const std::shared_ptr<Annotations>& Chapter::getAnnotations() {
    // Created on first use, so the result is not null. hasAnnotations() tests without creating.
    if (!mAnnotations) mAnnotations = std::make_shared<Annotations>();
    return mAnnotations;
}

void Chapter::setAnnotations(std::shared_ptr<Annotations> annotations) {
    // Every page build reads the book's annotations again: the same entries keep the cached body.
    const bool same = (!mAnnotations || mAnnotations->isEmpty()) ? (!annotations || annotations->isEmpty())
                                                                 : annotations && mAnnotations->holdsTheSameAs(*annotations);
    // The comparison has to come before this line, which replaces the old list. Null and an empty
    // list count as the same. The new object is stored even when equal, so later additions go into
    // the one the caller passed.
    mAnnotations = std::move(annotations);
    if (!same) annotationsChanged();
}

bool Chapter::hasAnnotations() const { return mAnnotations && !mAnnotations->isEmpty(); }

std::shared_ptr<Annotation> Chapter::addBookmark(const SelectedTextItem& item, const String& text,
                                                 std::optional<common::Date> date) {
    auto bookmark = getAnnotations()->addBookmark(item, text, date);
    // Has to follow the change: without it a cached body would go on showing the chapter without
    // the bookmark.
    annotationsChanged();
    return bookmark;
}

std::shared_ptr<Annotations> Chapter::addHighlighting(const SelectedTextItems& items, std::int32_t colour,
                                                      std::optional<common::Date> date) {
    auto added = getAnnotations()->addHighlighting(items, colour, date);
    annotationsChanged();
    return added;
}

std::shared_ptr<Annotations> Chapter::removeHighlighting(const SelectedTextItems& items) {
    auto removed = getAnnotations()->removeHighlighting(items);
    // Called whether or not an entry was removed.
    annotationsChanged();
    return removed;
}

std::shared_ptr<Annotation> Chapter::addNote(const std::shared_ptr<Reference>& reference, const SelectedTextItem& item,
                                             const String& text, std::optional<common::Date> date) {
    auto note = getAnnotations()->addNote(reference, item, text, date);
    annotationsChanged();
    return note;
}

// ---- Resources ----

common::ObjectList<ResourceItems>& Chapter::getResourceItemsList() {
    // clear() empties this list but keeps the object, so a reference obtained earlier still points
    // at the chapter's list.
    if (!mResourceItemsList) mResourceItemsList = std::make_unique<common::ObjectList<ResourceItems>>();
    return *mResourceItemsList;
}

// A list that holds only null or empty groups counts as having no items.
bool Chapter::hasResourceItems() const {
    if (!mResourceItemsList) return false;
    for (const auto& items : *mResourceItemsList) {
        if (items && !items->isEmpty()) return true;
    }
    return false;
}

} // namespace rizezivor

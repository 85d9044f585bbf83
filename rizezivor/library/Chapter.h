#pragma once

#include "common/dates/DateUtils.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/VerseRange.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class AudioFileInfo;
class ImageMotion;
} // namespace common

namespace rizezivor {

class Annotation;
class Annotations;
class AudioInfo;
class AudioSection;
class Markers;
class Reference;
class ResourceItems;
class SelectedTextItem;
class SelectedTextItems;

/// One chapter of a book, a book's introduction (index 0, number 0, introduction flag set)
/// or one page of a story book: its number and label, its parsed elements (or ready-made
/// HTML), audio, page link lists, annotations, picture and the cached body of its page.
///
/// Threads: the chapter takes no lock of its own. Whoever loads, clears or reads a book's
/// chapters (elements, verse lookups, cached page body, members created on first use)
/// holds the owning book's lock (`Book::getLock()`) for the whole operation.
class Chapter {
public:
    /// The type of the chapter's element list.
    static constexpr std::u16string_view CHAPTER_ELEMENTS = u"Chapter";

    /// The index (position in the book's chapter list) comes first, then the number.
    Chapter(std::int32_t index, std::int32_t chapterNumber);
    virtual ~Chapter();
    Chapter(const Chapter&) = delete;
    Chapter& operator=(const Chapter&) = delete;

    // Number and label
    std::int32_t getChapterNumber() const noexcept { return mChapterNumber; }
    common::String getChapterNumberAsString() const;
    /// The number padded with leading zeros to at least `digits` characters.
    common::String getChapterNumberAsString(int digits) const;
    const common::String& getPublishedChapterCharacter() const noexcept { return mChapterChar; }
    void setPublishedChapterCharacter(const common::String& chapterChar) { mChapterChar = chapterChar; }
    bool hasPublishedChapterCharacter() const noexcept;
    common::String getChapterNumberOrCharacter() const;
    std::int32_t getIndex() const noexcept { return mIndex; }
    /// Whether a "c" element with a non-blank index is among the first five elements.
    bool hasNumber() const;

    // Elements
    /// Removes right-to-left marks from the index, then adds as addElement(element).
    std::shared_ptr<Element> addElement(const common::String& marker, const common::String& index,
                                        const common::String& content);
    std::shared_ptr<Element> addElement(std::shared_ptr<Element> element);
    /// The element list, typed "Chapter". Changing the list through it is seen by the
    /// verse lookups (their cache checks the list before it is used).
    const std::shared_ptr<Elements>& getElements();
    void setElements(std::shared_ptr<Elements> elements);
    common::StringList getElementsAsSfm() const;
    /// Snapshot of the current element list; the element objects are shared.
    void saveElements();
    const std::shared_ptr<Elements>& getSavedElements() const noexcept { return mSavedElements; }
    bool hasSavedElements() const noexcept;
    void clearSavedElements();

    // State
    bool isEmpty() const noexcept { return mEmpty; }
    void setEmpty(bool empty) noexcept { mEmpty = empty; }
    bool isLoaded() const noexcept { return mLoaded; }
    void setLoaded(bool loaded) noexcept { mLoaded = loaded; }
    bool isIntroduction() const noexcept { return mIsIntroduction; }
    void setIntroduction(bool introduction) noexcept { mIsIntroduction = introduction; }
    /// Back to the state before the text was loaded; settings, audio and annotations stay.
    void clear();

    // Cached page body
    const common::String& getBodyHtml() const noexcept { return mCachedBodyHtml; }
    void setBodyHtml(const common::String& html) { mCachedBodyHtml = html; }
    /// A body is stored; "" counts as stored.
    bool hasBodyHtml() const noexcept { return !mCachedBodyHtml.isNull(); }
    void flushCachedHtml() noexcept { mCachedBodyHtml = common::String(); }

    // Audio
    const std::shared_ptr<AudioInfo>& getAudioInfo() const noexcept { return mAudioInfo; }
    void setAudioInfo(std::shared_ptr<AudioInfo> audioInfo);
    void removeAudioInfo();
    bool hasAudio() const;
    bool hasAudioFilename() const;
    /// The audio info's audio file, or empty without audio info.
    std::shared_ptr<common::AudioFileInfo> getAudioFile() const;
    bool hasAudioTimings() const;
    bool hasAudioSection() const;
    std::shared_ptr<AudioSection> getAudioSection() const;
    /// With a section, creates audio info (carrying this chapter's number) when missing;
    /// with none, removes the section from existing audio info only.
    void setAudioSection(const std::shared_ptr<AudioSection>& section);

    // Links, picture and content HTML
    Links& getLinks() noexcept { return mLinks; }
    const common::String& getImageFilename() const noexcept { return mImageFilename; }
    bool hasImage() const noexcept;
    void setImageFilename(const common::String& filename);
    const std::shared_ptr<common::ImageMotion>& getImageMotion() const noexcept { return mImageMotion; }
    void setImageMotion(std::shared_ptr<common::ImageMotion> motion);
    bool hasImageMotion() const noexcept { return mImageMotion != nullptr; }
    const common::String& getContentHtml() const noexcept { return mContentHtml; }
    void setContentHtml(const common::String& html);
    /// Joins the lines, each followed by "\n".
    void setContentHtml(const common::StringList& lines);
    bool hasContentHtml() const noexcept;

    // Annotations
    /// Created empty on first use.
    const std::shared_ptr<Annotations>& getAnnotations();
    /// A list that holds other entries than the chapter's counts as a change (see below).
    void setAnnotations(std::shared_ptr<Annotations> annotations);
    /// Grows with every change of the chapter's annotations (its own operations, a different
    /// list set, annotationsChanged): a page written at one count shows the annotations of
    /// that count, and is stale once the count has grown.
    std::uint64_t getAnnotationsRevision() const noexcept { return mAnnotationsRevision; }
    /// Records a change made to the list in place (through getAnnotations()); the cached page
    /// body, which shows the annotations, goes with it.
    void annotationsChanged() noexcept {
        ++mAnnotationsRevision;
        flushCachedHtml();
    }
    bool hasAnnotations() const;
    bool isAnnotationsReloadNeeded() const noexcept { return mAnnotationsReloadNeeded; }
    void setAnnotationsReloadNeeded(bool needed) noexcept { mAnnotationsReloadNeeded = needed; }
    std::shared_ptr<Annotation> addBookmark(const SelectedTextItem& item, const common::String& text,
                                            std::optional<common::Date> date);
    std::shared_ptr<Annotations> addHighlighting(const SelectedTextItems& items, std::int32_t colour,
                                                 std::optional<common::Date> date);
    std::shared_ptr<Annotations> removeHighlighting(const SelectedTextItems& items);
    std::shared_ptr<Annotation> addNote(const std::shared_ptr<Reference>& reference, const SelectedTextItem& item,
                                        const common::String& text, std::optional<common::Date> date);

    // Resources
    /// Created empty on first use.
    common::ObjectList<ResourceItems>& getResourceItemsList();
    bool hasResourceItems() const;

    // Verse and section lookups (texts returned are never null)
    common::String getFirstVerse() const;
    common::String getLastVerse() const;
    /// The verse before `verse`; "" for the first verse and for a verse the chapter lacks.
    common::String getPreviousVerse(const common::String& verse) const;
    common::String getNextVerse(const common::String& verse) const;
    /// True only for the chapter's own last verse.
    bool isLastVerse(const common::String& verse) const;
    std::int32_t getFirstVerseNumber() const;
    std::int32_t getLastVerseNumber() const;
    /// The verse texts of the chapter, in order: the cache itself, valid until the elements
    /// change (it is rebuilt, not patched, after a change).
    const common::StringList& getVerseNumbers() const;
    bool hasVerseNumbers() const;
    bool hasVerse(const common::String& verse) const;
    common::String getVerseNumberOrVerseRange(const common::String& verse) const;
    common::String getVerseAtStartOfSection(const common::String& verse, Markers& markers) const;
    common::String getVerseAtStartOfLastSection(Markers& markers) const;
    common::String getVerseAtEndOfSection(const common::String& verse, Markers& markers) const;
    void addElementsForVerseRange(Elements& target, Markers& markers, std::int32_t fromVerse,
                                  std::int32_t toVerse) const;

private:
    /// The verse texts and their parsed ranges, rebuilt when the element list changed.
    struct VerseCache {
        common::StringList numbers;
        std::vector<VerseRange> ranges;
        const Elements* list = nullptr;
        int size = -1;
        const Element* last = nullptr;
    };
    const VerseCache& verseCache() const;
    void invalidateVerseCache() noexcept;
    static bool isVerseElement(const Element& element) noexcept;

    std::int32_t mChapterNumber;
    common::String mChapterChar;
    std::int32_t mIndex;
    common::String mCachedBodyHtml;
    std::shared_ptr<AudioInfo> mAudioInfo;
    std::shared_ptr<Elements> mElements;
    std::shared_ptr<Elements> mSavedElements;
    bool mEmpty = true;
    bool mLoaded = false;
    Links mLinks;
    bool mIsIntroduction = false;
    common::String mImageFilename;
    std::shared_ptr<common::ImageMotion> mImageMotion;
    common::String mContentHtml;
    mutable std::unique_ptr<VerseCache> mVerseNumbers;
    std::shared_ptr<Annotations> mAnnotations;
    bool mAnnotationsReloadNeeded = false;
    std::uint64_t mAnnotationsRevision = 0;
    std::unique_ptr<common::ObjectList<ResourceItems>> mResourceItemsList;
};

} // namespace rizezivor

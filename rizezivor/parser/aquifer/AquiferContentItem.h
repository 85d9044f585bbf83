/*
 * Gathers one article's texts, its numeric reference id and three lists of associations. Text
 * setters go through orEmpty, so a missing value and an empty one look the same to readers. The
 * lists are appended to in call order and hold shared pointers, so an entry may outlive the item.
 * The item does no parsing or checking of its own; it keeps what it is handed.
 */
#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/aquifer/AquiferAcaiTag.h"
#include "rizezivor/parser/aquifer/AquiferPassageRef.h"
#include "rizezivor/parser/aquifer/AquiferResourceRef.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace rizezivor {

/// One article of an Aquifer content document: its descriptive texts, its HTML and its
/// associations with passages, other resources and ACAI tags. Texts are never null.
class AquiferContentItem {
public:
    // Shared ownership lets a caller keep a single association without keeping the whole item.
    template <typename T>
    using List = std::vector<std::shared_ptr<T>>;

    const common::String& getContentId() const noexcept { return mContentId; }
    void setContentId(const common::String& id) { mContentId = orEmpty(id); }
    std::int32_t getReferenceId() const noexcept { return mReferenceId; }
    // Unlike the texts, the id has no separate mark for absence: 0 is also its initial value.
    void setReferenceId(std::int32_t id) noexcept { mReferenceId = id; }
    const common::String& getVersion() const noexcept { return mVersion; }
    void setVersion(const common::String& version) { mVersion = orEmpty(version); }
    const common::String& getTitle() const noexcept { return mTitle; }
    void setTitle(const common::String& title) { mTitle = orEmpty(title); }
    const common::String& getMediaType() const noexcept { return mMediaType; }
    void setMediaType(const common::String& type) { mMediaType = orEmpty(type); }
    const common::String& getIndexReference() const noexcept { return mIndexReference; }
    void setIndexReference(const common::String& reference) { mIndexReference = orEmpty(reference); }
    const common::String& getLanguage() const noexcept { return mLanguage; }
    void setLanguage(const common::String& language) { mLanguage = orEmpty(language); }
    const common::String& getReviewLevel() const noexcept { return mReviewLevel; }
    void setReviewLevel(const common::String& level) { mReviewLevel = orEmpty(level); }
    const common::String& getContent() const noexcept { return mContent; }
    void setContent(const common::String& html) { mContent = orEmpty(html); }

    /// The media type is "Text" in any letter case.
    bool isText() const { return mMediaType.equalsIgnoreCase(u"Text"); }
    /// The content is not blank.
    bool hasContent() const;

    // Returns the live list, so a caller's changes alter the item and adding entries may
    // invalidate iterators held elsewhere. It needs a non-const item; through a const one,
    // getFirstPassageRef still works.
    List<AquiferPassageRef>& getPassageRefs() noexcept { return mPassageRefs; }
    // The pointer is stored unchecked. A null entry at the front would make getFirstPassageRef
    // return null as if the list were empty.
    void addPassageRef(std::shared_ptr<AquiferPassageRef> ref) { mPassageRefs.push_back(std::move(ref)); }
    /// The first passage association; null when there is none.
    std::shared_ptr<AquiferPassageRef> getFirstPassageRef() const { return mPassageRefs.empty() ? nullptr : mPassageRefs.front(); }
    List<AquiferResourceRef>& getResourceRefs() noexcept { return mResourceRefs; }
    void addResourceRef(std::shared_ptr<AquiferResourceRef> ref) { mResourceRefs.push_back(std::move(ref)); }
    List<AquiferAcaiTag>& getAcaiTags() noexcept { return mAcaiTags; }
    void addAcaiTag(std::shared_ptr<AquiferAcaiTag> tag) { mAcaiTags.push_back(std::move(tag)); }

private:
    // The single place that upholds the non-null rule for setters; a new text setter should go
    // through it too.
    static common::String orEmpty(const common::String& text) { return text.isNull() ? common::String(u"") : text; }

    // A text field needs the explicit "" because a default String is null, and isText and
    // hasContent read these fields even when no setter has run.
    common::String mContentId{u""};
    std::int32_t mReferenceId = 0;
    common::String mVersion{u""};
    common::String mTitle{u""};
    common::String mMediaType{u""};
    common::String mIndexReference{u""};
    common::String mLanguage{u""};
    common::String mReviewLevel{u""};
    common::String mContent{u""};
    // Entries keep the order in which they were added, which is what makes the first passage well
    // defined.
    List<AquiferPassageRef> mPassageRefs;
    List<AquiferResourceRef> mResourceRefs;
    List<AquiferAcaiTag> mAcaiTags;
};

} // namespace rizezivor

#pragma once

#include "common/dates/DateUtils.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rizezivor {

class Reference;
class SelectedTextItem;
class SelectedTextItems;

/// A list of annotations in insertion order. Lookups of the getAnnotations family return a
/// new list of matches or empty (never an empty list); removals return a new list of the
/// removed annotations (never empty pointer). Annotations compare by identity.
class Annotations : public common::ObjectList<Annotation> {
public:
    using Date = std::optional<common::Date>;

    Annotations() = default;

    std::shared_ptr<Annotation> addBookmark(const SelectedTextItem& item, const common::String& title, Date date);
    std::shared_ptr<Annotations> getBookmarks(const common::String& sectionId) const;
    std::shared_ptr<Annotations> getBookmarks() const;
    bool hasBookmark(const common::String& sectionId) const;

    std::shared_ptr<Annotation> addNote(const std::shared_ptr<Reference>& reference, const SelectedTextItem& item,
                                        const common::String& text, Date date);
    std::shared_ptr<Annotations> getNotes(const common::String& sectionId) const;
    std::shared_ptr<Annotations> getNotes() const;
    bool hasNote(const common::String& sectionId) const;

    /// One new highlight per item, appended here and to the returned list.
    std::shared_ptr<Annotations> addHighlighting(const SelectedTextItems& items, std::int32_t colour, Date date);
    std::shared_ptr<Annotation> getHighlighting(const common::String& sectionId) const;
    std::shared_ptr<Annotation> getHighlighting() const;
    std::shared_ptr<Annotations> removeHighlighting(const SelectedTextItems& items);

    std::shared_ptr<Annotation> getAnnotation(const AnnotationType& type, const common::String& sectionId) const;
    /// As above, and the date modified is absent or equals `date`.
    std::shared_ptr<Annotation> getAnnotation(const AnnotationType& type, const common::String& sectionId,
                                              Date date) const;
    std::shared_ptr<Annotation> getAnnotation(const AnnotationType& type) const;
    std::shared_ptr<Annotation> getAnnotationFromId(const common::String& id) const;

    std::shared_ptr<Annotations> getAnnotations(const common::String& sectionId) const;
    std::shared_ptr<Annotations> getAnnotations(const common::String& sectionId, const AnnotationType& type) const;
    std::shared_ptr<Annotations> getAnnotations(const AnnotationType& type) const;

    /// Removes every annotation of the type with that section id; nothing for a blank id.
    std::shared_ptr<Annotations> remove(const AnnotationType& type, const common::String& sectionId);
    /// Removes every annotation of the type dated exactly `date`; nothing for no date. The
    /// highlights of one selection share one date: this takes them all.
    std::shared_ptr<Annotations> remove(const AnnotationType& type, Date date);
    /// Removes the annotations of the type with that section id dated exactly `date`: the one
    /// entry a list page deletes, without the other verses highlighted with it. Nothing for a
    /// blank section id or no date.
    std::shared_ptr<Annotations> remove(const AnnotationType& type, const common::String& sectionId, Date date);
    using common::ObjectList<Annotation>::remove;

    /// Whether `other` holds entries of the same kinds, places, texts, colours, dates and ids,
    /// in the same order (a page written from one list shows the other alike).
    bool holdsTheSameAs(const Annotations& other) const;

private:
    template <typename Match>
    std::shared_ptr<Annotations> collect(Match match) const;
    template <typename Match>
    std::shared_ptr<Annotation> findFirst(Match match) const;
    std::shared_ptr<Annotations> removeAll(const Annotations& collected);
};

} // namespace rizezivor

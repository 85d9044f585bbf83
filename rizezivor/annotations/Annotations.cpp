/*
 * Holds bookmarks, notes and highlights together in one list and adds, finds and removes them by
 * type, section id and date. The add methods build an annotation, append it and return the same
 * object. Lookups go through two helpers that take a small test: collect gathers the matches and
 * findFirst stops at the earliest. Removals by type first collect their matches, then removeAll
 * erases those from mItems and returns them, so the list is not changed while it is being
 * searched.
 */
#include "rizezivor/annotations/Annotations.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <algorithm>

namespace rizezivor {

using common::String;

namespace {

// Ids match only as whole strings, so "3" does not find an annotation on "3-5". A null id on
// either side matches nothing; without these checks a search with a null id could pick up
// annotations that have no section.
bool annotationHasSection(const Annotation& annotation, const String& sectionId) {
    return !sectionId.isNull() && !annotation.getSectionId().isNull() && annotation.getSectionId() == sectionId;
}

// Compares by content, where the list's own lookups go by identity. The deleted flag counts too.
// References are equal when both are absent, both are the same object, or both exist with equal
// values; one present and one absent makes the entries differ.
bool sameAnnotationEntry(const Annotation& a, const Annotation& b) {
    const auto& ra = a.getReference();
    const auto& rb = b.getReference();
    return a.getId() == b.getId() && a.getType() == b.getType() && a.getSectionId() == b.getSectionId() &&
           a.getTitle() == b.getTitle() && a.getText() == b.getText() && a.getColor() == b.getColor() &&
           a.getDateModified() == b.getDateModified() && a.isDeleted() == b.isDeleted() &&
           (ra == rb || (ra && rb && *ra == *rb));
}

} // namespace

template <typename Match>
std::shared_ptr<Annotations> Annotations::collect(Match match) const {
    // Created at the first match, so no match returns a null pointer. hasBookmark and hasNote rely
    // on that, and callers must test the result before they use it.
    std::shared_ptr<Annotations> result;
    for (const auto& annotation : *this) {
        if (!match(*annotation)) continue;
        if (!result) result = std::make_shared<Annotations>();
        result->add(annotation);
    }
    return result;
}

template <typename Match>
std::shared_ptr<Annotation> Annotations::findFirst(Match match) const {
    for (const auto& annotation : *this) {
        if (match(*annotation)) return annotation;
    }
    return nullptr;
}

// Does not look for an existing bookmark on the section: calling it twice for one item makes two
// annotations.
std::shared_ptr<Annotation> Annotations::addBookmark(const SelectedTextItem& item, const String& title, Date date) {
    auto bookmark = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
    bookmark->setSectionId(item.getId());
    bookmark->setDateModified(date);
    bookmark->setTitle(title);
    bookmark->setText(item.getText());
    add(bookmark);
    return bookmark;
}

std::shared_ptr<Annotations> Annotations::getBookmarks(const String& sectionId) const {
    return getAnnotations(sectionId, AnnotationType::BOOKMARK);
}
std::shared_ptr<Annotations> Annotations::getBookmarks() const { return getAnnotations(AnnotationType::BOOKMARK); }
bool Annotations::hasBookmark(const String& sectionId) const { return getBookmarks(sectionId) != nullptr; }

// Only the section id is taken from the item. The text is the note's own, not the selected text as
// in addBookmark.
std::shared_ptr<Annotation> Annotations::addNote(const std::shared_ptr<Reference>& reference,
                                                 const SelectedTextItem& item, const String& text, Date date) {
    auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
    note->setReference(reference);
    note->setSectionId(item.getId());
    note->setDateModified(date);
    note->setText(text);
    add(note);
    return note;
}

std::shared_ptr<Annotations> Annotations::getNotes(const String& sectionId) const {
    return getAnnotations(sectionId, AnnotationType::NOTE);
}
std::shared_ptr<Annotations> Annotations::getNotes() const { return getAnnotations(AnnotationType::NOTE); }
bool Annotations::hasNote(const String& sectionId) const { return getNotes(sectionId) != nullptr; }

// Every highlight of one call gets the same date, which ties them together: three selected items
// give three annotations, and remove with the type and that date takes all three. Highlights
// already on a section are neither replaced nor merged. With no items the returned list is empty,
// not null.
std::shared_ptr<Annotations> Annotations::addHighlighting(const SelectedTextItems& items, std::int32_t colour,
                                                          Date date) {
    auto result = std::make_shared<Annotations>();
    for (const auto& item : items) {
        auto highlight = std::make_shared<Annotation>(AnnotationType::HIGHLIGHT, String::number(colour));
        highlight->setSectionId(item->getId());
        highlight->setDateModified(date);
        if (item->hasText()) highlight->setText(item->getText());
        add(highlight);
        result->add(highlight);
    }
    return result;
}

std::shared_ptr<Annotation> Annotations::getHighlighting(const String& sectionId) const {
    return getAnnotation(AnnotationType::HIGHLIGHT, sectionId);
}
std::shared_ptr<Annotation> Annotations::getHighlighting() const { return getAnnotation(AnnotationType::HIGHLIGHT); }

std::shared_ptr<Annotations> Annotations::removeHighlighting(const SelectedTextItems& items) {
    auto result = std::make_shared<Annotations>();
    for (const auto& item : items) {
        // This overload of remove returns an empty list when nothing matches or the id is blank,
        // so the result can be walked without a null check. An id that occurs twice in the items
        // adds nothing the second time.
        auto removed = remove(AnnotationType::HIGHLIGHT, item->getId());
        for (const auto& annotation : *removed) result->add(annotation);
    }
    return result;
}

std::shared_ptr<Annotation> Annotations::getAnnotation(const AnnotationType& type, const String& sectionId) const {
    return findFirst([&](const Annotation& a) { return a.isType(type) && annotationHasSection(a, sectionId); });
}

std::shared_ptr<Annotation> Annotations::getAnnotation(const AnnotationType& type, const String& sectionId,
                                                       Date date) const {
    // An undated annotation fits any date asked for, and the first fit in list order wins, so an
    // undated entry is returned even when one with the exact date stands after it. The removals by
    // date are stricter and pass over undated entries.
    return findFirst([&](const Annotation& a) {
        return a.isType(type) && annotationHasSection(a, sectionId) &&
               (!a.hasDateModified() || a.getDateModified() == date);
    });
}

std::shared_ptr<Annotation> Annotations::getAnnotation(const AnnotationType& type) const {
    return findFirst([&](const Annotation& a) { return a.isType(type); });
}

std::shared_ptr<Annotation> Annotations::getAnnotationFromId(const String& id) const {
    // Annotations without an id cannot be found here, not even by passing a null id.
    return findFirst([&](const Annotation& a) { return !a.getId().isNull() && !id.isNull() && a.getId() == id; });
}

std::shared_ptr<Annotations> Annotations::getAnnotations(const String& sectionId) const {
    return collect([&](const Annotation& a) { return annotationHasSection(a, sectionId); });
}

std::shared_ptr<Annotations> Annotations::getAnnotations(const String& sectionId, const AnnotationType& type) const {
    return collect([&](const Annotation& a) { return a.isType(type) && annotationHasSection(a, sectionId); });
}

std::shared_ptr<Annotations> Annotations::getAnnotations(const AnnotationType& type) const {
    return collect([&](const Annotation& a) { return a.isType(type); });
}

std::shared_ptr<Annotations> Annotations::remove(const AnnotationType& type, const String& sectionId) {
    // Unlike getAnnotations, the removals turn "nothing found" into an empty list, so their
    // callers need no null check.
    if (common::StringUtils::isBlank(sectionId)) return std::make_shared<Annotations>();
    auto collected = collect([&](const Annotation& a) { return a.isType(type) && annotationHasSection(a, sectionId); });
    return collected ? removeAll(*collected) : std::make_shared<Annotations>();
}

std::shared_ptr<Annotations> Annotations::remove(const AnnotationType& type, Date date) {
    // A missing date must stop here: it would compare equal to the missing date of undated
    // annotations, and every undated one of the type would be removed.
    if (!date) return std::make_shared<Annotations>();
    auto collected = collect([&](const Annotation& a) { return a.isType(type) && a.getDateModified() == date; });
    return collected ? removeAll(*collected) : std::make_shared<Annotations>();
}

std::shared_ptr<Annotations> Annotations::remove(const AnnotationType& type, const String& sectionId, Date date) {
    if (common::StringUtils::isBlank(sectionId) || !date) return std::make_shared<Annotations>();
    auto collected = collect([&](const Annotation& a) {
        return a.isType(type) && annotationHasSection(a, sectionId) && a.getDateModified() == date;
    });
    return collected ? removeAll(*collected) : std::make_shared<Annotations>();
}

bool Annotations::holdsTheSameAs(const Annotations& other) const {
    if (size() != other.size()) return false;
    // Compares position by position, so the same entries in another order do not count as the
    // same. One shared object at both positions is accepted at once, as are two null entries; a
    // null against an annotation is a difference.
    for (int i = 0; i < size(); ++i) {
        const auto& a = mItems[static_cast<std::size_t>(i)];
        const auto& b = other.mItems[static_cast<std::size_t>(i)];
        if (a == b) continue;
        if (!a || !b || !sameAnnotationEntry(*a, *b)) return false;
    }
    return true;
}

// Must be given a separate list, never this one, because it is consulted while mItems is being
// erased. Its shared pointers also keep the removed annotations alive until they are in the
// result. Entries are matched by address, so another annotation with equal content stays.
std::shared_ptr<Annotations> Annotations::removeAll(const Annotations& collected) {
    std::erase_if(mItems, [&](const Ptr& a) { return collected.contains(a.get()); });
    auto result = std::make_shared<Annotations>();
    for (const auto& a : collected) result->add(a);
    return result;
}

} // namespace rizezivor

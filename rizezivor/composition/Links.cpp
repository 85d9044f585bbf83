/*
 * Collects the notes, references, glossary ids and annotations that links in a text point to.
 * Adding a note or annotation returns its position in its own list, and the matching getter takes
 * that position back. Lists are made when first needed, so a missing list and an empty one mean
 * the same to readers. Clearing empties the lists but keeps them, after which positions start at 0
 * again and older ones no longer fit.
 */
#include "rizezivor/library/Links.h"

#include "rizezivor/annotations/Annotations.h"

#include <algorithm>

namespace rizezivor {

using common::String;

namespace {

template <typename List>
List& ensure(std::unique_ptr<List>& list) {
    if (!list) list = std::make_unique<List>();
    return *list;
}

// Never creates the list, so const getters can use it. A missing list, a negative position or one
// past the end gives null; with two entries, positions 0 and 1 are valid and 2 gives null.
template <typename List>
typename List::Ptr at(const std::unique_ptr<List>& list, int position) {
    // The null test must come first, as the size is read through the pointer.
    if (!list || position < 0 || position >= list->size()) return nullptr;
    return list->get(position);
}

// A missing note gives an empty string rather than null, so callers need no test of their own.
template <typename Note>
String textOf(const std::shared_ptr<Note>& note) {
    return note ? note->getText() : String(u"");
}

// Returns the zero-based position of the new note: the third one added gets 2.
template <typename Note>
int append(std::unique_ptr<common::ObjectList<Note>>& list, const String& caller, const String& text,
           const std::shared_ptr<Book>& book) {
    auto note = std::make_shared<Note>();
    // Only a null caller is skipped, leaving the note as it was constructed; an empty string is
    // still set.
    if (!caller.isNull()) note->setCaller(caller);
    note->setText(text);
    note->setBook(book);
    ensure(list).add(std::move(note));
    // The list may have been missing on entry, but the line above has made it by now.
    return list->size() - 1;
}

template <typename List>
bool notEmpty(const std::unique_ptr<List>& list) {
    return list && !list->isEmpty();
}

} // namespace

void Links::clear() {
    common::CommonLinks::clear();
    clearFootnotes();
    clearExtendedFootnotes();
    clearCrossRefs();
    clearExtendedCrossRefs();
    clearRizezivorRefs();
    clearGlossaryEntryIds();
    clearAnnotations();
}

int Links::addFootnote(const String& caller, const String& text, const std::shared_ptr<Book>& book) {
    return append(mFootnotes, caller, text, book);
}

int Links::addExtendedFootnote(const String& caller, const String& text, const std::shared_ptr<Book>& book) {
    return append(mExtendedFootnotes, caller, text, book);
}

int Links::addCrossReference(const String& text, const std::shared_ptr<Book>& book) {
    // Cross references carry no caller: the null string makes append() skip setting one.
    return append(mCrossRefs, String(), text, book);
}

int Links::addExtendedCrossReference(const String& text, const std::shared_ptr<Book>& book) {
    return append(mExtendedCrossRefs, String(), text, book);
}

int Links::addAnnotation(const std::shared_ptr<Annotation>& annotation) {
    getAnnotations().add(annotation);
    return mAnnotations->size() - 1;
}

// Keeps the order of first appearance: adding 7, 3 and 7 leaves 7 and 3. The search is linear.
void Links::addGlossaryEntryIdIfNotAlready(std::int32_t id) {
    auto& ids = getGlossaryEntryIds();
    if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

std::shared_ptr<Footnote> Links::getFootnote(int position) const { return at(mFootnotes, position); }
String Links::getFootnoteText(int position) const { return textOf(getFootnote(position)); }
std::shared_ptr<Footnote> Links::getExtendedFootnote(int position) const { return at(mExtendedFootnotes, position); }
String Links::getExtendedFootnoteText(int position) const { return textOf(getExtendedFootnote(position)); }
std::shared_ptr<CrossRef> Links::getCrossReference(int position) const { return at(mCrossRefs, position); }
std::shared_ptr<CrossRef> Links::getExtendedCrossReference(int position) const {
    return at(mExtendedCrossRefs, position);
}
std::shared_ptr<Reference> Links::getRizezivorReference(int position) const { return at(mRizezivorRefs, position); }

// These getters create a missing list in order to return a reference. Use the has methods to ask
// without creating anything.
Links::Footnotes& Links::getFootnotes() { return ensure(mFootnotes); }
Links::Footnotes& Links::getExtendedFootnotes() { return ensure(mExtendedFootnotes); }
Links::CrossRefs& Links::getCrossRefs() { return ensure(mCrossRefs); }
Links::CrossRefs& Links::getExtendedCrossRefs() { return ensure(mExtendedCrossRefs); }
std::vector<std::int32_t>& Links::getGlossaryEntryIds() { return ensure(mGlossaryEntryIds); }
References& Links::getRizezivorRefs() { return ensure(mRizezivorRefs); }

// Held by a shared pointer, unlike the other lists, so ensure() does not fit here.
Annotations& Links::getAnnotations() {
    if (!mAnnotations) mAnnotations = std::make_shared<Annotations>();
    return *mAnnotations;
}

bool Links::hasFootnotes() const noexcept { return notEmpty(mFootnotes); }
bool Links::hasExtendedFootnotes() const noexcept { return notEmpty(mExtendedFootnotes); }
bool Links::hasCrossRefs() const noexcept { return notEmpty(mCrossRefs); }
bool Links::hasExtendedCrossRefs() const noexcept { return notEmpty(mExtendedCrossRefs); }
// A plain vector has empty() and not isEmpty(), so notEmpty() cannot be used.
bool Links::hasGlossaryEntryIds() const noexcept { return mGlossaryEntryIds && !mGlossaryEntryIds->empty(); }

// The list object survives, so a reference from getFootnotes() stays valid. Like the clear methods
// below, it leaves a missing list missing.
void Links::clearFootnotes() {
    if (mFootnotes) mFootnotes->clear();
}
void Links::clearExtendedFootnotes() {
    if (mExtendedFootnotes) mExtendedFootnotes->clear();
}
void Links::clearCrossRefs() {
    if (mCrossRefs) mCrossRefs->clear();
}
void Links::clearExtendedCrossRefs() {
    if (mExtendedCrossRefs) mExtendedCrossRefs->clear();
}
void Links::clearRizezivorRefs() {
    if (mRizezivorRefs) mRizezivorRefs->clear();
}
void Links::clearGlossaryEntryIds() {
    if (mGlossaryEntryIds) mGlossaryEntryIds->clear();
}
void Links::clearAnnotations() {
    if (mAnnotations) mAnnotations->clear();
}

} // namespace rizezivor

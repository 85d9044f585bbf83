/*
 * Keeps an unsaved note as a JSON file and tells whether a draft fits the chapter, account and
 * publication at hand. Writing turns the fields into JSON and replaces the file; reading goes back
 * through the same keys, accepts only a draft with its required fields, and moves a file that
 * gives none out of the way. No state is held between calls, so the file is the one link between
 * the run that typed and the run that gives back.
 */
#include "annotations/NoteDraft.h"

#include "annotations/AnnotationHandover.h"
#include "common/io/FileReplacer.h"
#include "common/json/JsonArray.h"
#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/lang/Log.h"
#include "rizezivor/library/Reference.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <system_error>

namespace app {

using common::String;

namespace {

/// The most a draft file may hold: a note's text is bounded by its editor long before this.
constexpr std::uintmax_t MaxFileBytes = 64u * 1024 * 1024;

// These keys are the file format shared by toJson and fromJson. Changing one makes drafts already
// on disk unreadable or silently drops that field from them.
const String kKind(u"kind");
const String kText(u"text");
const String kReference(u"reference");
const String kVerses(u"verses");
const String kAnnotation(u"annotation");
const String kStored(u"stored");
const String kAccount(u"account");
const String kPublication(u"publication");

}  // namespace

bool NoteDraft::fitsChapter(const String& collectionId, const String& bookId, int chapter) const {
    if (!newNote) return true;
    // The place is parsed out of its string form and compared by collection, book and chapter
    // only, so a new note at any verse of the chapter fits.
    const rizezivor::Reference place(reference);
    return place.getBookCollectionId() == collectionId && place.getBookId() == bookId && place.getChapterNumber() == chapter;
}

bool NoteDraft::belongsTo(const String& accountNow) const { return AnnotationHandover::sendsTo(account, accountNow); }

bool NoteDraft::ofPublication(const String& publicationNow) const { return !publication || *publication == publicationNow; }

std::string NoteDraft::toJson() const {
    common::JsonObject object;
    object.add(kKind, common::JsonValue(String(newNote ? u"new" : u"edit")));
    object.add(kText, common::JsonValue(text));
    object.add(kReference, common::JsonValue(reference));
    auto list = std::make_shared<common::JsonArray>();
    for (const String& verse : verses) list->add(common::JsonValue(verse));
    object.add(kVerses, common::JsonValue(list));
    if (!newNote) {
        object.add(kAnnotation, common::JsonValue(annotationId));
        object.add(kStored, common::JsonValue(storedText));
    }
    // Left out when not known, so that reading gives none again. An empty account is still
    // written, because it means signed out, which belongsTo must tell from not known.
    if (account) object.add(kAccount, common::JsonValue(*account));
    if (publication) object.add(kPublication, common::JsonValue(*publication));
    return object.toJsonString().toUtf8();
}

std::optional<NoteDraft> NoteDraft::fromJson(const std::string& text) {
    common::JsonParser parser;
    auto object = parser.parse(String::fromUtf8(text));
    if (!object) return std::nullopt;
    // The type is checked before a value is taken, so a field holding something other than a
    // string counts as not there.
    const auto isText = [&object](const String& key) { return object->getValue(key).isString(); };
    const String kind = object->getValueAsString(kKind);
    if ((kind != u"new" && kind != u"edit") || !isText(kText) || !isText(kReference)) return std::nullopt;
    NoteDraft draft;
    draft.newNote = kind == u"new";
    draft.text = object->getValueAsString(kText);
    draft.reference = object->getValueAsString(kReference);
    if (auto list = object->getValueAsArray(kVerses)) {
        // Entries that are not strings are passed over: "1", 2, "3" keeps "1" and "3".
        for (const auto& verse : *list) {
            if (verse.isString()) draft.verses.push_back(verse.getString());
        }
    }
    if (isText(kAccount)) draft.account = object->getValueAsString(kAccount);
    if (isText(kPublication)) draft.publication = object->getValueAsString(kPublication);
    // An edit must name its note, but may lack the stored text, which is then empty. A new note
    // needs at least one verse to be attached to; an edit may have none.
    if (!draft.newNote) {
        if (!isText(kAnnotation) || object->getValueAsString(kAnnotation).isEmpty()) return std::nullopt;
        draft.annotationId = object->getValueAsString(kAnnotation);
        draft.storedText = isText(kStored) ? object->getValueAsString(kStored) : String(u"");
    } else if (draft.verses.empty()) {
        return std::nullopt;
    }
    return draft;
}

std::optional<NoteDraft> NoteDraft::read(const std::filesystem::path& file) {
    std::error_code error;
    // A missing file is the usual case and returns here, before the steps below that would try to
    // move it aside and log it.
    if (!std::filesystem::exists(file, error)) return std::nullopt;
    common::FileReplacer::removeLeftOvers(file.string());
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    std::optional<NoteDraft> draft;
    // The size is asked for before anything is read, so a file over 64 MiB is not loaded but moved
    // aside, like one that does not parse.
    if (!error && size <= MaxFileBytes) {
        std::ifstream in(file, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.good() || in.eof()) draft = fromJson(bytes);
    }
    if (!draft) {
        // Kept aside, never deleted: the reader's text may still be read in it.
        std::filesystem::path aside = file;
        aside += ".damaged";
        // rename clears `error` when it succeeds, so the log line tells of the move alone and not
        // of an earlier failure to get the size.
        std::filesystem::rename(file, aside, error);
        KAV_LOG_ERROR("NoteDraft: " + file.string() + " holds no note draft; moved to " + aside.string() +
                      (error ? " (failed: " + error.message() + ")" : std::string()));
    }
    return draft;
}

bool NoteDraft::write(const std::filesystem::path& file) const {
    const std::string bytes = toJson();
    std::string error;
    if (common::FileReplacer::replace(file.string(), bytes.data(), bytes.size(), error, 0600)) return true;
    KAV_LOG_ERROR("NoteDraft: the draft was not kept: " + error);
    return false;
}

void NoteDraft::remove(const std::filesystem::path& file) {
    std::error_code error;
    // A file that is not there is reported through the return value and leaves `error` clear, so
    // removing twice logs nothing.
    std::filesystem::remove(file, error);
    if (error) KAV_LOG_ERROR("NoteDraft: " + file.string() + " was not removed: " + error.message());
}

}  // namespace app

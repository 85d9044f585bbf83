#pragma once

#include "common/text/String.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

/// The text of a note being written and not saved yet, kept in a file of its own (readable by
/// the reader alone) while it is typed, so that no way out of the program loses it: an end that
/// cannot ask (SIGTERM, a session's end), a kill or a crash. The next start gives it back in the
/// note editor. Each editor keeps its draft in a place of its own (NoteDraftSlot), so that two
/// programs over one data folder keep both. Plain data, main thread only.
struct NoteDraft {
    /// True for a new note of the verses `verses` at `reference`; false for a change of the
    /// stored note `annotationId` at `reference`, whose stored text was `storedText`.
    bool newNote = true;
    common::String text{u""};
    /// The note's place in its string form ("C01|GEN.1.1").
    common::String reference{u""};
    std::vector<common::String> verses;
    common::String annotationId{u""};
    common::String storedText{u""};
    /// The account signed in when it was typed ("" signed out), whose note it is; none for a
    /// draft of an earlier version, which did not record it (not known).
    std::optional<common::String> account;
    /// The publication it was typed in (its definition's package name), whose note it is; none
    /// for a draft of an earlier version, which did not record it.
    std::optional<common::String> publication;

    /// The draft in `file`: none when there is none, and none (logged) for a file that holds no
    /// draft, which is moved aside to "<name>.damaged" rather than lost.
    static std::optional<NoteDraft> read(const std::filesystem::path& file);
    /// Writes it over `file` in one step; false (logged) when it could not (a full disk).
    bool write(const std::filesystem::path& file) const;
    /// The draft is gone (saved, discarded or left); a file that is not there is no failure.
    static void remove(const std::filesystem::path& file);

    /// Whether it is a change of a stored note, or a new note of that chapter: a new note is
    /// given back only over the chapter it was written for.
    bool fitsChapter(const common::String& collectionId, const common::String& bookId, int chapter) const;

    /// Whether it is the account's signed in now (`accountNow`, "" signed out) to save: typed
    /// under it, or signed out (which goes with the account it reaches first). Another account's,
    /// or one not known, is asked about first, as the annotations of another account are.
    bool belongsTo(const common::String& accountNow) const;
    /// Whether it is a note of the publication shown now (`publicationNow`, its package name):
    /// typed in it, or kept by an earlier version, which did not record it. Another publication's
    /// (publications switched in one data folder) waits in its file for that publication.
    bool ofPublication(const common::String& publicationNow) const;

    std::string toJson() const;
    /// None for a text that holds no draft (its kind, text or reference missing or wrong).
    static std::optional<NoteDraft> fromJson(const std::string& text);
};

}  // namespace app

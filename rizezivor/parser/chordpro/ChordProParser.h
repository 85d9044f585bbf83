#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>
#include <utility>
#include <vector>

namespace rizezivor {

/// Turns the lines of a ChordPro song file into the USFM lines of a song book: one chapter per
/// song, the title as its section heading, lyric lines as poetry (chorus lines one level deeper),
/// comments as bold or italic paragraphs, labels as minor headings and the song's metadata as
/// descriptive-title lines. Chords stay in square brackets inside the lyric line, unchanged,
/// because the page writer shows each bracketed chord above the text that follows it.
///
/// The parser holds nothing: each conversion has its own ParseState, and the class constants are
/// made once and only read, so conversions may run on several threads at once.
class ChordProParser {
public:
    /// One directive line: the normalised name and the trimmed value ("" when it has none).
    class Directive {
    public:
        Directive(const common::String& name, const common::String& value);
        const common::String& getName() const noexcept { return mName; }
        const common::String& getValue() const noexcept { return mValue; }

    private:
        common::String mName;
        common::String mValue;
    };

    /// One copyright, footer or licence entry of a song.
    class MetadataItem {
    public:
        MetadataItem(const common::String& name, const common::String& value);
        const common::String& getName() const noexcept { return mName; }
        const common::String& getValue() const noexcept { return mValue; }

    private:
        common::String mName;
        common::String mValue;
    };

    /// The state of one conversion: the output so far and the open song.
    class ParseState {
    public:
        /// Writes into the caller's list, or into a list of its own when `output` is null.
        ParseState(common::StringList* output, const common::String& defaultTitle);
        ParseState(const ParseState&) = delete;
        ParseState& operator=(const ParseState&) = delete;

        common::StringList& getOutput() noexcept { return *mOutput; }
        const common::String& getDefaultTitle() const noexcept { return mDefaultTitle; }
        int getSongNumber() const noexcept { return mSongNumber; }
        bool isSongStarted() const noexcept { return mSongStarted; }
        bool isInChorus() const noexcept { return mInChorus; }

        /// True once any song has been started.
        bool hasSong() const noexcept { return mSongNumber > 0; }
        void startSong(const common::String& title);
        void finishSong();
        void addTitle(const common::String& title);
        void setSongNumber(const common::String& value);
        void addHeading(const common::String& marker, const common::String& text);
        void addLeftAlignedBold(const common::String& text);
        void addLeftAlignedItalic(const common::String& text);
        void startChorus(const common::String& label);
        void finishChorus();
        void addBlankLine();
        void addSongLine(const common::String& line);
        void addMusicMetadata(const common::String& name, const common::String& value);
        void addBottomMetadata(const common::String& name, const common::String& value);

    private:
        void ensureSong();
        void addLine(const common::String& line);
        /// A left-aligned paragraph of one character style ("bd" or "it").
        void addComment(const common::String& style, const common::String& text);
        void insertMusicMetadataLine();
        void removeDuplicatedBottomMetadataLines();
        bool isDuplicatedBottomMetadataLine(const common::String& line) const;
        void addBottomMetadataLines();

        common::StringList mOwnOutput;
        common::StringList* mOutput;
        common::String mDefaultTitle;
        std::vector<std::pair<common::String, common::String>> mMusicMetadata;
        std::vector<MetadataItem> mBottomMetadata;
        int mSongNumber = 0;
        int mPendingSongNumber = 0;
        int mSongStartOutputIndex = 0;
        int mMusicMetadataInsertIndex = -1;
        bool mSongStarted = false;
        bool mSongHasBody = false;
        bool mLastLineBlank = false;
        bool mInChorus = false;
    };

    static const common::Regex DIRECTIVE_PATTERN;
    static const std::vector<common::String> MUSIC_METADATA_ORDER;
    static const common::String NON_BREAKING_SPACE;

    ChordProParser() = default;

    /// The USFM lines of a song book; `lines` may be null.
    common::StringList getUsfmLinesFromChordProLines(const common::StringList* lines, const common::String& bookCode,
                                                     const common::String& defaultTitle) const;
    common::StringList getUsfmLinesFromChordProLines(const common::StringList& lines, const common::String& bookCode,
                                                     const common::String& defaultTitle) const {
        return getUsfmLinesFromChordProLines(&lines, bookCode, defaultTitle);
    }
    /// True when the lines look like a ChordPro file; false for null lines.
    bool isChordProFile(const common::StringList* lines) const;
    bool isChordProFile(const common::StringList& lines) const { return isChordProFile(&lines); }

    /// The value of the first title directive with a non-blank value, else the default title.
    static common::String getTitle(const common::StringList* lines, const common::String& defaultTitle);
    /// The directive when the whole line is one, else null.
    static std::unique_ptr<Directive> getDirective(const common::String& line);
    static common::String normaliseDirectiveName(const common::String& name);
    static common::String getShortTitle(const common::String& title);
    static bool isTitleDirective(const common::String& name);
    static bool isBlankLineDirective(const common::String& name);
    static bool isMusicMetadataDirective(const common::String& name);
    static bool isBottomMetadataDirective(const common::String& name);
    static bool isInlineMetadataDirective(const common::String& name);
    static bool isUnlabelledInlineMetadataDirective(const common::String& name);
    static bool isRecognisedDirective(const common::String& name);
    static bool hasChordAnnotation(const common::String& line);
    static common::String getMetadataLabel(const common::String& name);
    static common::String getInlineMetadataText(const common::String& name, const common::String& value);
    static common::String getDirectiveHeading(const common::String& value, const common::String& fallback);
    static int getSongNumberFromDirectiveValue(const common::String& value);
    static common::String getMusicMetadataText(const common::String& name, const common::String& value);
    /// The text of a bottom-metadata line; the empty text for no item.
    static common::String getBottomMetadataText(const MetadataItem* item);
    static common::String getNonBreakingText(const common::String& text);
    /// The visible text of a USFM line: without its leading marker and without inline markers.
    static common::String getOutputLineText(const common::String& line);
    static common::String normaliseMetadataText(const common::String& text);

private:
    static void processDirective(ParseState& state, const Directive& directive);
    static void processSongLine(ParseState& state, const common::String& line);
};

} // namespace rizezivor

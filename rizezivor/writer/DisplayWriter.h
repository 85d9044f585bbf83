#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/writer/ExportType.h"
#include "rizezivor/config/CallerType.h"
#include "rizezivor/config/ChapterNumberPosition.h"
#include "rizezivor/writer/DisplayWriterCallback.h"
#include "rizezivor/writer/DisplayWriterInfo.h"
#include "rizezivor/writer/TextWriter.h"
#include "rizezivor/writer/display/PageCssCache.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace common {
class ColorDefs;
class CssRuleStyle;
class Images;
class Placement;
class PlacementPosition;
class Styles;
class Videos;
} // namespace common

namespace rizezivor {

class Annotation;
class Annotations;
class AppLibrary;
class Book;
class BookChapter;
class BookCollection;
class Chapter;
class Config;
class Element;
class Elements;
class Footnote;
class GlossaryEntry;
class Links;
class Markers;
class Note;
class PhraseTimeline;
class ProcessRefLinkInfo;
class Reference;
class ReferencePatternCache;
class ResourceCollection;
class ResourceItem;
class ResourceItems;
class SelectedTextItems;
class SfmMarkerTypeSet;
class StylesInfo;
class Timings;
class VerseRange;

/// Turns the scripture data model into HTML pages: chapter pages with their head, styles and
/// scripts, introductions, verse ranges, note, glossary and picture popups, the comparison
/// page and plain selected text, for the app and for the exports (EPUB, HTML, PARTIAL_HTML).
///
/// One writer lives as long as the loaded publication and writes one page at a time. It keeps
/// per-call state (separators, cached patterns, current links, caller index) in its fields,
/// so it is not shared across threads: a background task (search) makes its own writer.
/// The state of one pass over a list of elements is a DisplayWriterInfo passed along.
///
/// Text from books, publications and downloads is escaped at every sink: element text,
/// attribute values, ids, classes (marker names limited to letters, digits, "_" and "-"),
/// link targets (link codes, web, mail and telephone addresses only) and script data (one
/// JSON string encoder).
///
/// The sources are split by facet under rizezivor/writer/display/.
class DisplayWriter : public TextWriter {
public:
    using BookCollectionPtr = std::shared_ptr<BookCollection>;
    using BookPtr = std::shared_ptr<Book>;
    using ChapterPtr = std::shared_ptr<Chapter>;

    static const common::String COMPARE_VERSE_URL_PREFIX;

    DisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType);
    ~DisplayWriter() override;

    // ----- Writer state, features, chapter page, head and CSS, text size, export furniture -----
    // --- Writer state and features ---
    /// Takes the library and its configuration; drops the reference patterns.
    virtual void setLibrary(std::shared_ptr<AppLibrary> library);
    /// Clears the collapsible-block mark, then starts the page text.
    void startHtml() override;
    virtual void setPwa(bool pwa) { mPwa = pwa; }
    virtual bool isPwa() const { return mPwa; }
    virtual void setCallback(std::shared_ptr<DisplayWriterCallback> callback) { mCallback = std::move(callback); }
    /// Reads the app-wide switches (chapter numbers, illustrations, red letters, glossary words).
    void readGlobalFeatures();
    /// Reads the switches and reference settings of a collection and book (either may be null).
    void readBookCollectionFeatures(const BookCollectionPtr& collection, const BookPtr& book);
    void initAudioPhraseEndChars(const BookCollectionPtr& collection, const BookPtr& book);
    void updateClosingCharacters(const BookCollectionPtr& collection);
    void sortExtraMaterialMatchesByLength();
    void escapeExtraMaterialSpecialCharactersForRegEx();
    bool isShowChapterNumbers(const BookPtr& book);
    bool isShowVerseNumbers(const BookPtr& book);
    std::optional<ChapterNumberPosition> getChapterNumberPosition(const BookPtr& book);
    /// Drops the reference, verse-list and chapter-list patterns.
    void resetRizezivorReferencePatterns();
    const common::String& getRefExtraMaterial() const noexcept { return mRefExtraMaterial; }
    const common::String& getClosingSpeechChars() const noexcept { return mClosingSpeechChars; }
    const common::String& getClosingSpeechCharsAfterSpace() const noexcept { return mClosingSpeechCharsAfterSpace; }
    const common::String& getClosingParenthesisChars() const noexcept { return mClosingParenthesisChars; }
    const common::String& getPhraseEndChars() const noexcept { return mPhraseEndChars; }

    // --- Chapter page ---
    /// The whole page of a chapter (null chapter: only the page start and end).
    virtual common::String getHtmlForChapter(const BookCollectionPtr& collection, const BookPtr& book,
                                             const ChapterPtr& chapter);
    /// Language code of the page: the book's, the collection's, the writing system's, else "".
    common::String getDocumentLanguageCode(const BookCollectionPtr& collection, const BookPtr& book);
    /// The body element of a chapter page, from "<body" to "</body>".
    common::String getBodyHtmlForChapter(const BookCollectionPtr& collection, const BookPtr& book,
                                         const ChapterPtr& chapter);
    /// A whole page around a body written elsewhere.
    virtual common::String getHtmlForBody(const common::String& body, const BookCollectionPtr& collection,
                                          const BookPtr& book, const ChapterPtr& chapter);
    /// The page of a chapter whose text is a ready HTML document.
    virtual common::String prepareHtmlContent(const BookCollectionPtr& collection, const BookPtr& book,
                                              const ChapterPtr& chapter, const common::String& html);
    /// Points picture sources (png, jpg, jpeg, gif) at the app's illustration files.
    common::String replaceImagePaths(const BookCollectionPtr& collection, const BookPtr& book,
                                     const common::String& text);
    bool isRizezivorText() const noexcept { return mIsRizezivorText; }

    // --- Page head and CSS ---
    void writeHead(const BookCollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter);
    /// The full stylesheet with the colours of the current theme resolved.
    void writeCssElements(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book);
    void writeCssElements(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                          bool complete, bool resolveColors);
    void writeJavaScript(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                         const ChapterPtr& chapter);
    void writeJavaScriptDependenciesForExportToHtml(common::String& sb);
    void writeEndJavaScript(common::String& sb);
    virtual common::String getStylesheetCss(const BookCollectionPtr& collection, const BookPtr& book,
                                            const common::String& fontFolder);
    virtual common::String getStylesheetCss(const BookCollectionPtr& collection, const BookPtr& book,
                                            const common::String& fontFolder, bool resolveColors);
    virtual common::String getBookCollectionStylesheetCss(const BookCollectionPtr& collection, const BookPtr& book,
                                                          const common::String& fontFolder, bool resolveColors);
    common::String insertCssIntoHtml(const common::String& html, const BookPtr& book);
    common::String insertJsIntoHtml(const common::String& html, const BookPtr& book);
    common::String insertTopImageIntoHtml(const common::String& html, const common::String& imageHtml);
    common::String insertNavigationToolbarIntoHtml(const common::String& html, const BookPtr& book,
                                                   const ChapterPtr& chapter);
    /// Full path of an illustration, preferring the collection-and-book prefixed file.
    common::String getFullImageFilename(const common::String& filename, const BookCollectionPtr& collection,
                                        const BookPtr& book);

    // --- Text size and line height ---
    std::int32_t getCurrentFontSizeForBook(const BookCollectionPtr& collection, const BookPtr& book);
    std::int32_t getCurrentFontSizeForBookCollection(const BookCollectionPtr& collection);
    std::int32_t getCurrentLineHeightForBook(const BookCollectionPtr& collection, const BookPtr& book);
    std::int32_t getDefaultLineHeightForBook(const BookCollectionPtr& collection, const BookPtr& book);

    // --- Export page furniture ---
    void addHeadTitle(const BookPtr& book, const ChapterPtr& chapter);
    void writePWALinksForExportToHtml(common::String& sb);
    bool isIncludeJavaScriptInHead() const noexcept { return mJavaScriptInHead; }
    void setJavaScriptInHead(bool value) noexcept { mJavaScriptInHead = value; }
    /// True exactly for pages of the app.
    bool isIncludeClickTextListeners() const noexcept;
    void writeTopToolbar(common::String& sb, const BookPtr& book, const ChapterPtr& chapter);
    void writeBottomToolbar(common::String& sb, const BookPtr& book, const ChapterPtr& chapter);
    bool isTopHtmlToolbarDisplayed() const noexcept { return mTopHtmlToolbarDisplayed; }
    void setTopHtmlToolbarDisplayed(bool value) noexcept { mTopHtmlToolbarDisplayed = value; }
    bool isBottomHtmlToolbarDisplayed() const noexcept { return mBottomHtmlToolbarDisplayed; }
    void setBottomHtmlToolbarDisplayed(bool value) noexcept { mBottomHtmlToolbarDisplayed = value; }
    /// The navigation bar with the writer's four navigation targets.
    void writeNavigationBar(common::String& sb, const BookPtr& book, const ChapterPtr& chapter,
                            const common::String& cssClass);
    static void writeNavigationBar(common::String& sb, const BookPtr& book, const ChapterPtr& chapter,
                                   const common::String& cssClass, const common::String& prevBook,
                                   const common::String& prevChapter, const common::String& nextBook,
                                   const common::String& nextChapter);
    void writeAudioPlayer(common::String& sb, const common::String& audioFilename);
    /// Address of the chapter's audio file on an exported page; "" when none.
    common::String getAudioFilename(const BookPtr& book, const ChapterPtr& chapter);
    void writeFootnotesForEpub(const BookCollectionPtr& collection, const ChapterPtr& chapter, common::String& sb);
    /// One aside per note, ids idPrefix + position (the notes as Links holds them: items()).
    void writeFootnoteAsidesForEpub(const std::vector<std::shared_ptr<Footnote>>& notes,
                                    const common::String& idPrefix,
                                    const BookCollectionPtr& collection, const ChapterPtr& chapter,
                                    common::String& sb);
    void writeFooter(const BookCollectionPtr& collection, const BookPtr& book, common::String& sb);
    /// The processed footer text of a book or its collection, sanitized; "" when none.
    common::String getFooterString(const BookCollectionPtr& collection, const BookPtr& book);
    void addFooterLines(common::String& sb, const common::String& footerText);

    // ----- Verse and paragraph ends, text sections, annotation marks -----
    /// Closes the open paragraph division; nothing when none is open.
    virtual void endParagraph(common::String& sb, DisplayWriterInfo& info);
    /// Ends the current verse: its note and bookmark marks, the verse block of the
    /// verse-by-verse layout, and the material placed after the verse. Nothing outside a verse.
    virtual void endVerse(common::String& sb, Links& links, DisplayWriterInfo& info);
    /// Opens a text section whose id is the verse number, a continuation id or a timing label
    /// (escaped); in the app its classes add "seltxt" inside a verse and the highlight colour.
    virtual void startTextSection(common::String& sb, const common::String& id,
                                  const std::shared_ptr<Annotation>& annotation, DisplayWriterInfo& info);
    virtual void startTextSection(common::String& sb, const common::String& id, DisplayWriterInfo& info);
    /// Closes the open text section; nothing when none is open.
    virtual void endTextSection(common::String& sb, DisplayWriterInfo& info);
    /// Writes the note and bookmark marks of the current verse, once per verse.
    virtual void addAnnotationLinks(common::String& sb, Links& links, DisplayWriterInfo& info);
    /// One note mark per note of the current verse, named with the verse as shown; the notes are
    /// dropped once written.
    virtual void addAnnotationNotes(common::String& sb, Links& links, const common::String& shownVerse);
    /// The bookmark container of the verse (when it has a number) with one mark per bookmark,
    /// named with the verse as shown; the bookmarks are dropped once written.
    virtual void addAnnotationBookmarks(common::String& sb, Links& links, const common::String& verse,
                                        const common::String& shownVerse);
    /// The name assistive technology reads for a mark, as the attribute ` attribute="name"`: the
    /// interface string `id` with `mark` in it, escaped; nothing without such a string.
    static common::String markName(const char16_t* attribute, const common::String& id, const common::String& mark);
    /// The note icon for the current colour theme, with the page's base URL.
    virtual common::String getNoteIconFilename();
    /// The file name of the note icon drawn on a dark or a light colour theme.
    static common::String noteIconName(bool darkTheme);
    /// The bookmark icon, with the page's base URL.
    virtual common::String getBookmarkIconFilename();
    /// The label with every segment separator "=" turned into "-".
    static common::String prepareTimingLabelForHtmlExport(const common::String& label);

    // ----- Reference detection, list parsing, link targets; placed content -----
    using ReferencePtr = std::shared_ptr<Reference>;

    // --- Reference detection ---
    /// The text with every "\xt ...\xt*" (and "\+xt") span turned into reference links; with
    /// scripture links off, the markers removed.
    virtual common::String processReferences(const common::String& text, Links* links,
                                             const BookCollectionPtr& collection, const BookPtr& book);
    /// The text with the scripture references it names turned into links (recorded in the
    /// links). Unchanged when scripture links are off, links are absent or the text holds
    /// markdown links. A display text that is not blank is shown instead of each reference.
    virtual common::String processRizezivorRefLinks(const common::String& text, Links* links,
                                                    const BookCollectionPtr& collection, const BookPtr& book);
    virtual common::String processRizezivorRefLinks(const common::String& text, Links* links,
                                                    const BookCollectionPtr& collection, const BookPtr& book,
                                                    const common::String& displayText);
    /// One recognition pass with the given pattern.
    common::String processRizezivorRefLinks(const common::Regex& pattern, const common::String& text, Links* links,
                                            ProcessRefLinkInfo& info, const BookCollectionPtr& collection,
                                            const BookPtr& book, const common::String& displayText);
    /// The second pass over book names that matched no single book, longest candidates first.
    common::String processUnmatchedBookNames(Links* links, const BookCollectionPtr& collection, const BookPtr& book,
                                             const common::String& displayText, const common::String& text,
                                             ProcessRefLinkInfo& info);
    /// The references that a typed text names (search by reference); with expandPartialNames a
    /// partial book name gives one reference per book whose names contain it.
    std::vector<ReferencePtr> getReferences(const common::String& text, const BookCollectionPtr& collection,
                                            bool expandPartialNames);
    /// The reference pattern of the collection for the current separators (cached).
    const common::Regex& getRizezivorReferencePattern(const BookCollectionPtr& collection);
    /// A reference pattern whose book part is the given pattern text (already a regular expression).
    common::Regex getRizezivorReferencePatternForBook(const common::String& bookNamePattern,
                                                      const BookCollectionPtr& collection);
    /// "." or ":" as the text writes chapter and verse (the dot first), else the default.
    static common::String getChapterVerseSeparatorFromReferenceText(const common::String& text,
                                                                    const common::String& defaultSeparator);
    /// Set the separator; a real change drops the current patterns (compiled ones stay cached
    /// in the writer, so setting a separator back never compiles again).
    void setSepChapterVerse(const common::String& separator);
    void setVerseRangeSep(const common::String& separator);
    const common::String& getSepChapterVerse() const noexcept { return mSepChapterVerse; }
    const common::String& getVerseRangeSep() const noexcept { return mVerseRangeSep; }

    // --- Chapter and verse lists ---
    common::String parseVerseList(const common::String& text, Links* links, ProcessRefLinkInfo& info,
                                  const BookCollectionPtr& collection, const common::String& displayText,
                                  const common::String& bookId, const common::String& bookPrefix,
                                  const common::String& extraBefore, const common::String& extraAfter,
                                  const common::String& chapterText, std::int32_t chapterNumber,
                                  const common::String& verseList);
    common::String parseChapterList(const common::String& text, Links* links, ProcessRefLinkInfo& info,
                                    const BookCollectionPtr& collection, const common::String& displayText,
                                    const common::String& bookId, const common::String& bookPrefix,
                                    const common::String& extraBefore, const common::String& extraAfter,
                                    const common::String& chapterList);
    const common::Regex& getRizezivorReferencePatternForVerseList();
    const common::Regex& getRizezivorReferencePatternForChapterList();
    static bool containsRtlMark(const common::String& text);

    // --- Link targets ---
    /// APP: "R-" + the position under which the reference is added to the links ("" without
    /// links); EPUB: the chapter file in this document ("" for other books); HTML: the chapter
    /// file; PARTIAL_HTML: "".
    virtual common::String getReferenceLink(const BookCollectionPtr& collection, const Reference& reference,
                                            Links* links);
    /// «<span class="reflink"><a href="LINK">TEXT</a></span>», the display text shown when it
    /// is not blank; the shown text alone when the link is blank. The link is escaped for
    /// the attribute; the text is page markup (the page text was escaped before its passes).
    common::String getReferenceLinkSpan(const common::String& link, const common::String& text);
    common::String getReferenceLinkSpan(const common::String& link, const common::String& text,
                                        const common::String& displayText);
    /// Whether the reference's collection (when it names one) and book exist.
    bool isValidReference(const Reference& reference, const BookCollectionPtr& collection);
    /// "r-" resource targets and reference targets become reference links; else null.
    common::String getLinkHtmlFromMarkdownLink(const common::String& linkText, const common::String& target) override;
    common::String getEpubPathFromReference(const BookCollectionPtr& collection, const Reference& reference);
    common::String getHtmlPathFromReference(const BookCollectionPtr& collection, const Reference& reference);
    bool isReferenceInThisEpubDocument(const Reference& reference) const;
    /// The value of the first href attribute; "" when none.
    static common::String getHrefFromHtml(const common::String& html);
    /// True when the configuration's runtime value "layout-direction" is 1.
    bool isLayoutRtl() const;
    bool isLaunchIconDisplayed() const noexcept { return mLaunchIconDisplayed; }
    void setLaunchIconDisplayed(bool displayed) noexcept { mLaunchIconDisplayed = displayed; }
    /// Position of the book from 1 (canon order when the collection has a canon); 0 when absent.
    std::int32_t getBookIndex(const BookCollectionPtr& collection, const common::String& bookId);
    const std::vector<BookPtr>& getEpubBooks() const noexcept { return mEpubBooks; }
    void setEpubBooks(std::vector<BookPtr> books) { mEpubBooks = std::move(books); }

    // --- Placed pictures, videos, plan progress and resources ---
    /// Pictures of the configuration's illustrations placed in the chapter, each once.
    std::shared_ptr<common::Images> getImagesToPlaceInChapter(const BookCollectionPtr& collection,
                                                                  const BookPtr& book, const ChapterPtr& chapter);
    /// Videos of the app definition placed in the chapter, each once.
    std::shared_ptr<common::Videos> getVideosToPlaceInChapter(const BookCollectionPtr& collection,
                                                              const BookPtr& book, const ChapterPtr& chapter);
    /// Inserts at the position, for the current verse: resources, videos, pictures, plan
    /// progress (all four always run); true when any wrote something.
    virtual bool insertContent(const common::PlacementPosition& position, common::String& sb, Links& links,
                               DisplayWriterInfo& info);
    bool insertImage(const common::PlacementPosition& position, common::String& sb, Links& links, DisplayWriterInfo& info);
    bool insertVideo(const common::PlacementPosition& position, common::String& sb, Links& links, DisplayWriterInfo& info);
    bool insertPlanProgress(const common::PlacementPosition& position, common::String& sb, Links& links, DisplayWriterInfo& info);
    bool insertResource(const common::PlacementPosition& position, common::String& sb, Links& links, DisplayWriterInfo& info);
    /// For each verse of the current verse or bridge, the first item of the list that ends at
    /// it, as a resource block; true when any was written.
    bool insertResourceItems(ResourceItems& items, common::String& sb, Links& links, DisplayWriterInfo& info,
                             const VerseRange& verses);
    common::String getResourceItemTitle(DisplayWriterInfo& info, ResourceCollection& resourceCollection,
                                        const Reference& itemReference);
    /// False only for a Bible book whose feature "display-images-in-bible-text" (or
    /// "display-videos-in-bible-text") says "hidden".
    bool isImageDisplayedInBook(const BookPtr& book);
    bool isVideoDisplayedInBook(const BookPtr& book);
    /// Whether the placement's reference lies in this collection, book and chapter.
    bool isPlacedInChapter(const BookCollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter,
                           const common::Placement& placement);
    /// Whether a placement at the position belongs at the current verse (BEFORE, AFTER: the
    /// verses contain the reference's from-verse; TOP, BOTTOM: always).
    static bool isInsertedHere(const common::PlacementPosition& position, const VerseRange& verses,
                               const Reference& placementReference);
    static common::String getStyleForPlanProgressButton() { return u"plan-progress-button"; }
    /// The chapter's audio timings from the book's audio information; null when there are none.
    std::shared_ptr<Timings> getTimings(const BookPtr& book, const ChapterPtr& chapter);

    // ----- Footnotes, cross references, inline formatting, chords, illustrations -----
    // -- Notes: callers in the text, pop-up HTML, script data of exported pages --
    /// Replaces each footnote and extended footnote by its caller mark and records it in the
    /// links (or removes the notes when footnotes are hidden).
    common::String processFootnotes(const common::String& text, const BookPtr& book, Links& links);
    /// Replaces each cross reference by its caller mark and records it in the links (or
    /// removes them when cross references are hidden).
    common::String processCrossRefs(const common::String& text, const BookPtr& book, Links& links);
    common::String getFootnoteCaller(const common::String& token);
    common::String getCrossRefCaller(const common::String& token);
    /// The caller text for a source token by caller type (none counts as DEFAULT); automatic
    /// and sequence callers move the page's caller index.
    common::String getCaller(const common::String& token, std::optional<CallerType> type, const common::String& symbol,
                             const common::StringList& sequence);
    /// The next item of the sequence ("" for an empty one, the index then stays).
    common::String getCustomSequenceCaller(const common::StringList& sequence);
    /// The non-blank trimmed pieces of the text split at commas.
    static common::StringList getCustomCallerSequence(const common::String& symbol);
    void resetCallerIndex() noexcept { mCallerIndex = 0; }
    const common::Regex& getFootnoteFormatPattern();
    const common::Regex& getCrossRefFormatPattern();
    /// The pop-up HTML of a note: each note marker a span of its class, inside "footnote-p"
    /// divisions. Leaves the writer's feature fields as read for the given collection.
    common::String formatNote(const Note& note, Links& links, const BookCollectionPtr& collection,
                              const common::Regex& formatPattern, const common::String& defaultStyle,
                              DisplayWriterInfo& info);
    /// The note and glossary data of an exported HTML page (HTML export only).
    void writeJavaScriptForFootnotes(common::String& sb, const BookCollectionPtr& collection, Links& links);
    /// Every "\zbr" becomes "<br/>".
    static common::String processLineBreaks(const common::String& text);
    /// Every " // " and then every " //" becomes one blank.
    static common::String processOptionalLineBreaks(const common::String& text);

    // -- Inline character formatting and the glossary --
    common::String processGlossary(const BookCollectionPtr& collection, const common::String& content, Links* links);
    common::String processJmpLinks(const BookCollectionPtr& collection, const common::String& content, Links* links);
    common::String processRubyGloss(const common::String& content);
    common::String processInlineQuotations(const BookCollectionPtr& collection, const BookPtr& book,
                                           const common::String& content, Links* links);
    /// Markdown links, figures, character styles, no-break spaces, zero-width spaces and
    /// line breaks, in that order.
    common::String formatSpecialText(const common::String& text, Links* links, DisplayWriterInfo& info);
    common::String replaceAllSfmFormattingByHtmlSpans(const common::String& text);
    static common::String replaceSfmFormattingByHtmlSpan(const common::String& text, const common::String& marker);
    static common::String processColoredAccents(const common::String& text);
    static bool isMediaLink(const common::String& target);
    /// Adds a glossary entry when the paragraph at the index holds a keyword: the paragraph
    /// and the following elements up to the next keyword paragraph.
    void addGlossaryEntry(const BookCollectionPtr& collection, const common::String& content, const Elements& elements,
                          int index);
    /// When a glossary book is given and the collection's glossary is still empty, fills it
    /// by writing the book's pages once (the HTML is dropped); otherwise nothing happens.
    void parseGlossary(const BookCollectionPtr& collection, const BookPtr& glossaryBook);

    // -- Guitar chords as ruby --
    static bool isGuitarChordBook(const BookPtr& book);
    bool isGuitarChordLine(const DisplayWriterInfo& info) const;
    common::String processGuitarChordsAsRuby(const common::String& text);
    /// Start of the first chord token at or after `from`; -1 when none.
    static int getNextChordStart(const common::String& text, int from);
    /// End (exclusive) of the chord's base text that begins at `start`.
    static int getChordBaseTextEnd(const common::String& text, int start);
    static common::String getGuitarChordRubyHtml(const common::String& base, const common::String& chord);

    // -- Illustrations in text --
    /// Every figure replaced by its picture HTML, or removed when it cannot be shown.
    common::String processIllustrations(const common::String& content, Links* links, DisplayWriterInfo& info);
    /// The HTML of one figure; "" when no known illustration file matches.
    common::String getHtmlForIllustrationInText(Links* links, const common::String& textBefore,
                                                const common::String& filename, const common::String& caption,
                                                const common::String& ref, DisplayWriterInfo& info);
    /// The full path of the known illustration file of that name (any extension), or null.
    common::String getIllustrationFilenameIgnoringExt(const common::String& name);
    common::String getIllustrationFilenameIgnoringExt(const common::String& name, const BookCollectionPtr& collection,
                                                      const BookPtr& book);
    const std::optional<common::StringList>& getIllustrationFilenames() const noexcept { return mIllustrationFilenames; }
    void setIllustrationFilenames(std::optional<common::StringList> filenames) {
        mIllustrationFilenames = std::move(filenames);
    }
    void updateAvailableIllustrations(const BookCollectionPtr& collection, const BookPtr& book);

    // ----- Phrase highlighting, comparison page, selected text, tables -----
    // --- Phrase-level audio highlighting ---
    /// The element's HTML cut into text sections, one per phrase or word timing of the verse
    /// (verse key = page number + verse number); tags and character entities are never cut.
    virtual common::String processContentForPhraseLevelAudioHighlighting(
        const common::String& content, const common::String& verse,
        const std::shared_ptr<Annotation>& annotation, DisplayWriterInfo& info);
    bool isPhraseEndChar(char16_t ch, const common::String& extraPhraseEndChars) const;
    bool isClosingSpeechChar(char16_t ch) const;
    bool isClosingSpeechCharAfterSpace(char16_t ch) const;
    bool isClosingParenthesisChar(char16_t ch) const;
    /// True when the whole text is one opening, closing or empty tag.
    bool isValidXmlTag(const common::String& text);
    /// The timing table script of an exported page; sets mStartTime and mStopTime.
    virtual void writeJavaScriptForAudioHighlighting(common::String& sb, const BookPtr& book,
                                                     const ChapterPtr& chapter);
    /// The script that keeps an exported page's player inside the page's stretch of audio.
    virtual void writeJavaScriptForAudioStart(common::String& sb, const BookPtr& book);
    /// Milliseconds as seconds with at most two decimals ("1.5", "12.34", "3"), any locale.
    common::String formatSeconds(std::int64_t milliseconds) const;

    // --- Version comparison page ---
    /// The page for the library's current collection as source.
    common::String getHtmlForCompareVersions(const common::String& bookId, std::int32_t chapter,
                                             const common::StringList& selected);
    common::String getHtmlForCompareVersions(const common::String& collectionId, const common::String& bookId,
                                             std::int32_t chapter, const common::StringList& selected);
    /// How many collections the page for that selection gives a section (the source's own among
    /// them): one or none leaves nothing to compare.
    std::size_t countComparisonVersions(const common::String& collectionId, const common::String& bookId,
                                        std::int32_t chapter, const common::StringList& selected);
    /// Whether the target collection has a section on the page: a readable chapter for one of the
    /// verses, carried into its versification.
    bool hasComparisonPassage(const BookCollectionPtr& source, const BookCollectionPtr& target,
                              const common::String& bookId, std::int32_t chapter,
                              const SelectedTextItems& selection) const;
    /// Appends the target collection's section, or nothing when it has none of the verses.
    void addComparisonPassage(common::String& sb, const BookCollectionPtr& source, const BookCollectionPtr& target,
                              const common::String& bookId, std::int32_t chapter,
                              const SelectedTextItems& selection, const common::String& languageCode);
    /// The reference carried from the source's versification into the target's.
    Reference getComparisonReference(const BookCollectionPtr& source, const BookCollectionPtr& target,
                                           const Reference& reference) const;
    common::String getComparisonCollectionName(const BookCollectionPtr& collection, const BookPtr& book,
                                               const common::String& languageCode) const;
    common::String getComparisonVerseUrl(const BookCollectionPtr& collection, const BookPtr& book,
                                         const Reference& reference) const;
    /// UTF-8 form encoding with blanks written "%20".
    static common::String encodeComparisonUrlPart(const common::String& text);

    // --- Selected text, notification text and quote balancing ---
    common::String getSelectedTextAndReference(const BookCollectionPtr& collection, const BookPtr& book,
                                               const ChapterPtr& chapter, const SelectedTextItems* selection);
    /// Plain text of the selected verses, paragraph breaks as "\n" ("" for no selection).
    common::String getSelectedText(const BookCollectionPtr& collection, const BookPtr& book,
                                   const ChapterPtr& chapter, const SelectedTextItems* selection);
    virtual bool isElementIncluded(const Element& element, const SfmMarkerTypeSet& markerTypes) const;
    /// The chapter's reference with the selected verses as verse part ("1-3, 5, 7-8").
    Reference getSelectedTextReference(const BookCollectionPtr& collection, const BookPtr& book,
                                       const ChapterPtr& chapter, const SelectedTextItems& selection) const;
    common::String getNotificationVerseText(const BookCollectionPtr& collection, const Reference& reference);
    virtual bool isElementIncludedInNotification(const SfmMarkerTypeSet& markerTypes) const;
    /// Quotation marks balanced for the book's text direction.
    common::String balanceQuotesInText(const common::String& text, const BookCollectionPtr& collection,
                                       const BookPtr& book) const;
    /// At most one mark of the pair added or removed.
    static common::String balanceQuotesInText(const common::String& text, char16_t opening, char16_t closing);
    /// Decimal ASCII digits converted to the book's numeral system.
    static common::String formatNumber(const BookCollectionPtr& collection, const BookPtr& book,
                                       std::int32_t number);
    static common::String formatSongTitle(const common::String& title);
    void loadBook(const BookCollectionPtr& collection, const BookPtr& book);
    void loadChapter(const BookCollectionPtr& collection, const BookPtr& book, const ChapterPtr& chapter);
    void setBackgroundColor(const common::String& color) { mBackgroundColor = color; }
    bool isCacheBusting() const noexcept { return mCacheBusting; }
    void setCacheBusting(bool cacheBusting) noexcept { mCacheBusting = cacheBusting; }

    /// One word of a heading: positions of its first and last character (both inclusive).
    class HeadingWordInfo {
    public:
        HeadingWordInfo(std::int32_t startIndex, std::int32_t endIndex) noexcept
            : mStartIndex(startIndex), mEndIndex(endIndex) {}
        std::int32_t getStartIndex() const noexcept { return mStartIndex; }
        std::int32_t getEndIndex() const noexcept { return mEndIndex; }

    private:
        std::int32_t mStartIndex;
        std::int32_t mEndIndex;
    };

    // --- Tables and the style-marker map ---
    /// The fixed style names of numbered paragraph markers ("q1" is written as "q").
    class StyleMarkerMap {
    public:
        explicit StyleMarkerMap(std::vector<std::pair<common::String, common::String>> entries)
            : mEntries(std::move(entries)) {}
        /// The style of the marker; null when the map has no entry for it.
        const common::String* find(const common::String& marker) const;
        std::size_t size() const noexcept { return mEntries.size(); }

    private:
        std::vector<std::pair<common::String, common::String>> mEntries;
    };
    static const StyleMarkerMap STYLE_MARKER_MAP;
    static StyleMarkerMap createStyleMarkerMap();
    /// The map's style for the marker, else the marker itself.
    static common::String getStyleFromMarker(const common::String& marker);
    Markers& getMarkers() const;
    /// The marker of the element at the position; "" when absent or out of range.
    static common::String getMarker(const Elements* elements, std::int32_t position);
    static bool isGlossaryBook(const BookPtr& book);
    /// The number of entries equal to the text.
    static std::int32_t countSubHeadingPrefixes(const common::StringList& list, const common::String& text);
    /// Writes the row element at the position (the state's content) as a table row, opening
    /// and closing the table as needed; the state's content is cleared.
    virtual void processTableRow(const Elements& elements, common::String& sb, Links& links, std::int32_t position,
                                 DisplayWriterInfo& info);
    /// Every "\v N" of a cell written as verse-number markup.
    common::String processTableCellContentForVerseNumbers(const common::String& text, DisplayWriterInfo& info);

    // ----- Page style blocks and page scripts -----
    /// Class names shared by the page text, its styles and its scripts.
    static const common::String CLASSNAME_TEXT_SECTION;       // "txs"
    static const common::String CLASSNAME_SELECTABLE_TEXT;    // "seltxt"
    static const common::String CLASSNAME_SELECTED_TEXT;      // "selected"
    // CLASSNAME_COLLAPSIBLE_BUTTON ("collapsible-button") is declared with the block writer.
    /// The HLS player script shipped with the app's page assets, relative to the base URL.
    static const common::String HLS_SCRIPT_FILENAME; // "js/hls.min.js"

    /// The page's inline style element: the full page CSS for the collection and book.
    void writeStyles(const BookCollectionPtr& collection, const BookPtr& book);
    void addVideoStylesToCss(common::String& sb);
    void addCollapsibleStylesToCss(common::String& sb);
    /// One set of rules per resource collection; the title font falls back to the body font
    /// of the given styles.
    void addResourceCollectionStylesToCss(common::String& sb, common::Styles* styles);
    /// One rule per extra column of the verse-by-verse layout, made from a copy of the
    /// configuration's "div.verse-by-verse-N" style: the shared styles stay as they are.
    void addVerseByVerseStylesToCss(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                    common::ColorDefs* colorDefs, const common::String& colorTheme,
                                    const common::CssRuleStyle& ruleStyle);
    /// The toolbar, button, selection, tooltip and selector rules of an exported page, then
    /// the menu rules.
    void addStylesForHtmlExport(common::String& sb, const BookCollectionPtr& collection);
    void addCssForHtmlBookAndChapterMenus(common::String& sb);
    const common::String& getStylesheetFilename() const noexcept { return mStylesheetFilename; }
    void setStylesheetFilename(const common::String& filename) { mStylesheetFilename = filename; }
    /// Every stylesheet of an HTML-content book is carried into its pages.
    virtual bool isCssFileIncluded(const common::String& filename);

    /// The app page's head scripts: fade, then the video functions when the app has videos.
    virtual void writeJavaScriptForApp(common::String& sb);
    void writeJavaScriptFadeFunction(common::String& sb);
    void writeJavaScriptVideoFunctions(common::String& sb);
    /// The tap, selection, highlight and bookmark functions of a chapter page.
    void writeJavaScriptToAddClickTextListeners(common::String& sb);
    /// Hook: the function onClickText(e) that turns a tap into a link code.
    virtual void addFunctionOnClickText(common::String& sb);
    /// Hook: the context-menu and selection-change listeners.
    virtual void addJsToDisableLongPressContextMenu(common::String& sb);
    virtual common::String getJsInterfaceName() const { return u"JsInterface"; }
    /// Nothing unless the page has collapsible blocks.
    void writeJavaScriptCollapsible(common::String& sb);
    /// Nothing unless the library has a reading plan.
    void writeJavaScriptForPlanButtons(common::String& sb);
    /// The chapter list variables of an exported page (chapters, hasIntro, baseRef).
    void writeJavaScriptForChapters(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                                    std::int32_t bookIndex, const common::String& collectionAbbrev);
    static void appendChapterRange(common::String& sb, std::int32_t startChapter, std::int32_t endChapter);

    const common::String& getNavPrevBook() const noexcept { return mNavPrevBook; }
    void setNavPrevBook(const common::String& value) { mNavPrevBook = value; }
    const common::String& getNavPrevChapter() const noexcept { return mNavPrevChapter; }
    void setNavPrevChapter(const common::String& value) { mNavPrevChapter = value; }
    const common::String& getNavNextChapter() const noexcept { return mNavNextChapter; }
    void setNavNextChapter(const common::String& value) { mNavNextChapter = value; }
    const common::String& getNavNextBook() const noexcept { return mNavNextBook; }
    void setNavNextBook(const common::String& value) { mNavNextBook = value; }
    const common::String& getAudioPath() const noexcept { return mAudioPath; }
    void setAudioPath(const common::String& value) { mAudioPath = value; }

    // ----- Introduction, verse-range, resource, popup and about pages; verse numbers; content pass -----
    /// The whole page of the book's introduction; the collection and book become current.
    common::String getHtmlForIntroduction(const BookCollectionPtr& bookCollection, const BookPtr& book);
    common::String getBodyHtmlForIntroduction(const BookCollectionPtr& bookCollection, const BookPtr& book);
    /// The popup page of a verse range (at most three chapters); the links are emptied first.
    common::String getHtmlForVerseRange(const BookCollectionPtr& bookCollection, const Reference& reference,
                                        Links& links);
    common::String getBodyHtmlForVerseRange(const BookCollectionPtr& bookCollection, const Reference& reference,
                                            Links& links);
    /// The page of one resource item (study note, article), its head at 90% text size.
    common::String getHtmlForResource(ResourceItem& item, Links& links);
    /// The head for the library's first collection, or for a collection alone.
    void writeHead();
    void writeHead(const BookCollectionPtr& bookCollection);
    /// "browser", "verse-by-verse", "story" or "single".
    common::String getBodyStyle(const BookPtr& book) const;
    /// « lang="xx"» with its leading blank, or "" when the language code is blank.
    common::String getLangAttribute(const BookCollectionPtr& bookCollection, const BookPtr& book);
    void writeBookTitles(const BookCollectionPtr& bookCollection, const BookPtr& book, common::String& sb, Links& links,
                         DisplayWriterInfo& info);
    void writeChapter(const BookCollectionPtr& bookCollection, const BookPtr& book, const ChapterPtr& chapter,
                      common::String& sb);
    void writeIntroduction(const BookCollectionPtr& bookCollection, const BookPtr& book, common::String& sb);
    /// Adds the elements of the verses from..to of the chapter (both below 1: all of it).
    void addElementsFromChapter(const ChapterPtr& chapter, Elements& elements, std::int32_t fromVerse,
                                std::int32_t toVerse);
    /// Drops headings and elements without content from the end of the list.
    void removeTrailingSubHeadings(Elements& elements);
    static std::int32_t getMaxNumberOfChaptersToDisplay() noexcept { return 3; }
    /// Restarts the note caller sequence and empties the links when given.
    void clearLinks(Links* links);
    std::shared_ptr<Links> createLinks();
    common::String getLaunchIconFilename() const;
    common::String getCloseIconFilename() const;
    common::String getLaunchIconFloatPositionStyle() const;
    common::String getCloseIconPositionStyle() const;

    // Popup pages of notes, glossary entries and pictures; the about page.
    common::String getHtmlForFootnote(const BookCollectionPtr& bookCollection, const Note& footnote, Links& links);
    common::String getHtmlForCrossRef(const BookCollectionPtr& bookCollection, const Note& crossRef, Links& links);
    common::String getHtmlForFootnoteOrCrossRef(const BookCollectionPtr& bookCollection, const Note& note,
                                                const common::String& formattedText, const common::String& bodyClass,
                                                Links* links, DisplayWriterInfo& info);
    common::String formatFootnote(const Note& footnote, Links* links, const BookCollectionPtr& bookCollection,
                                  DisplayWriterInfo& info);
    common::String formatCrossRef(const Note& crossRef, Links* links, const BookCollectionPtr& bookCollection,
                                  DisplayWriterInfo& info);
    /// The HTML block of one footnote without a page around it (EPUB note asides).
    common::String getFootnoteHtmlBlock(const BookCollectionPtr& bookCollection, const Note& footnote, Links* links,
                                        DisplayWriterInfo& info);
    common::String getFootnoteOrCrossRefHtmlBlock(const BookCollectionPtr& bookCollection, const Note& note,
                                                  Links* links, const common::String& formattedText,
                                                  DisplayWriterInfo& info);
    common::String getHtmlForGlossaryEntry(const BookCollectionPtr& bookCollection, const GlossaryEntry& entry,
                                           Links& links);
    /// The page of the links' picture at the index (an empty source when there is none).
    common::String getHtmlForImage(std::int32_t index, Links& links);
    common::String getHtmlForAboutBox(const common::String& text);
    common::String getHtmlForAboutBox(const common::String& text, Links* links);
    /// Keeps the links as the current page links, then converts the markdown links of the text.
    common::String processMarkdownLinks(const common::String& text, const common::String& idPrefix, Links* links);
    /// Replaces picture file names by the full path of the matching illustration; names
    /// without one are removed. Link targets (href="...") stay.
    common::String processImagesInAboutOrFooterText(const common::String& text);
    /// Three or more of one of "-", "*", "_" (white space around allowed).
    static bool isHorizontalLine(const common::String& line);

    // Verse numbers and the verse-by-verse layout.
    /// Appends the verse number (a link "V-" + label on app pages) and a narrow space. The
    /// label is book text as read (not escaped); it is escaped here for the link and the span.
    void writeVerseNumber(const common::String& label, common::String& sb, DisplayWriterInfo& info);
    common::String verseNumberSpan(const common::String& cssClass, const common::String& text);
    common::String getNarrowSpace();
    /// Whether the verse at the index has text of its own or in the elements up to the next verse.
    bool verseHasContent(const Elements& elements, const common::String& content, std::int32_t index);
    /// Rebuilds the matching chapters of the other collections of the verse-by-verse layout.
    void updateMatchingBooksAndChapters(const BookPtr& book, const ChapterPtr& chapter);
    void writeVerseByVerseContentForVerse(common::String& sb, Links& links, DisplayWriterInfo& info);
    void writeMatchingVerse(std::int32_t position, BookChapter& target, common::String& sb, Links& links,
                            DisplayWriterInfo& info);
    /// The verse of the main text in the target's versification; none without versifications.
    std::optional<Reference> getMatchingReference(const BookPtr& book, const ChapterPtr& chapter,
                                                  const BookChapter& target, const common::String& verse);

    /// The one inline pipeline of element text: escapes the book text, then notes, references,
    /// glossary words, jump links, ruby, inline quotations, special text and chords.
    common::String processContentForLinksAndFormatting(const BookCollectionPtr& bookCollection, const BookPtr& book,
                                                       const common::String& text, Links& links,
                                                       DisplayWriterInfo& info);

    // ----- Element writer loop, blocks, headings, sidebars, paragraphs and verses -----
    // (HeadingWordInfo is declared with the phrases block above.)
    /// The class by which the page script finds the buttons of collapsible boxes.
    static const common::String CLASSNAME_COLLAPSIBLE_BUTTON;

    // --- Element loop and block elements ---
    /// Appends the body markup of the elements. Lists, blocks and boxes still open at the
    /// end are closed, so every call leaves balanced markup.
    void writeElements(const Elements& elements, const BookCollectionPtr& collection, const BookPtr& book,
                       const ChapterPtr& chapter, common::String& sb, Links& links);
    /// The kinds of a marker from the configuration's marker table; an unknown "p_" marker is a paragraph.
    SfmMarkerTypeSet getMarkerTypes(const common::String& marker) const;
    void prepareTimingsForWritingElements(const Elements& elements, DisplayWriterInfo& info);
    /// Whether the running text of the state gets scripture-reference links (introductions,
    /// glossaries and texts without a chapter, when the collection asks for it).
    static bool isParseForRizezivorReferences(const DisplayWriterInfo& info);
    void processBlock(common::String& sb, const common::String& marker, DisplayWriterInfo& info);
    void processListItemElement(common::String& sb, const common::String& marker, DisplayWriterInfo& info);
    void closeListItemElement(const Elements& elements, common::String& sb, std::int32_t index, DisplayWriterInfo& info);
    void processListItemSettingsElement(const common::String& marker, DisplayWriterInfo& info);
    void processBlankLineElement(common::String& sb, const common::String& marker, DisplayWriterInfo& info);
    void processHorizontalLineElement(common::String& sb, DisplayWriterInfo& info);
    void processVideoElement(common::String& sb, Links& links, DisplayWriterInfo& info);
    /// Closes every open list, collapsible box and styled block of the state.
    void closeOpenListsAndBlock(common::String& sb, DisplayWriterInfo& info);
    /// The text fit to be a class name or id part: only letters, digits, "_" and "-" are kept.
    static common::String toSafeClassName(const common::String& text);

    // --- Headings, chapter numbers, sidebars and collapsible boxes ---
    void processHeadingElement(common::String& sb, Links& links, const common::String& marker,
                               const SfmMarkerTypeSet& kinds, DisplayWriterInfo& info);
    /// Joins the last short words of a heading (at most 14 visible characters) by non-breaking spaces.
    common::String keepSmallWordsWithHeadingEnd(const common::String& text) const;
    static std::vector<HeadingWordInfo> getHeadingWords(const common::String& text);
    /// Visible characters from `from` to `to` (exclusive): tags count nothing, an entity counts one.
    static std::int32_t getVisibleHeadingTextLength(const common::String& text, std::int32_t from, std::int32_t to);
    static bool isInsideHtmlTag(const common::String& text, std::int32_t index);
    static bool isHeadingWordChar(char32_t c);
    void processChapterNumberElement(const BookCollectionPtr& collection, const BookPtr& book,
                                     const ChapterPtr& chapter, common::String& sb, const Element& element,
                                     DisplayWriterInfo& info);
    void processChapterLabelElement(common::String& sb, Links& links, DisplayWriterInfo& info);
    /// Writes the (already escaped) text as a division of the style when the book shows chapter numbers.
    void writeChapterNumber(common::String& sb, const BookPtr& book, const common::String& text,
                            const common::String& style, DisplayWriterInfo& info);
    void writeDropCapChapterNumber(common::String& sb, DisplayWriterInfo& info);
    void processSidebarElement(common::String& sb, Links& links, const std::shared_ptr<Element>& element,
                               DisplayWriterInfo& info);
    /// Opens a box of the type (nothing when one is open); the title is markup.
    void startCollapsibleBlock(common::String& sb, const common::String& title, bool collapsible,
                               const common::String& type, DisplayWriterInfo& info);
    /// Closes the open box with the number of divisions it was opened with.
    void endCollapsibleBlock(common::String& sb, bool collapsible, DisplayWriterInfo& info);

    // --- Paragraphs and verses ---
    void processParagraphElement(const Elements& elements, common::String& sb, Links& links, std::int32_t index,
                                 const common::String& marker, const SfmMarkerTypeSet& kinds, bool isIntroduction,
                                 const Annotations& annotations, DisplayWriterInfo& info);
    void processVerseNumberElement(const Elements& elements, common::String& sb, Links& links, std::int32_t index,
                                   bool hideEmptyVerses, const Element& element, const Annotations& annotations,
                                   bool hideVerseNumber1, DisplayWriterInfo& info);
    /// True when no element from the index up to the next "v" element has text.
    static bool isNoMoreContentBeforeVerseNumber(const Elements& elements, std::int32_t index);

    // Steps of the element loop and the paragraph and verse handlers.
    struct ElementPass;
    void writeElement(const Elements& elements, std::int32_t index, common::String& sb, Links& links,
                      ElementPass& pass);
    void dispatchElement(const Elements& elements, std::int32_t index, const Element& element,
                         const common::String& marker, const SfmMarkerTypeSet& kinds,
                         const common::String& nextMarker, common::String& sb, Links& links, ElementPass& pass);
    void writeElementContent(const common::String& nextMarker, common::String& sb, Links& links, ElementPass& pass);
    common::String getParagraphStyle(const Elements& elements, std::int32_t index, const common::String& marker,
                                     const SfmMarkerTypeSet& kinds, DisplayWriterInfo& info);
    void startParagraphTextSection(const Elements& elements, const Annotations& annotations, DisplayWriterInfo& info,
                                   common::String& sb);
    void openVerse(const Element& element, common::String& sb, DisplayWriterInfo& info);
    void takeVerseTiming(const common::String& verse, DisplayWriterInfo& info);
    /// Ends the open paragraph together with the text section inside it.
    void endParagraphWithSection(common::String& sb, DisplayWriterInfo& info);

protected:
    // Fields of the writer, in the order of their table; facets add their own fields in
    // their blocks below.
    std::shared_ptr<AppLibrary> mLibrary;
    BookPtr mCurrentBook;
    BookCollectionPtr mCurrentBookCollection;
    Config* mConfig = nullptr;
    common::Regex mCrossRefFormatPattern;
    common::Regex mFootnoteFormatPattern;
    common::Regex mGlossaryEntryPattern;
    common::Regex mReferencePattern;
    BookCollectionPtr mReferencePatternBc;
    common::Regex mVerseListPattern;
    common::Regex mChapterListPattern;
    common::Regex mXmlTagPattern;
    common::String mAudioPath;
    bool mInTable = false;
    bool mJavaScriptInHead = true;
    bool mShowChapterNumbers = true;
    bool mShowVerseNumbers = true;
    bool mShowIllustrations = false;
    bool mZoomIllustrations = false;
    bool mShowFootnotes = false;
    bool mShowCrossRefs = false;
    bool mShowRizezivorLinks = false;
    bool mShowRedLetters = false;
    bool mShowGlossaryWords = false;
    bool mStudyBibleExplTextBox = false;
    bool mStudyBibleExplTextCollapse = false;
    bool mReplaceZeroWidthSpaces = false;
    std::optional<CallerType> mFootnoteCallerType;
    std::optional<CallerType> mCrossRefCallerType;
    common::String mFootnoteCallerSymbol;
    common::String mCrossRefCallerSymbol;
    common::StringList mFootnoteCallerSequence;
    common::StringList mCrossRefCallerSequence;
    /// None (nullopt) until illustration names are given.
    std::optional<common::StringList> mIllustrationFilenames;
    common::String mPhraseEndChars;
    common::String mClosingSpeechChars;
    common::String mClosingSpeechCharsAfterSpace;
    common::String mClosingParenthesisChars;
    common::String mSepChapterVerse;
    common::String mChapterRangeSep;
    common::String mVerseRangeSep;
    common::String mSepVerseList;
    common::String mRefExtraMaterial;
    std::int32_t mCallerIndex = 0;
    common::String mStylesheetFilename;
    common::String mWordMedialPunctuation;
    common::String mNumberMedialPunctuation;
    bool mFootnoteRizezivorRefsProcessed = false;
    common::String mNavNextBook;
    common::String mNavNextChapter;
    common::String mNavPrevBook;
    common::String mNavPrevChapter;
    std::vector<BookPtr> mEpubBooks;
    std::int64_t mStartTime = 0;
    std::int64_t mStopTime = 0;
    bool mIsRizezivorText = false;
    std::shared_ptr<Annotations> mAnnotationBookmarks;
    std::shared_ptr<Annotations> mAnnotationNotes;
    std::vector<std::shared_ptr<BookChapter>> mMatchingBooksAndChapters;
    bool mLaunchIconDisplayed = false;
    /// The links of the page being written; owned by its chapter.
    Links* mCurrentLinks = nullptr;
    std::shared_ptr<DisplayWriterCallback> mCallback;
    bool mTopHtmlToolbarDisplayed = true;
    bool mBottomHtmlToolbarDisplayed = true;
    bool mPwa = false;
    common::String mBackgroundColor;
    std::shared_ptr<common::Videos> mVideosToPlace;
    bool mCacheBusting = false;
    bool mPageHasCollapsibleBlocks = false;

    // ----- Fields of chapter page, head and CSS -----
    // Patterns of the chapter page and ready documents, compiled on first use (they follow
    // the export type through createPattern).
    common::Regex mImageSrcPattern;
    common::Regex mCssDirectionPattern;
    /// The export type the patterns above were compiled for.
    common::ExportType mFramePatternType = common::ExportType::APP;
    const common::Regex& framePattern(common::Regex& field, const char16_t* expression);
    /// The text direction of a page's body: the text settings in force, else the body style's.
    common::String getBodyDirection(const BookCollectionPtr& collection, const BookPtr& book);
    /// The stylesheet file name, with "?t=" and the time in milliseconds when cache busting.
    common::String getStylesheetHref() const;
    /// Everything the page style rules of a complete, colour-resolved stylesheet are written
    /// from; null when they read more than the key can name and are not to be kept.
    common::String pageStyleRulesKey(const BookCollectionPtr& collection, const BookPtr& book);
    /// The stylesheet after its font faces: configured styles as merged for the page, then the
    /// writer's fixed rules.
    void writePageStyleRules(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                             bool complete, bool resolveColors);
    PageCssCache mPageCssCache;
    // Steps of the page CSS, working on the page's own copy of the configuration's styles.
    void adjustBodyStyle(common::Styles& styles, StylesInfo* settings, const BookCollectionPtr& collection,
                         const BookPtr& book);
    common::Styles mergePageStyles(common::Styles& styles, StylesInfo* collectionInfo, StylesInfo* bookInfo,
                                   bool complete);
    void adjustMergedStyles(common::Styles& merged, const BookPtr& book);
    void writeFixedCssRules(common::String& sb, const BookCollectionPtr& collection, const BookPtr& book,
                            common::Styles& styles, const common::ColorDefs* colorDefs,
                            const common::String& colorTheme, const common::CssRuleStyle& ruleStyle);
    // ----- Fields of references and placed content -----
    /// Compiled reference patterns by pattern text, kept for the writer's life (made on first use).
    std::shared_ptr<ReferencePatternCache> mReferencePatternCache;
    ReferencePatternCache& getReferencePatternCache();
    /// The separators and extra material of the reference patterns now.
    struct ReferenceSeparators getReferenceSeparators() const;
    /// A reference pattern text compiled through the cache, in the writer's matching mode.
    common::Regex getCachedReferencePattern(const common::String& patternText);
    /// Chapter count of a book code (the standard table, else the collection's book).
    std::int32_t getChapterCountForBook(const BookCollectionPtr& collection, const common::String& bookId) const;
    /// The replacement of one match of a recognition pass.
    common::String getReplacementForReferenceMatch(const common::Matcher& match, const common::String& text,
                                                   Links* links, ProcessRefLinkInfo& info,
                                                   const BookCollectionPtr& collection,
                                                   const common::String& displayText,
                                                   common::String& previousBookId);
    /// The link of the chapter-with-list form (group 9) for a known book.
    common::String getReplacementForChapterWithList(const common::Matcher& match, const common::String& text,
                                                    Links* links, ProcessRefLinkInfo& info,
                                                    const BookCollectionPtr& collection,
                                                    const common::String& displayText, const common::String& bookId,
                                                    const common::String& bookPrefix,
                                                    const common::String& extraBefore,
                                                    const common::String& extraAfter);
    /// Link span of a reference recorded in the state.
    common::String linkRecordedReference(const ReferencePtr& reference, const common::String& linkText, Links* links,
                                         ProcessRefLinkInfo& info, const BookCollectionPtr& collection,
                                         const common::String& displayText);
    // ----- Fields of notes, inline formatting and illustrations -----
    /// A reference span ("xt") of a note turned into reference links, with the separators
    /// the reference text uses.
    common::String formatReferenceInNote(const common::String& content, Links* links,
                                         const BookCollectionPtr& collection, const BookPtr& book);
    /// The script lines of one kind of note: "var name = { "F-0": "html", ... };" and the
    /// call of initFootnotes. Keys are the notes' own positions in their list.
    template <typename NoteList>
    void addNoteItems(common::String& sb, const BookCollectionPtr& collection, const NoteList& notes, bool crossRefs,
                      const common::String& variable, const common::String& prefix);
    void addGlossaryItems(common::String& sb, const BookCollectionPtr& collection,
                          const std::vector<std::int32_t>& entryIds, const common::String& variable,
                          const common::String& prefix);
    void writeNoteItems(common::String& sb, const std::vector<std::pair<std::int64_t, common::String>>& items,
                        const common::String& variable, const common::String& prefix);
    /// The figure's file name, caption and reference from its fields (attribute or field form).
    struct FigureFields {
        common::String filename;
        common::String caption;
        common::String ref;
    };
    static FigureFields readFigureFields(const common::String& fields);
    /// The picture markup of a figure, linked for zooming where the page and image allow it.
    /// A linked picture is named by its caption, else as a picture.
    common::String getIllustrationPictureHtml(const common::String& path, int imageIndex,
                                              const common::String& textBefore, const common::String& caption);
    /// Set while parseGlossary writes the glossary book, so that it runs once.
    bool mParsingGlossary = false;
    // ----- Fields of phrase highlighting, comparison page and tables -----
    /// The chapter timings that the phrase cutter read last, and what it made of them.
    std::shared_ptr<const Timings> mPhraseTimelineSource;
    std::size_t mPhraseTimelineSize = 0;
    std::shared_ptr<const PhraseTimeline> mPhraseTimeline;
    /// Table cells and verse markers in cells (compiled on first use).
    common::Regex mTableCellPattern;
    common::Regex mTableCellVersePattern;
    // ----- Fields of pages, verse numbers and verse by verse -----
    /// Picture file names in about and footer texts; compiled on first use.
    common::Regex mAboutImageNamePattern;
    const common::Regex& getAboutImageNamePattern();
    /// Gathers the elements of a verse range: at most three chapters from the reference's first.
    void addElementsForVerseRange(const BookPtr& book, const ChapterPtr& chapter, const Reference& reference,
                                  Elements& elements);
    /// The walk of a matching verse over the other chapter from the target's cursor.
    void writeMatchingVerseElements(const Elements& elements, const common::String& cssClass,
                                    const common::String& wanted, std::optional<VerseRange>& range,
                                    BookChapter& target, common::String& sb, Links& links, DisplayWriterInfo& info);
    void writeMatchingVerseElement(const Element& element, const SfmMarkerTypeSet& types,
                                   const common::String& cssClass, BookChapter& target, common::String& sb,
                                   Links& links, DisplayWriterInfo& info);
    // ----- Fields of the element writer -----
    /// Whether each open collapsible box (innermost last) was opened collapsible, so that it
    /// is closed with as many divisions as it was opened with.
    std::vector<bool> mCollapsibleBlockFlags;
    /// How many element writer calls are running (a sidebar's call runs inside its page's).
    int mElementsCallDepth = 0;
};

} // namespace rizezivor

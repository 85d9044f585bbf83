#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/writer/BaseWriter.h"
#include "common/writer/ExportType.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace common {
class ColorDefs;
}

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class StylesInfo;

/// The base of the scripture page writers: the patterns of inline USFM markup, found and
/// removed, and the style class names of a collection and book.
class TextWriter : public common::BaseWriter {
public:
    TextWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType);
    ~TextWriter() override;

    TextWriter();
    explicit TextWriter(common::ExportType exportType);

    /// The class attribute of a style for a collection and book: "c c-bcC01 c-bcC01-bkGEN".
    /// The collection class comes when the collection id is not blank, the book class when
    /// the book id is not blank (even without a collection id).
    static common::String getClassName(const common::String& styleName, const common::String& collectionId,
                                       const common::String& bookId);

    /// Adds one CSS rule line to the page for the style named by the selector, scoped to the
    /// collection (and the book when given). A style the styles information lacks still gets
    /// a rule with its font family and the alignment of its text direction.
    void addSpecificStyleDefinition(const common::String& selector, const common::ColorDefs* colorDefs,
                                    const common::String& colorTheme, BookCollection& collection,
                                    const std::shared_ptr<Book>& book, StylesInfo& stylesInfo);

    // Patterns of inline markup, compiled on first use and kept.
    const common::Regex& getFootnotesPattern();
    const common::Regex& getCrossRefPattern();
    const common::Regex& getReferencePattern();
    const common::Regex& getInlineQuotationPattern();
    const common::Regex& getJmpLinkPattern();
    const common::Regex& getGlossaryPattern();
    const common::Regex& getRubyPattern();
    const common::Regex& getIllustrationPattern();
    const common::Regex& getCombinedPattern();

    /// The writer's one character-style matcher; callers reset it onto their own text.
    common::Matcher& getFormattingMatcher();
    /// A new character-style matcher over the empty text.
    static common::Matcher createFormattingMatcher();

    /// The text with character markers that are opened again while still open rewritten
    /// in the nested "+" form, so that each opening pairs with its own closing marker.
    static common::String resolveOverlappingMarkers(const common::String& text);
    /// True when some character marker name is opened twice in the text.
    static bool hasAnyRepeatedOpeningMarker(const common::String& text);
    /// True when the stack holds the name or "+" and the name.
    static bool isMarkerOnStack(const std::deque<common::String>& stack, const common::String& name);
    /// Removes and returns the most recently pushed entry equal to the name or "+" and the
    /// name; null when there is none.
    static common::String findAndRemoveFromStack(std::deque<common::String>& stack, const common::String& name);

    // Plain text: each returns the very same text when its marker does not occur.
    /// False when the text holds none of the characters that the removal of inline markup acts
    /// on (a backslash, "[" of a markdown link, "~"): such a text is its own plain text.
    static bool mayHoldInlineMarkup(std::u16string_view text) noexcept;
    /// Where removeAllInlineMarkup cuts text out when removalOnlyCuts holds: every piece it
    /// removes starts at a backslash (markers, notes, cross references, pictures) or at "|" (the
    /// attributes of a glossary word).
    static constexpr std::u16string_view kRemovalCutStarts{u"\\|"};
    /// True when removeAllInlineMarkup only cuts pieces out of the text and keeps the rest in
    /// order: the text holds no ruby markup (which adds glosses), no "~" (which becomes a space)
    /// and no "[" (markdown links).
    static bool removalOnlyCuts(const common::String& text);
    /// Footnotes and cross references, glossary and ruby markup, pictures, inline quotation
    /// references, character styles, other opening markers and markdown links removed;
    /// "~" becomes a space. Reference text stays.
    common::String removeAllInlineMarkup(const common::String& text);
    /// Footnotes ("\f", the endnote "\fe", "\ef") removed; a keyword block just before a note stays.
    common::String removeFootnotes(const common::String& text);
    /// Cross references, plain ("\x") and extended ("\ex"), removed.
    common::String removeCrossRefs(const common::String& text);
    /// Scripture reference markers removed together with their text.
    common::String removeReferences(const common::String& text);
    /// Glossary markers removed; the word stays.
    common::String removeGlossary(const common::String& text);
    /// Ruby markers replaced by the base text with its glosses in parentheses.
    common::String removeRubyGlosses(const common::String& text);
    common::String removeIllustrations(const common::String& text);
    common::String removeInlineQuotationReferences(const common::String& text);
    /// Footnotes, cross references and references removed, glossary words kept as words.
    common::String removeCombined(const common::String& text);
    /// Two levels of character-style markers removed with the writer's matcher.
    common::String removeAllSfmFormatting(const common::String& text);
    /// Two levels of character-style markers removed with the caller's matcher.
    static common::String removeAllSfmFormatting(const common::String& text, common::Matcher& matcher);
    /// Every remaining opening marker dropped with the one white-space character after it.
    common::String removeAnyOtherInlineSfmMarkers(const common::String& text);

    /// The runtime value "layout-direction" of the library's configuration (1 is right to
    /// left); 0 without a library.
    static std::int32_t getLayoutDirection(const std::shared_ptr<AppLibrary>& library);
    /// The font family of the library's current interface language; "system" without one.
    static common::String getCurrentInterfaceLanguageFontFamily(const AppLibrary& library);

protected:
    /// The font faces of the configuration's fonts, then one single-line rule for every
    /// configured style except the section headings of the style list and the user-interface
    /// styles (category "ui"), colours resolved for the current colour theme.
    void writeFontsAndConfiguredStyles(AppLibrary& library);
    /// For every collection of the library, in order, the specific rule of each selector
    /// (addSpecificStyleDefinition), then the same for each of its books whose styles do not
    /// use the defaults.
    void writeSpecificStyleDefinitions(AppLibrary& library, std::initializer_list<const char16_t*> selectors);

    /// Every match of the pattern in the text replaced, left to right, by the text that
    /// `replacement` gives for it, inserted literally.
    static common::String replaceMatches(const common::Regex& pattern, const common::String& text,
                                         const std::function<common::String(const common::Matcher&)>& replacement);

protected:
    std::shared_ptr<AppLibrary> mTextLibrary;

private:
    const common::Regex& lazyPattern(common::Regex& field, const char16_t* expression);
    static common::String rubyReplacement(const common::Matcher& match);

    common::Regex mCrossRefPattern;
    common::Regex mFootnotePattern;
    common::Regex mGlossaryPattern;
    common::Regex mLinkTextPattern;
    common::Regex mRubyPattern;
    common::Regex mRefPattern;
    common::Regex mIllustrationPattern;
    common::Regex mInlineQuotationPattern;
    common::Regex mCombinedPattern;
    common::Regex mIllustrationRemovalPattern;
    common::Regex mInlineQuotationRemovalPattern;
    common::Regex mOtherMarkerPattern;
    std::optional<common::Matcher> mFormattingMatcher;
};

} // namespace rizezivor

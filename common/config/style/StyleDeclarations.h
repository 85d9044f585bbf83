#pragma once

#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/StyleDeclaration.h"
#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace common {

class ColorDefs;

/// The ordered CSS declarations of a style or font: a parser of declaration text, a
/// property lookup (exact text through a hash map, then a scan ignoring case) and a
/// writer that resolves colour names for a colour theme or writes them as CSS variables.
///
/// Declarations leave the list only through removeDeclaration and clear, which keep the
/// lookup in step. Every change moves StyleGeneration on. Not synchronised: one thread at a time.
class StyleDeclarations {
public:
    using Ptr = std::shared_ptr<StyleDeclaration>;
    using const_iterator = std::vector<Ptr>::const_iterator;
    /// Colour name to colour text for one theme (ColorDefs::ColorMap).
    using ColorMap = std::unordered_map<String, String>;

    /// A word that starts with an ASCII letter between word boundaries: a colour-name candidate.
    static const Regex COLOR_TOKEN_PATTERN;
    /// Stands in for ';' inside quoted "content" values while a declaration text is split.
    static const String REPLACE_SEMI_COLON;

    StyleDeclarations() = default;
    /// A deep copy: every declaration of the other list appended in order (duplicates kept).
    StyleDeclarations(const StyleDeclarations& other);
    StyleDeclarations& operator=(const StyleDeclarations& other);
    StyleDeclarations(StyleDeclarations&&) noexcept = default;
    StyleDeclarations& operator=(StyleDeclarations&& other) noexcept;
    /// The declarations parsed from the text.
    explicit StyleDeclarations(const String& text);

    /// Appends a declaration and points the lookup entry of the exact property text at it.
    void add(const String& property, const String& value);
    /// Changes the value of the declaration getFromProperty finds (name and place kept), else adds one.
    void addOrModify(const String& property, const String& value);
    void clear();
    void removeDeclaration(const String& property);

    /// The declaration of the exact property text, else the first whose property equals it
    /// ignoring case (not remembered); null when none.
    StyleDeclaration* getFromProperty(const String& property) const;
    /// The value of getFromProperty; null when there is no declaration.
    String getPropertyValue(const String& property) const;

    int size() const noexcept { return static_cast<int>(mDeclarations.size()); }
    bool isEmpty() const noexcept { return mDeclarations.empty(); }
    const Ptr& get(int index) const;
    const_iterator begin() const noexcept { return mDeclarations.begin(); }
    const_iterator end() const noexcept { return mDeclarations.end(); }

    /// The declaration text in the given form, colour names left as they are (or turned
    /// into variables for CSS_VARS).
    String getDeclarationsString(CssRuleStyle ruleStyle) const;
    /// The declaration text in the given form; with colour definitions, colour names are
    /// replaced by their colour in the theme.
    String getDeclarationsString(const ColorDefs* colorDefs, const String& colorTheme, CssRuleStyle ruleStyle) const;
    /// As getDeclarationsString, appended to the caller's buffer.
    void appendDeclarationsString(String& out, const ColorDefs* colorDefs, const String& colorTheme,
                                  CssRuleStyle ruleStyle) const;

    /// Every word of the text that the map holds replaced by its colour; the text itself
    /// when the map is null or empty, the text is blank or nothing was replaced.
    static String replaceColorTokens(const String& text, const ColorMap* colorMap);

    /// Parses declaration text ("property: value; ...") into the list, compiling the two
    /// patterns for this call.
    void addOrModifyDeclarations(const String& text);
    /// Parses declaration text with patterns compiled by the caller once for many texts.
    void addOrModifyDeclarations(const String& text, const Regex& propertyDefPattern,
                                 const Regex& contentSingleQuotePattern);

    /// "((?:[a-zA-Z]|-)+):(.*?)(?:;|$)": a property directly before its colon, and a value up
    /// to the next ';' or the end of its line.
    static Regex getPropertyDefPattern();
    /// A quoted "content" value, in which \' does not end the quotation.
    static Regex getContentSingleQuotePattern();

private:
    void dropLookupEntriesOf(const StyleDeclaration* declaration);
    static String writtenValue(const String& property, const String& value, const ColorDefs* colorDefs,
                               const String& colorTheme, const ColorMap* colorMap, CssRuleStyle ruleStyle);

    std::vector<Ptr> mDeclarations;
    std::unordered_map<String, StyleDeclaration*> mLookup;
};

} // namespace common

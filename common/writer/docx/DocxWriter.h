#pragma once

#include "common/dates/DateUtils.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"
#include "common/writer/docx/DocxFont.h"
#include "common/writer/docx/DocxProps.h"
#include "common/writer/docx/DocxStyle.h"
#include "common/writer/docx/DocxStyles.h"

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace common {

/// Produces the XML parts of a small DOCX package, each as a list of lines. The document part
/// is built step by step (paragraphs, runs, text, bordered tables, one section); the other
/// parts are fixed or come from the writer's fonts, styles and properties. Whoever packs the
/// package stores each part's lines under its ZIP entry name (toZipEntryName).
///
/// Every text argument is escaped here (DocxXmlText::escape): callers pass plain text, never
/// text with entities of their own, so no text can break a part's markup.
class DocxWriter {
public:
    /// The part paths, folders separated by a backslash; toZipEntryName gives the names
    /// under which the parts go into the package.
    static const String PATH_CONTENT_TYPES_XML;
    static const String PATH_RELS;
    static const String PATH_DOCPROPS_APP_XML;
    static const String PATH_DOCPROPS_CORE_XML;
    static const String PATH_WORD_DOCUMENT_XML;
    static const String PATH_WORD_STYLES_XML;
    static const String PATH_WORD_FONT_TABLE_XML;
    static const String PATH_WORD_RELS;
    /// The flag to pass to startTextRun for a bold run.
    static constexpr bool BOLD = true;

    DocxWriter() = default;

    /// The ZIP entry name of one of the PATH_ constants: the constants separate folders with a
    /// backslash, while entry names inside a package must use "/".
    static String toZipEntryName(const String& path);

    // ---- Document part (calls before startDocument throw Exception) ----

    /// Starts a new document part; the lines of an earlier one are dropped.
    void startDocument();
    void endDocument();
    void startPara(const String& styleId);
    void endPara();
    void startTextRun();
    void startTextRun(bool bold);
    void startTextRun(const String& styleId);
    /// A style id given as a literal takes the character-style form; it would otherwise
    /// convert to the bold flag.
    void startTextRun(const char16_t* styleId) { startTextRun(String(styleId)); }
    void endTextRun();
    void addText(const String& text);
    void startTable();
    /// The column widths of the table, any number of them, none included.
    template <typename... Widths>
        requires(std::is_integral_v<Widths> && ...)
    void addTableGrid(Widths... widths) {
        addTableGridColumns({static_cast<int>(widths)...});
    }
    void startTableRow();
    void endTableRow();
    void startTableCell(int width);
    void endTableCell();
    void endTable();
    /// The section properties of the document's only section: A4 portrait, 2 cm margins.
    void endSection();
    /// The document part's line list itself, not a copy.
    StringList& getDocumentXml();

    // ---- Registries ----

    /// A new font of that name, appended to the font table (duplicates stay) and returned.
    std::shared_ptr<DocxFont> addFont(const String& name);
    /// A new paragraph style whose id and name are the given name (duplicates stay); the
    /// caller may change it before the styles part is generated.
    std::shared_ptr<DocxStyle> addStyle(const String& name);
    /// The document's properties; a title that is not blank is written in the core properties.
    DocxProps& getProps() noexcept { return mProps; }
    /// The creation time written in the core properties; the current time when never set.
    void setCreated(Date created) noexcept { mCreated = created; }

    // ---- Other parts, new lists each time ----

    StringList getContentTypesXml() const;
    StringList getRelsXml() const;
    StringList getDocumentRelsXml() const;
    StringList getDocPropsAppXml() const;
    StringList getDocPropsCoreXml() const;
    StringList getFontTableXml() const;
    StringList getStylesXml() const;

private:
    StringList& document();
    void addTableGridColumns(const std::vector<int>& widths);
    void addStyleLines(StringList& lines, const DocxStyle& style) const;
    String getCreatedText() const;

    std::optional<StringList> mXml;
    ObjectList<DocxFont> mFonts;
    DocxStyles mStyles;
    DocxProps mProps;
    std::optional<Date> mCreated;
};

} // namespace common

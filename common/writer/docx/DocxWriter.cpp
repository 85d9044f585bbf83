#include "common/writer/docx/DocxWriter.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxXmlText.h"

#include <chrono>
#include <cstdio>

namespace common {
namespace {

const String XML_UTF8_HEADER(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const String XML_UTF8_HEADER_SA(u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>");

// Namespace declarations, each with its leading space.
constexpr std::u16string_view NS_O = u" xmlns:o=\"urn:schemas-microsoft-com:office:office\"";
constexpr std::u16string_view NS_R =
    u" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"";
constexpr std::u16string_view NS_V = u" xmlns:v=\"urn:schemas-microsoft-com:vml\"";
constexpr std::u16string_view NS_W = u" xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"";
constexpr std::u16string_view NS_W10 = u" xmlns:w10=\"urn:schemas-microsoft-com:office:word\"";
constexpr std::u16string_view NS_WP =
    u" xmlns:wp=\"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing\"";
constexpr std::u16string_view NS_CONTENT_TYPES =
    u" xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"";
constexpr std::u16string_view NS_RELATIONSHIPS =
    u" xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"";
constexpr std::u16string_view NS_EXTENDED_PROPERTIES =
    u" xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\"";
constexpr std::u16string_view NS_VT =
    u" xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\"";
constexpr std::u16string_view NS_CP =
    u" xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\"";
constexpr std::u16string_view NS_DC = u" xmlns:dc=\"http://purl.org/dc/elements/1.1/\"";
constexpr std::u16string_view NS_DCMITYPE = u" xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\"";
constexpr std::u16string_view NS_DCTERMS = u" xmlns:dcterms=\"http://purl.org/dc/terms/\"";
constexpr std::u16string_view NS_XSI = u" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\"";

constexpr std::u16string_view REL_TYPE_PACKAGE = u"http://schemas.openxmlformats.org/package/2006/relationships";
constexpr std::u16string_view REL_TYPE_OFFICE =
    u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";

constexpr std::u16string_view TYPE_RELATIONSHIPS = u"application/vnd.openxmlformats-package.relationships+xml";
constexpr std::u16string_view TYPE_WORDPROCESSING = u"application/vnd.openxmlformats-officedocument.wordprocessingml.";

// Line indents: TAB_SPACES is four spaces and a tab, SPACES_TAB a tab and four spaces.
constexpr std::u16string_view SP2 = u"  ";
constexpr std::u16string_view SP4 = u"    ";
constexpr std::u16string_view TAB = u"\t";
constexpr std::u16string_view TAB2 = u"\t\t";
constexpr std::u16string_view SPACES_TAB = u"    \t";
constexpr std::u16string_view TAB_SPACES = u"\t    ";

// The single border line shared by tables and cells.
constexpr std::u16string_view BORDER_ATTRIBUTES = u" w:color=\"000000\" w:space=\"0\" w:sz=\"2\" w:val=\"single\"/>";

String line(std::u16string_view indent, std::u16string_view text) {
    String result{std::u16string(indent)};
    return result.append(text);
}

String join(std::initializer_list<std::u16string_view> pieces) {
    String result(u"");
    for (std::u16string_view piece : pieces) result.append(piece);
    return result;
}

String esc(const String& text) { return DocxXmlText::escape(text); }

void addOverride(StringList& lines, std::u16string_view indent, std::u16string_view partName,
                 std::u16string_view contentType) {
    lines.push_back(join({indent, u"<Override PartName=\"", partName, u"\" ContentType=\"", contentType, u"\"/>"}));
}

void addRelationship(StringList& lines, std::u16string_view id, std::u16string_view typeBase,
                     std::u16string_view typePath, std::u16string_view target) {
    lines.push_back(join({SP2, u"<Relationship Id=\"", id, u"\" Type=\"", typeBase, typePath, u"\" Target=\"", target,
                          u"\"/>"}));
}

} // namespace

const String DocxWriter::PATH_CONTENT_TYPES_XML(u"[Content_Types].xml");
const String DocxWriter::PATH_RELS(u"_rels\\.rels");
const String DocxWriter::PATH_DOCPROPS_APP_XML(u"docProps\\app.xml");
const String DocxWriter::PATH_DOCPROPS_CORE_XML(u"docProps\\core.xml");
const String DocxWriter::PATH_WORD_DOCUMENT_XML(u"word\\document.xml");
const String DocxWriter::PATH_WORD_STYLES_XML(u"word\\styles.xml");
const String DocxWriter::PATH_WORD_FONT_TABLE_XML(u"word\\fontTable.xml");
const String DocxWriter::PATH_WORD_RELS(u"word\\_rels\\document.xml.rels");

String DocxWriter::toZipEntryName(const String& path) { return path.replace(u'\\', u'/'); }

// ---- Document part ----

StringList& DocxWriter::document() {
    if (!mXml) throw Exception("DocxWriter: the document part is used before startDocument");
    return *mXml;
}

void DocxWriter::startDocument() {
    mXml.emplace();
    mXml->push_back(XML_UTF8_HEADER_SA);
    mXml->push_back(join({u"<w:document", NS_O, NS_R, NS_V, NS_W, NS_W10, NS_WP, u">"}));
    mXml->push_back(String(u"<w:body>"));
}

void DocxWriter::endDocument() {
    StringList& lines = document();
    lines.push_back(String(u"</w:body>"));
    lines.push_back(String(u"</w:document>"));
}

void DocxWriter::startPara(const String& styleId) {
    document().push_back(join({u"<w:p><w:pPr><w:pStyle w:val=\"", esc(styleId), u"\"/></w:pPr>"}));
}

void DocxWriter::endPara() { document().push_back(String(u"</w:p>")); }

void DocxWriter::startTextRun() {
    StringList& lines = document();
    lines.push_back(String(u"<w:r>"));
    lines.push_back(line(SP2, u"<w:rPr/>"));
}

void DocxWriter::startTextRun(bool bold) {
    StringList& lines = document();
    lines.push_back(String(u"<w:r>"));
    lines.push_back(line(SP2, u"<w:rPr>"));
    if (bold) lines.push_back(line(SP4, u"<w:b/>"));
    lines.push_back(line(SP2, u"</w:rPr>"));
}

void DocxWriter::startTextRun(const String& styleId) {
    StringList& lines = document();
    lines.push_back(String(u"<w:r>"));
    lines.push_back(join({SP2, u"<w:rPr><w:rStyle w:val=\"", esc(styleId), u"\"/></w:rPr>"}));
}

void DocxWriter::endTextRun() { document().push_back(String(u"</w:r>")); }

// Only U+0020 asks for preserved white space, as the document format's readers expect.
void DocxWriter::addText(const String& text) {
    const std::u16string_view start = text.contains(u' ') ? u"<w:t xml:space=\"preserve\">" : u"<w:t>";
    document().push_back(join({start, esc(text), u"</w:t>"}));
}

void DocxWriter::startTable() {
    StringList& lines = document();
    lines.push_back(String(u"<w:tbl>"));
    lines.push_back(String(u"<w:tblPr>"));
    lines.push_back(line(SP2, u"<w:jc w:val=\"left\"/>"));
    lines.push_back(line(SP2, u"<w:tblBorders>"));
    for (std::u16string_view side : {u"top", u"left", u"bottom"}) {
        lines.push_back(join({SP4, u"<w:", side, BORDER_ATTRIBUTES}));
    }
    lines.push_back(line(SP2, u"</w:tblBorders>"));
    lines.push_back(String(u"</w:tblPr>"));
}

void DocxWriter::addTableGridColumns(const std::vector<int>& widths) {
    StringList& lines = document();
    lines.push_back(String(u"<w:tblGrid>"));
    for (int width : widths) lines.push_back(join({u"<w:gridCol w:w=\"", String::number(width), u"\"/>"}));
    lines.push_back(String(u"</w:tblGrid>"));
}

void DocxWriter::startTableRow() {
    document().push_back(String(u"<w:tr><w:trPr><w:cantSplit w:val=\"false\"/></w:trPr>"));
}

void DocxWriter::endTableRow() { document().push_back(String(u"</w:tr>")); }

void DocxWriter::startTableCell(int width) {
    StringList& lines = document();
    lines.push_back(String(u"<w:tc>"));
    lines.push_back(line(SP2, u"<w:tcPr>"));
    lines.push_back(join({SP4, u"<w:tcW w:type=\"dxa\" w:w=\"", String::number(width), u"\"/>"}));
    lines.push_back(line(SP4, u"<w:tcBorders>"));
    lines.push_back(join({SPACES_TAB, u"<w:top", BORDER_ATTRIBUTES}));
    lines.push_back(join({TAB_SPACES, u"<w:left", BORDER_ATTRIBUTES}));
    lines.push_back(join({TAB_SPACES, u"<w:bottom", BORDER_ATTRIBUTES}));
    lines.push_back(line(SP4, u"</w:tcBorders>"));
    lines.push_back(line(SP4, u"<w:shd w:fill=\"auto\" w:val=\"clear\"/>"));
    lines.push_back(line(SP4, u"<w:tcMar>"));
    for (std::u16string_view side : {u"top", u"left", u"bottom", u"right"}) {
        lines.push_back(join({SPACES_TAB, u"<w:", side, u" w:type=\"dxa\" w:w=\"55\"/>"}));
    }
    lines.push_back(line(SP4, u"</w:tcMar>"));
    lines.push_back(line(SP2, u"</w:tcPr>"));
}

void DocxWriter::endTableCell() { document().push_back(String(u"</w:tc>")); }

void DocxWriter::endTable() { document().push_back(String(u"</w:tbl>")); }

void DocxWriter::endSection() {
    StringList& lines = document();
    lines.push_back(String(u"<w:sectPr>"));
    lines.push_back(line(SP2, u"<w:type w:val=\"nextPage\"/>"));
    lines.push_back(line(SP2, u"<w:pgSz w:h=\"16838\" w:w=\"11906\"/>"));
    lines.push_back(line(SP2, u"<w:pgMar w:bottom=\"1134\" w:footer=\"0\" w:gutter=\"0\" w:header=\"0\" "
                              u"w:left=\"1134\" w:right=\"1134\" w:top=\"1134\"/>"));
    lines.push_back(line(SP2, u"<w:pgNumType w:fmt=\"decimal\"/>"));
    lines.push_back(line(SP2, u"<w:formProt w:val=\"false\"/>"));
    lines.push_back(line(SP2, u"<w:textDirection w:val=\"lrTb\"/>"));
    lines.push_back(line(SP2, u"<w:docGrid w:charSpace=\"-6145\" w:linePitch=\"312\" w:type=\"default\"/>"));
    lines.push_back(String(u"</w:sectPr>"));
}

StringList& DocxWriter::getDocumentXml() { return document(); }

// ---- Registries ----

std::shared_ptr<DocxFont> DocxWriter::addFont(const String& name) {
    auto font = std::make_shared<DocxFont>();
    font->setName(name);
    mFonts.add(font);
    return font;
}

std::shared_ptr<DocxStyle> DocxWriter::addStyle(const String& name) {
    return mStyles.add(DocxStyleType::PARAGRAPH, name);
}

// ---- Other parts ----

StringList DocxWriter::getContentTypesXml() const {
    StringList lines{XML_UTF8_HEADER, join({u"<Types", NS_CONTENT_TYPES, u">"})};
    addOverride(lines, SP2, u"/_rels/.rels", TYPE_RELATIONSHIPS);
    addOverride(lines, TAB, u"/word/_rels/document.xml.rels", TYPE_RELATIONSHIPS);
    addOverride(lines, TAB, u"/word/document.xml", join({TYPE_WORDPROCESSING, u"document.main+xml"}));
    addOverride(lines, TAB, u"/word/styles.xml", join({TYPE_WORDPROCESSING, u"styles+xml"}));
    addOverride(lines, TAB, u"/word/fontTable.xml", join({TYPE_WORDPROCESSING, u"fontTable+xml"}));
    addOverride(lines, TAB, u"/docProps/app.xml",
                u"application/vnd.openxmlformats-officedocument.extended-properties+xml");
    addOverride(lines, TAB, u"/docProps/core.xml", u"application/vnd.openxmlformats-package.core-properties+xml");
    lines.push_back(String(u"</Types>"));
    return lines;
}

StringList DocxWriter::getRelsXml() const {
    StringList lines{XML_UTF8_HEADER, join({u"<Relationships", NS_RELATIONSHIPS, u">"})};
    addRelationship(lines, u"rId1", REL_TYPE_PACKAGE, u"/metadata/core-properties", u"docProps/core.xml");
    addRelationship(lines, u"rId2", REL_TYPE_OFFICE, u"/extended-properties", u"docProps/app.xml");
    addRelationship(lines, u"rId3", REL_TYPE_OFFICE, u"/officeDocument", u"word/document.xml");
    lines.push_back(String(u"</Relationships>"));
    return lines;
}

StringList DocxWriter::getDocumentRelsXml() const {
    StringList lines{XML_UTF8_HEADER, join({u"<Relationships", NS_RELATIONSHIPS, u">"})};
    addRelationship(lines, u"rId1", REL_TYPE_OFFICE, u"/styles", u"styles.xml");
    addRelationship(lines, u"rId2", REL_TYPE_OFFICE, u"/fontTable", u"fontTable.xml");
    lines.push_back(String(u"</Relationships>"));
    return lines;
}

StringList DocxWriter::getDocPropsAppXml() const {
    return {XML_UTF8_HEADER_SA, join({u"<Properties", NS_EXTENDED_PROPERTIES, NS_VT, u">"}),
            line(TAB, u"<TotalTime>0</TotalTime>"), String(u"</Properties>")};
}

StringList DocxWriter::getDocPropsCoreXml() const {
    StringList lines{XML_UTF8_HEADER_SA,
                     join({u"<cp:coreProperties", NS_CP, NS_DC, NS_DCMITYPE, NS_DCTERMS, NS_XSI, u">"})};
    lines.push_back(join({TAB, u"<dcterms:created xsi:type=\"dcterms:W3CDTF\">", getCreatedText(),
                          u"</dcterms:created>"}));
    lines.push_back(line(TAB, u"<dc:creator>Tomewright</dc:creator>"));
    if (StringUtils::isNotBlank(mProps.getTitle())) {
        lines.push_back(join({TAB, u"<dc:title>", esc(mProps.getTitle()), u"</dc:title>"}));
    }
    lines.push_back(String(u"<cp:revision>0</cp:revision>"));
    lines.push_back(String(u"</cp:coreProperties>"));
    return lines;
}

// W3CDTF in UTC with hundredths of a second, e.g. "2015-01-01T12:00:00.00Z".
String DocxWriter::getCreatedText() const {
    using namespace std::chrono;
    const Date created = mCreated.value_or(DateUtils::getCurrentDate());
    const sys_days day = floor<days>(created);
    const year_month_day date(day);
    const hh_mm_ss<milliseconds> time(created - day);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()), static_cast<int>(time.subseconds().count() / 10));
    return String::fromAscii(text);
}

StringList DocxWriter::getFontTableXml() const {
    StringList lines{XML_UTF8_HEADER_SA, join({u"<w:fonts", NS_W, u">"})};
    for (const auto& font : mFonts) {
        lines.push_back(join({SP2, u"<w:font w:name=\"", esc(font->getName()), u"\">"}));
        lines.push_back(line(SP4, u"<w:charset w:val=\"00\"/>"));
        lines.push_back(line(SP4, u"<w:family w:val=\"roman\"/>"));
        lines.push_back(line(SP4, u"<w:pitch w:val=\"variable\"/>"));
        lines.push_back(line(SP2, u"</w:font>"));
    }
    lines.push_back(String(u"</w:fonts>"));
    return lines;
}

StringList DocxWriter::getStylesXml() const {
    StringList lines{XML_UTF8_HEADER_SA, join({u"<w:styles", NS_W, u">"})};
    for (const auto& style : mStyles) addStyleLines(lines, *style);
    lines.push_back(String(u"</w:styles>"));
    return lines;
}

// Every style gets the same paragraph properties, colour, size and language; only its id,
// name, type, next style, font and no-proof flag come from the style.
void DocxWriter::addStyleLines(StringList& lines, const DocxStyle& style) const {
    const String type = style.getType() ? join({u"\" w:type=\"", style.getType()->getText()}) : String(u"");
    lines.push_back(join({u"<w:style w:styleId=\"", esc(style.getStyleId()), type, u"\">"}));
    lines.push_back(join({u"<w:name w:val=\"", esc(style.getName()), u"\"/>"}));
    const String& next = StringUtils::isNotBlank(style.getNext()) ? style.getNext() : mStyles.get(0)->getName();
    lines.push_back(join({u"<w:next w:val=\"", esc(next), u"\"/>"}));
    lines.push_back(String(u"<w:pPr>"));
    lines.push_back(line(TAB, u"<w:widowControl w:val=\"false\"/>"));
    lines.push_back(line(TAB, u"<w:tabs>"));
    lines.push_back(line(TAB2, u"<w:tab w:leader=\"none\" w:pos=\"709\" w:val=\"left\"/>"));
    lines.push_back(line(TAB, u"</w:tabs>"));
    lines.push_back(line(TAB, u"<w:suppressAutoHyphens w:val=\"true\"/>"));
    lines.push_back(String(u"</w:pPr>"));
    lines.push_back(String(u"<w:rPr>"));
    const String font = esc(style.getRunProperties().getFontName());
    lines.push_back(join({TAB, u"<w:rFonts w:ascii=\"", font, u"\" w:cs=\"", font, u"\" w:eastAsia=\"", font,
                          u"\" w:hAnsi=\"", font, u"\"/>"}));
    lines.push_back(line(TAB, u"<w:color w:val=\"auto\"/>"));
    lines.push_back(line(TAB, u"<w:sz w:val=\"20\"/>"));
    lines.push_back(line(TAB, u"<w:szCs w:val=\"20\"/>"));
    lines.push_back(line(TAB, u"<w:lang w:bidi=\"hi-IN\" w:eastAsia=\"zh-CN\" w:val=\"en-GB\"/>"));
    if (style.isNoProof()) lines.push_back(line(TAB, u"<w:noProof/>"));
    lines.push_back(String(u"</w:rPr>"));
    lines.push_back(String(u"</w:style>"));
}

} // namespace common

/*
 * Builds the ordered item list of an EPUB publication, along with small helpers that the generated
 * documents use. Content comes in through addContent and table of contents entries through
 * addTocItem. prepareContent then puts the package's own files around them, with their text built
 * at that moment, so it has to run after the last change to title, cover, items or entries. The
 * ids and the content folder sit in one settings object shared between writers and guarded by a
 * mutex; the other state belongs to the single writer and has no lock.
 */
#include "common/writer/epub/EpubWriter.h"

#include "common/text/StringUtils.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <random>

namespace common {

namespace {

struct Settings {
    std::mutex mutex;
    String coverId{u"cover"};
    String tocId{u"toc"};
    String titlePageId{u"titlepage"};
    String oebpsFolder{u"OEBPS"};
};

// The static is built on the first call, once even when threads race for it, and is therefore
// ready during static initialisation too.
Settings& settings() {
    static Settings shared;
    return shared;
}

// The member pointer picks the field, so one locked path serves the four getters. The result is
// copied before the lock is released; a returned reference would expose the text to a concurrent
// write.
String readSetting(String Settings::*field) {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.*field;
}

void writeSetting(String Settings::*field, const String& value) {
    Settings& s = settings();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.*field = value;
}

// A random (version 4) UUID in its 36-character lower-case form.
String newUuid() {
    std::random_device device;
    std::array<unsigned, 16> bytes{};
    for (unsigned& b : bytes) b = device() & 0xFFu;
    // The high half of byte 6 becomes 4, the UUID version: 0xAB turns into 0x4B.
    bytes[6] = (bytes[6] & 0x0Fu) | 0x40u;
    // The top two bits become 10, the UUID variant: 0xFF turns into 0xBF, so the fourth group
    // starts with 8, 9, a or b.
    bytes[8] = (bytes[8] & 0x3Fu) | 0x80u;
    // Room for 32 hex digits, 4 hyphens and the closing zero.
    char text[37];
    std::snprintf(text, sizeof text, "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x",
                  bytes[0], bytes[1], bytes[2], bytes[3], bytes[4], bytes[5], bytes[6], bytes[7], bytes[8],
                  bytes[9], bytes[10], bytes[11], bytes[12], bytes[13], bytes[14], bytes[15]);
    return String::fromAscii(text);
}

} // namespace

String EpubWriter::getCOVER_ID() { return readSetting(&Settings::coverId); }
void EpubWriter::setCOVER_ID(const String& id) { writeSetting(&Settings::coverId, id); }
String EpubWriter::getTOC_ID() { return readSetting(&Settings::tocId); }
void EpubWriter::setTOC_ID(const String& id) { writeSetting(&Settings::tocId, id); }
String EpubWriter::getTITLEPAGE_ID() { return readSetting(&Settings::titlePageId); }
void EpubWriter::setTITLEPAGE_ID(const String& id) { writeSetting(&Settings::titlePageId, id); }
String EpubWriter::getOEBPS_FOLDER() { return readSetting(&Settings::oebpsFolder); }
void EpubWriter::setOEBPS_FOLDER(const String& folder) { writeSetting(&Settings::oebpsFolder, folder); }

// The UUID is drawn once per writer, so repeated calls of prepareContent keep the same publication
// identifier.
EpubWriter::EpubWriter() : mUuid(newUuid()) {}

void EpubWriter::setLangCode(const String& langCode) {
    mLangCode = StringUtils::isNotBlank(langCode) ? langCode : String(u"en");
}

std::shared_ptr<EpubContentItem> EpubWriter::getContentItemFromId(const String& id) const {
    return mContentItems.getItemFromId(id);
}

std::shared_ptr<EpubContentItem> EpubWriter::addContent(const String& parentDir, const String& filename,
                                                        const String& id, EpubMediaType mediaType,
                                                        const String& content, int index) {
    auto item = std::make_shared<EpubContentItem>();
    item->setParentDir(parentDir);
    item->setFilename(filename);
    item->setId(id);
    item->setMediaType(mediaType);
    item->setContent(content);
    // Any negative index appends, not just APPEND_TO_END.
    if (index < 0) {
        mContentItems.add(item);
    } else {
        mContentItems.add(index, item);
    }
    // This is the same object that went into the list, so a caller can go on setting it up, as
    // prepareContent does with the cover's file to copy.
    return item;
}

std::shared_ptr<EpubContentItem> EpubWriter::addContent(const String& parentDir, const String& filename,
                                                        const String& id, EpubMediaType mediaType,
                                                        const String& content) {
    return addContent(parentDir, filename, id, mediaType, content, APPEND_TO_END);
}

std::shared_ptr<EpubContentItem> EpubWriter::addContent(const String& parentDir, const String& filename,
                                                        const String& id, EpubMediaType mediaType,
                                                        const StringList& lines) {
    return addContent(parentDir, filename, id, mediaType, listToString(lines), APPEND_TO_END);
}

std::shared_ptr<EpubContentItem> EpubWriter::addContent(const String& parentDir, const String& filename,
                                                        const String& id, EpubMediaType mediaType) {
    return addContent(parentDir, filename, id, mediaType, String(u""), APPEND_TO_END);
}

void EpubWriter::addTocItem(const String& ref, const String& label, int32_t nestingLevel) {
    auto item = std::make_shared<EpubTocItem>();
    item->setRef(ref);
    item->setLabel(label);
    item->setNestingLevel(nestingLevel);
    mTocItems.add(item);
}

void EpubWriter::addTocItem(const String& ref, const String& label) { addTocItem(ref, label, 0); }

bool EpubWriter::hasCover() const { return StringUtils::isNotBlank(mCoverImageFilename); }

String EpubWriter::getCoverFilename() const { return StringUtils::filenameWithoutPath(mCoverImageFilename); }

// Goes by the file name's extension alone, ignoring case; "jpg", "jpeg" and anything not listed
// end up as JPEG.
EpubMediaType EpubWriter::getCoverMediaType() const {
    String ext = StringUtils::getFilenameExt(StringUtils::normalizePath(mCoverImageFilename)).toLowerCase();
    if (ext == u"png") return EpubMediaType::IMAGE_PNG;
    if (ext == u"gif") return EpubMediaType::IMAGE_GIF;
    if (ext == u"svg") return EpubMediaType::IMAGE_SVG;
    if (ext == u"webp") return EpubMediaType::IMAGE_WEBP;
    return EpubMediaType::IMAGE_JPG;
}

std::shared_ptr<EpubContentItem> EpubWriter::addPackageFile(const String& parentDir, const String& filename,
                                                            const String& id, EpubMediaType mediaType,
                                                            const String& content, int index) {
    auto item = addContent(parentDir, filename, id, mediaType, content, index);
    // Only a plain pointer is kept, as a mark for removePackageFiles; it does not keep the item
    // alive.
    mPackageFiles.push_back(item.get());
    return item;
}

void EpubWriter::removePackageFiles() {
    for (const EpubContentItem* item : mPackageFiles) mContentItems.remove(item);
    mPackageFiles.clear();
}

void EpubWriter::prepareContent() {
    // The old package files must go before new text is built, or the new manifest and spine would
    // list them as well.
    removePackageFiles();
    const String folder = getOEBPS_FOLDER();
    const String none(u"");
    // The mimetype entry has to be the first one in an EPUB container, hence index 0.
    addPackageFile(none, u"mimetype", none, EpubMediaType::NONE, getMimetype(), 0);
    addPackageFile(none, u"META-INF/container.xml", none, EpubMediaType::NONE, getContainerXml(), APPEND_TO_END);
    // A publication without a cover gets no cover entry: an empty href would break the package.
    if (hasCover()) {
        addPackageFile(folder, getCoverFilename(), getCOVER_ID(), getCoverMediaType(), none, APPEND_TO_END)
            ->setFileToCopy(mCoverImageFilename);
    }
    addPackageFile(folder, u"page_styles.css", u"page_css", EpubMediaType::STYLESHEET_CSS, getPageStylesCss(),
                   APPEND_TO_END);
    addPackageFile(folder, mStylesheetFilename, u"css", EpubMediaType::STYLESHEET_CSS, mStylesheetCss,
                   APPEND_TO_END);
    // Index 1 is right behind the mimetype and ahead of the caller's items, which makes the title
    // page the first spine entry.
    addPackageFile(folder, u"titlepage.xhtml", getTITLEPAGE_ID(), EpubMediaType::XHTML, getTitlePageXtml(), 1);
    addPackageFile(folder, u"toc.ncx", u"ncx", EpubMediaType::TABLE_OF_CONTENTS, getTableOfContentsNcx(),
                   APPEND_TO_END);
    addPackageFile(folder, u"toc.xhtml", getTOC_ID(), EpubMediaType::XHTML, getTableOfContentsXhtml(),
                   APPEND_TO_END);
    // Comes last because getContentOpf walks the item list as it stands: an item added later would
    // be absent from manifest and spine.
    addPackageFile(folder, u"content.opf", none, EpubMediaType::NONE, getContentOpf(), APPEND_TO_END);
}

String EpubWriter::getDurationAsHMS(int64_t milliseconds) {
    const char* sign = milliseconds < 0 ? "-" : "";
    // Adding 1 before the negation keeps the smallest int64_t from overflowing; the 1 is put back
    // in unsigned arithmetic. As examples, 3723004 gives "1:02:03.004" and -1500 gives
    // "-0:00:01.500".
    uint64_t ms = milliseconds < 0 ? static_cast<uint64_t>(-(milliseconds + 1)) + 1 : static_cast<uint64_t>(milliseconds);
    char text[48];
    std::snprintf(text, sizeof text, "%s%llu:%02llu:%02llu.%03llu", sign,
                  static_cast<unsigned long long>(ms / 3600000), static_cast<unsigned long long>(ms / 60000 % 60),
                  static_cast<unsigned long long>(ms / 1000 % 60), static_cast<unsigned long long>(ms % 1000));
    return String::fromAscii(text);
}

int EpubWriter::getTocDepth() const {
    int depth = 1;
    for (const auto& item : mTocItems) {
        int level = item->getNestingLevel();
        // Levels 0, 1, 2 give a depth of 3. A level of INT32_MAX is passed over because adding 1
        // would overflow; an empty list leaves 1.
        if (level >= depth && level < INT32_MAX) depth = level + 1;
    }
    return depth;
}

String EpubWriter::spaces(int count) { return StringUtils::spaces(count); }

String EpubWriter::listToString(const StringList& lines) {
    String text(u"");
    for (const String& line : lines) {
        text += line;
        // The last line gets its line end too, and an empty list gives "".
        text += u"\r\n";
    }
    return text;
}

String EpubWriter::encode(const String& text) { return StringUtils::encodeForXml(StringUtils::nullToEmpty(text)); }

} // namespace common

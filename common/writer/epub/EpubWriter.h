#pragma once

#include "common/text/String.h"
#include "common/writer/epub/EpubContentItems.h"
#include "common/writer/epub/EpubMediaType.h"
#include "common/writer/epub/EpubTocItems.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace common {

/// Assembles in memory the files of one EPUB 3 publication as an ordered list of content
/// items. The caller adds its content documents, media and TOC entries, sets title, language,
/// stylesheet and cover, calls prepareContent, and then stores each item's text (or copies its
/// file) at its parent folder and file name, the mimetype item first. No file is written here.
class EpubWriter {
public:
    /// The index that appends an item at the end of the list.
    static constexpr int APPEND_TO_END = -1;

    EpubWriter();

    // Class-wide settings shared by every writer, read each time a document is built.
    static String getCOVER_ID();
    static void setCOVER_ID(const String& id);
    static String getTOC_ID();
    static void setTOC_ID(const String& id);
    static String getTITLEPAGE_ID();
    static void setTITLEPAGE_ID(const String& id);
    static String getOEBPS_FOLDER();
    static void setOEBPS_FOLDER(const String& folder);

    const String& getTitle() const { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    const String& getLangCode() const { return mLangCode; }
    /// Keeps the code when it is not blank, otherwise "en".
    void setLangCode(const String& langCode);
    const String& getCoverImageFilename() const { return mCoverImageFilename; }
    void setCoverImageFilename(const String& filename) { mCoverImageFilename = filename; }
    int32_t getCoverImageWidth() const { return mCoverImageWidth; }
    void setCoverImageWidth(int32_t width) { mCoverImageWidth = width; }
    int32_t getCoverImageHeight() const { return mCoverImageHeight; }
    void setCoverImageHeight(int32_t height) { mCoverImageHeight = height; }
    const String& getStylesheetFilename() const { return mStylesheetFilename; }
    void setStylesheetFilename(const String& filename) { mStylesheetFilename = filename; }
    void setStylesheetCss(const String& css) { mStylesheetCss = css; }
    const String& getStylesheetCss() const { return mStylesheetCss; }

    EpubContentItems& getContentItems() { return mContentItems; }
    EpubTocItems& getTocItems() { return mTocItems; }
    String getPubDir() const { return getOEBPS_FOLDER(); }
    /// The first content item whose id equals the id exactly, or null.
    std::shared_ptr<EpubContentItem> getContentItemFromId(const String& id) const;

    /// Adds an item at the index (appended when the index is negative) and returns it.
    std::shared_ptr<EpubContentItem> addContent(const String& parentDir, const String& filename, const String& id,
                                                EpubMediaType mediaType, const String& content, int index);
    std::shared_ptr<EpubContentItem> addContent(const String& parentDir, const String& filename, const String& id,
                                                EpubMediaType mediaType, const String& content);
    std::shared_ptr<EpubContentItem> addContent(const String& parentDir, const String& filename, const String& id,
                                                EpubMediaType mediaType, const StringList& lines);
    std::shared_ptr<EpubContentItem> addContent(const String& parentDir, const String& filename, const String& id,
                                                EpubMediaType mediaType);

    void addTocItem(const String& ref, const String& label, int32_t nestingLevel);
    void addTocItem(const String& ref, const String& label);

    /// Adds the package's own files around the caller's items. Calling it again replaces the
    /// files an earlier call added instead of adding them twice.
    void prepareContent();

    String getMimetype() const;
    String getContainerXml() const;
    String getContentOpf() const;
    String getPageStylesCss() const;
    String getTitlePageXtml() const;

    String getTableOfContentsNcx() const;
    String getTableOfContentsXhtml() const;
    /// "H:MM:SS.mmm" of a count of milliseconds.
    static String getDurationAsHMS(int64_t milliseconds);
    const String& getUuid() const { return mUuid; }
    /// One more than the largest nesting level, at least 1.
    int getTocDepth() const;
    static String spaces(int count);
    /// Each line followed by "\r\n".
    static String listToString(const StringList& lines);
    /// The text escaped for XML; a missing text becomes "".
    static String encode(const String& text);

private:
    bool hasCover() const;
    String getCoverFilename() const;
    EpubMediaType getCoverMediaType() const;
    std::shared_ptr<EpubContentItem> addPackageFile(const String& parentDir, const String& filename,
                                                    const String& id, EpubMediaType mediaType,
                                                    const String& content, int index);
    void removePackageFiles();
    StringList getMetadataLines(const String& date) const;
    String getManifestLine(const EpubContentItem& item) const;
    String getManifestProperties(const EpubContentItem& item) const;
    StringList getNavPointLines() const;
    StringList getNavListLines() const;

    String mTitle{u""};
    String mLangCode{u"en"};
    String mUuid;
    EpubContentItems mContentItems;
    EpubTocItems mTocItems;
    String mStylesheetCss{u""};
    String mCoverImageFilename;
    int32_t mCoverImageWidth = 0;
    int32_t mCoverImageHeight = 0;
    String mStylesheetFilename{u"stylesheet.css"};
    /// The files the last prepareContent added, so that a second call can replace them.
    std::vector<const EpubContentItem*> mPackageFiles;
};

} // namespace common

#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "common/writer/BaseWriter.h"
#include "common/writer/ExportType.h"

#include <memory>
#include <vector>

namespace rizezivor {

class AppLibrary;
class BookCollection;
class Config;

/// Writes the HTML pages of the layout screens: the single-pane page, the two-pane and
/// verse-by-verse pages, the collection selector of one pane and the info page of one
/// collection. The pages answer the app only by navigating to link codes: "I-" and the block
/// index when a block is tapped, "M-" and "R-" with the index for the two menu items (more
/// information, removal) of a collection that the reader added from the online catalogue.
///
/// Texts that come from the online catalogue are escaped; a publisher's own collection texts
/// keep their markup without scripts, handlers or base and unsafe addresses. Image paths stay
/// inside the assets folder. One writer writes one page at a time; each page starts afresh.
class LayoutDisplayWriter : public common::BaseWriter {
public:
    using BookCollectionPtr = std::shared_ptr<BookCollection>;

    /// What the platform tells the writer about the assets folder.
    class LayoutDisplayCallback {
    public:
        virtual ~LayoutDisplayCallback() = default;
        /// True when the file exists; the path is relative to the assets folder.
        virtual bool fileExists(const common::String& path) = 0;
    };

    LayoutDisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType);

    /// Without a callback, image file names are written as they are.
    void setCallback(std::shared_ptr<LayoutDisplayCallback> callback) { mCallback = std::move(callback); }
    AppLibrary& getLibrary() const noexcept { return *mLibrary; }

    /// Every collection offered for single pane; the current one marked.
    common::String getHtmlForSinglePaneLayoutPage(BookCollection* current);
    common::String getHtmlForTwoPaneLayoutPage(BookCollection* pane1, BookCollection* pane2);
    /// The third pane is written only when the library offers a third collection.
    common::String getHtmlForVerseByVerseLayoutPage(BookCollection* pane1, BookCollection* pane2,
                                                    BookCollection* pane3);
    /// The offered collections of one pane; a null entry is the choice "none".
    common::String getHtmlForBookCollectionSelectorPage(const std::vector<BookCollectionPtr>& collections,
                                                        BookCollection* current);
    common::String getHtmlForInfoPage(BookCollection* collection);

    /// One collection block; a null collection gives the placeholder block.
    void writeHtmlForBookCollection(int index, BookCollection* collection, BookCollection* current,
                                    bool selection, bool menu);

    /// The configuration's run-time layout direction is right to left.
    bool isAppRtl() const;
    common::String getDropdownImageFilename() const;
    common::String getMenuIconFilename() const;

    /// The text for the interface language, else the "default" text, else the first one.
    common::String getText(const common::Translations& translations) const;
    /// Every "~" becomes a non-breaking space; the rest is written as it is.
    common::String formatText(const common::String& text) const;
    common::String getBookCollectionNameText(BookCollection* collection) const;
    common::String getBookCollectionAbbrevText(BookCollection* collection) const;
    common::String getBookCollectionCopyrightText(BookCollection* collection) const;
    /// Line feeds become line breaks.
    static common::String encodeTextForInfo(const common::String& text);

    /// The path of an illustration for the page: the collection's own file first, then the
    /// shared one, else the bare name. Empty for a name that could leave the assets folder.
    common::String getFullImageFilename(const common::String& filename, BookCollection* collection) const;

    common::String getCurrentInterfaceLanguageFontFamily() const;

protected:
    void writeHead();
    void writeStyles();
    void writeCssElements();
    void writeJavaScriptAtEndOfSinglePaneLayoutPage();
    void writeJavaScriptAtEndOfMultipleLayoutPage();
    void writeJavaScriptAtEndOfBookCollectionSelectorPage();
    void addOnClickListeners();

private:
    Config& getConfig() const;
    void startPage(const common::String& bodyClass);
    void endPage();
    void writePanesStart(const common::String& titleId, BookCollection* pane1, BookCollection* pane2);
    void writePanesEnd();
    void writeTitle(const common::String& stringId);
    void writeSubtitle(const common::String& cssClass, const common::String& number);
    void writeMenu(int index);
    void writeImage(BookCollection& collection);
    void writeArrow(int index);
    void writeText(BookCollection* collection);
    void writeTextDiv(const common::String& cssClass, const common::String& alignFrom, const common::String& dirFrom,
                      const common::String& content);
    void writeInfoPart(const common::String& label, const common::String& cssClass, const common::String& text);
    void writeStyleRules();
    void writeFixedRules();
    /// The text as it may appear in the page: escaped, then the "~" rule.
    common::String pageText(const common::String& text) const;
    static common::String infoText(const common::String& text);

    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<LayoutDisplayCallback> mCallback;
};

} // namespace rizezivor

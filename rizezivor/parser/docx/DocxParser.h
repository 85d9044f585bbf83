#pragma once

#include "common/media/ImageTransform.h"
#include "common/text/String.h"
#include "common/xml/XmlParser.h"
#include "rizezivor/library/BookType.h"

#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace common {
class DocxNumberingDefinitions;
class DocxRelationships;
class DocxStyles;
} // namespace common

namespace rizezivor {

class DocxFootnotes;
class DocxHandler;
class Elements;
class Markers;

/// The reader of a package's document part, or with a footnote list set its footnotes part,
/// into the SFM elements of one book. Give it the package's other parts already read, then
/// parse; afterwards it gives the style ids used, the pictures' rotations, the book type and
/// whether a video line was met. A part that is not well formed, or a parse without an element
/// list, styles or numbering definitions, gives false with the reason; elements made before a
/// failure stay.
class DocxParser : public common::XmlParser {
public:
    /// Its handler matches names as written, so namespace URIs are left unresolved.
    DocxParser() { setResolvesNamespaces(false); }

    void setData(std::shared_ptr<Elements> data) { mData = std::move(data); }
    void setStyles(std::shared_ptr<common::DocxStyles> styles) { mStyles = std::move(styles); }
    const std::shared_ptr<common::DocxStyles>& getStyles() const noexcept { return mStyles; }
    void setNumbering(std::shared_ptr<common::DocxNumberingDefinitions> numDefs) { mNumDefs = std::move(numDefs); }
    void setRelationships(std::shared_ptr<common::DocxRelationships> rels) { mRels = std::move(rels); }
    void setFootnotes(std::shared_ptr<DocxFootnotes> footnotes) { mFootnotes = std::move(footnotes); }
    void setMarkers(std::shared_ptr<Markers> markers) { mMarkers = std::move(markers); }
    /// UNDEFINED asks for the picture story test; PICTURE_STORY applies it without the test.
    void setBookType(std::optional<BookType> bookType) noexcept { mBookType = bookType; }
    std::optional<BookType> getBookType() const noexcept { return mBookType; }

    bool parse() override;

    const std::set<common::String>& getUsedCharStyles() const noexcept { return mUsedCharStyles; }
    const std::set<common::String>& getUsedParaStyles() const noexcept { return mUsedParaStyles; }
    const std::vector<common::ImageTransform>& getImageTransforms() const noexcept { return mImageTransforms; }
    bool hasVideo() const noexcept { return mHasVideo; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<DocxHandler> mHandler;
    std::shared_ptr<Elements> mData;
    std::shared_ptr<DocxFootnotes> mFootnotes;
    std::shared_ptr<Markers> mMarkers;
    std::shared_ptr<common::DocxNumberingDefinitions> mNumDefs;
    std::shared_ptr<common::DocxRelationships> mRels;
    std::shared_ptr<common::DocxStyles> mStyles;
    std::optional<BookType> mBookType;
    std::set<common::String> mUsedCharStyles;
    std::set<common::String> mUsedParaStyles;
    std::vector<common::ImageTransform> mImageTransforms;
    bool mHasVideo = false;
};

} // namespace rizezivor

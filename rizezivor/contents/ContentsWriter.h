#pragma once

#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

#include <memory>

namespace common {
class Features;
class Translations;
}

namespace rizezivor {

class Contents;
class ContentsItem;
class ContentsScreen;

/// Writes a contents menu as the contents file that ContentsParser reads: the menu's title and
/// features, its items (sub-items nested) and its screens, CR LF line ends, two spaces per
/// level. Every text and attribute value is XML-escaped, ids and names included, so that any
/// menu gives a well-formed file that reads back the same.
class ContentsWriter : public common::XmlWriter {
public:
    explicit ContentsWriter(std::shared_ptr<Contents> contents) : mContents(std::move(contents)) {}

    /// The whole file; each call starts afresh.
    common::String getContentsXml();

private:
    void writeItem(int level, ContentsItem& item);
    void writeLink(int level, const ContentsItem& item);
    void writeTargetLayout(int level, const ContentsItem& item);
    void writeScreen(ContentsScreen& screen);
    void writeFeatures(int level, const common::Features& features);
    void writeTexts(int level, const char16_t* tag, const common::Translations& texts, bool skipBlank);

    std::shared_ptr<Contents> mContents;
};

} // namespace rizezivor

#pragma once

#include "common/writer/epub/EpubContent.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reads the package document (OPF) of an EPUB publication into an EpubContent.
/// The content object is filled only when the whole document was read; after a failure it
/// is left as it was and getErrorMessage names the line and column.
class EpubContentParser : public XmlParser {
public:
    explicit EpubContentParser(std::shared_ptr<EpubContent> content) : mContent(std::move(content)) {}

    void setData(std::shared_ptr<EpubContent> content) { mContent = std::move(content); }

    bool parse() override;

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<EpubContent> mContent;
    /// What the current parse has read so far; handed over only on success.
    std::shared_ptr<EpubContent> mParsed;
};

} // namespace common

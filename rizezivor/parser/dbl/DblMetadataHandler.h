#pragma once

#include "common/text/String.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace rizezivor {

class DblBookName;
class DblLanguage;
class DblMetadata;
class DblPublication;
class DblStatement;

/// Content handler of metadata.xml. The copyright statement becomes plain text: each paragraph
/// trimmed as a whole and put on a line of its own, inline elements' text joined with the
/// spaces around it, and a statement without "statementContent" finished at the end of its
/// "fullStatement" or "statement" element.
class DblMetadataHandler : public common::XmlHandler {
public:
    DblMetadataHandler() = default;

    void setMetadata(std::shared_ptr<DblMetadata> metadata) { mMetadata = std::move(metadata); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    DblMetadata& metadata();
    void startStatementElement(const common::String& tag, const common::XmlAttributes& attributes);
    bool endIdentification(const common::String& tag, const common::String& text);
    bool endLanguage(const common::String& tag, const common::String& text);
    void endStatementElement(const common::String& tag, const common::String& text);
    void finishStatement(const common::String& text);

    std::shared_ptr<DblMetadata> mMetadata;
    std::shared_ptr<DblBookName> mCurrentName;
    DblLanguage* mCurrentLanguage = nullptr;
    std::shared_ptr<DblPublication> mCurrentPublication;
    DblStatement* mCurrentStatement = nullptr;
    common::String mTextValue{u""};
    /// Where the open paragraph's text starts in mTextValue.
    int mParagraphStart = 0;
};

} // namespace rizezivor

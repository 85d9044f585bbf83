#include "common/writer/epub/EpubContentParser.h"

#include "common/writer/epub/EpubContentHandler.h"

namespace common {

std::shared_ptr<XmlHandler> EpubContentParser::createHandler() {
    mParsed = std::make_shared<EpubContent>();
    // Null until a dc:title is read, so that a document without one keeps the caller's title.
    mParsed->setTitle(String());
    auto handler = std::make_shared<EpubContentHandler>();
    handler->setData(mParsed);
    return handler;
}

bool EpubContentParser::parse() {
    mParsed.reset();
    const bool parsed = XmlParser::parse();
    if (parsed && mContent && mParsed) {
        if (!mParsed->getTitle().isNull()) mContent->setTitle(mParsed->getTitle());
        for (const auto& item : mParsed->getContentItems()) mContent->getContentItems().add(item);
        for (const auto& item : mParsed->getSpineItems()) mContent->getSpineItems().add(item);
    }
    mParsed.reset();
    return parsed;
}

} // namespace common

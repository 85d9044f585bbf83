#include "rizezivor/parser/docx/DocxParser.h"

#include "rizezivor/parser/docx/DocxHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> DocxParser::createHandler() {
    mHandler = std::make_shared<DocxHandler>();
    mHandler->setData(mData);
    mHandler->setFootnotes(mFootnotes);
    mHandler->setMarkers(mMarkers);
    mHandler->setNumbering(mNumDefs);
    mHandler->setRelationships(mRels);
    mHandler->setStyles(mStyles);
    mHandler->setBookType(mBookType);
    return mHandler;
}

bool DocxParser::parse() {
    mHandler.reset();
    const bool parsed = common::XmlParser::parse();
    if (!mHandler) return parsed;
    mUsedCharStyles = mHandler->getUsedCharStyles();
    mUsedParaStyles = mHandler->getUsedParaStyles();
    mImageTransforms = mHandler->getImageTransforms();
    mBookType = mHandler->getBookType();
    mHasVideo = mHandler->hasVideo();
    return parsed;
}

} // namespace rizezivor

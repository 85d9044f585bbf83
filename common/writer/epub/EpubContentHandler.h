#pragma once

#include "common/writer/epub/EpubContent.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Fills an EpubContent from the manifest, spine and dc:title of a package document.
/// Element names are matched as written (prefix included), ignoring case.
class EpubContentHandler : public XmlHandler {
public:
    EpubContentHandler() = default;

    void setData(std::shared_ptr<EpubContent> content) { mContent = std::move(content); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    void addManifestItem(const XmlAttributes& attributes);
    void addSpineItem(const XmlAttributes& attributes);

    std::shared_ptr<EpubContent> mContent;
    bool mInManifest = false;
    bool mInSpine = false;
};

} // namespace common

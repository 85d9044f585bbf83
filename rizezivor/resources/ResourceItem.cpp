#include "rizezivor/resources/ResourceItem.h"

#include "common/text/StringUtils.h"

namespace rizezivor {

using common::StringUtils;

void ResourceItem::setId(const common::String& id) { mId = StringUtils::parseToInt(id, 0); }
void ResourceItem::setReferenceId(const common::String& id) { mReferenceId = StringUtils::parseToInt(id, 0); }
bool ResourceItem::hasName() const noexcept { return StringUtils::isNotBlank(mName); }

const std::shared_ptr<Elements>& ResourceItem::getElements() {
    if (!mElements) {
        mElements = std::make_shared<Elements>();
        mElements->setType(common::String(RESOURCE_ELEMENTS));
    }
    return mElements;
}

common::String ResourceItem::getContent() const {
    common::String text(u"");
    if (!mElements) return text;
    for (const auto& element : *mElements) {
        if (!text.isEmpty()) text.append(u"\r\n");
        // Markers read from lines keep their backslash; one is added only where it is missing,
        // so that content set from text reads back unchanged.
        if (element->hasMarker()) {
            if (!element->getMarker().startsWith(u"\\")) text.append(u'\\');
            text.append(element->getMarker()).append(u' ');
        }
        text.append(element->getContent());
    }
    return text;
}

void ResourceItem::setContent(const common::String& text) {
    const auto& elements = getElements();
    elements->clear();
    for (const common::String& line : StringUtils::splitByNewLine(text)) addContentLine(*elements, line);
}

std::shared_ptr<Element> ResourceItem::addContentLine(Elements& elements, const common::String& line) {
    std::u16string_view view = line.view();
    const std::size_t space = view.find(u' ');
    std::u16string_view marker = view.substr(0, space);
    if (!marker.empty() && marker.front() == u'\\') marker.remove_prefix(1);
    const common::String content = space == std::u16string_view::npos ? common::String(u"") : common::String(view.substr(space + 1));
    return elements.addElement(common::String(marker), content);
}

} // namespace rizezivor

/*
 * Passes each new paragraph or table to the list and returns the same shared object, so that the
 * caller can fill it in afterwards.
 */
#include "rizezivor/parser/usx/UsxParas.h"

namespace rizezivor {

using common::String;

std::shared_ptr<UsxPara> UsxParas::add(const String& style) {
    auto para = std::make_shared<UsxPara>(style);
    add(para);
    return para;
}

std::shared_ptr<UsxTable> UsxParas::addTable() {
    auto table = std::make_shared<UsxTable>();
    add(table);
    return table;
}

String UsxParas::getFirstParaContent(const String& style) const {
    for (const auto& para : *this) {
        if (para->getStyle().equalsIgnoreCase(style)) return para->getText();
    }
    return String(u"");
}

} // namespace rizezivor

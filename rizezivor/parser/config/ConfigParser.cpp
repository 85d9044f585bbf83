#include "rizezivor/parser/config/ConfigParser.h"

#include "common/text/Exceptions.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"

namespace rizezivor {

ConfigParser::ConfigParser() = default;
ConfigParser::~ConfigParser() = default;

void ConfigParser::setLibrary(const std::shared_ptr<AppLibrary>& library) {
    setAppDefinition(library);
}

std::shared_ptr<AppLibrary> ConfigParser::getLibrary() const {
    const auto& app = getAppDefinition();
    if (!app) return nullptr;
    auto library = std::dynamic_pointer_cast<AppLibrary>(app);
    if (!library) throw common::InvalidArgumentException("The app definition is not a library");
    return library;
}

std::shared_ptr<common::XmlHandler> ConfigParser::createHandler() {
    auto handler = std::make_shared<RizezivorConfigHandler>();
    handler->setLibrary(getLibrary());
    handler->setBookCollection(mBookCollection);
    handler->setBook(mBook);
    handler->setAndroidVersion(getAndroidVersion());
    handler->setBuilderProgram(getBuilderProgram());
    setCurrentHandler(handler);
    return handler;
}

} // namespace rizezivor

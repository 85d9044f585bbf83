#include "rizezivor/parser/petal/PetalBookParser.h"

#include "common/lang/Exceptions.h"

namespace rizezivor {

bool PetalBookParser::isPetalBook(const common::String& html) {
    return !html.isNull() && html.view().find(u"PetalFormatVersion") != std::u16string_view::npos;
}

void PetalBookParser::addChaptersFromPetalBook(const common::String&, const std::shared_ptr<common::AudioSource>&) {
    throw common::Exception("PetalBookParser::addChaptersFromPetalBook: the illustrated-book reader is not built yet");
}

} // namespace rizezivor

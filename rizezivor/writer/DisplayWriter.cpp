#include "rizezivor/writer/DisplayWriter.h"

#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Glossary.h"

#include <stdexcept>

namespace rizezivor {

void DisplayWriter::parseGlossary(BookCollection& collection, const std::shared_ptr<Book>& glossaryBook) {
    if (!glossaryBook || !collection.getGlossary().isEmpty()) return;
    throw std::logic_error("DisplayWriter::parseGlossary: writing the glossary pages is not built yet");
}

} // namespace rizezivor

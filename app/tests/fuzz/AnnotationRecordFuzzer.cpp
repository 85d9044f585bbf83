// Feeds arbitrary bytes to the import of a remote annotation record: the bytes, read as UTF-8
// and cut at "\x1f", become the values of the record's fields in turn (odd pieces as numbers,
// so that values of other kinds come too). Nothing may fail; a record that is taken passes
// every check, and written back whole it reads back to the same fields.
#include "annotations/AnnotationRecord.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr const char16_t* kKeys[] = {u"id",      u"type",    u"text",     u"title",        u"date",
                                     u"color",   u"ref",     u"section",  u"deleted",      u"syncDate",
                                     u"syncInstant", u"replacedEdit", u"baseInstant"};

platform::ValueDictionary recordOf(std::string_view bytes) {
    platform::ValueDictionary record;
    std::size_t field = 0;
    while (field < std::size(kKeys)) {
        const std::size_t cut = bytes.find('\x1f');
        const std::string_view piece = bytes.substr(0, cut);
        if (!piece.empty() && piece.front() == '#') {
            record.insert_or_assign(String(kKeys[field]), platform::Value(static_cast<std::int64_t>(piece.size())));
        } else {
            record.insert_or_assign(String(kKeys[field]), platform::Value(String::fromUtf8(piece)));
        }
        ++field;
        if (cut == std::string_view::npos) break;
        bytes.remove_prefix(cut + 1);
    }
    return record;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    String problem;
    auto read = app::AnnotationRecord::fromRemote(platform::Value(recordOf(bytes)), problem);
    if (!read) {
        require(!problem.isEmpty());
        return 0;
    }
    const rizezivor::Annotation& annotation = *read->annotation;
    require(app::AnnotationRecord::isValidId(annotation.getId()));
    require(app::AnnotationRecord::isValidColor(annotation.getColor()));
    require(annotation.getText().size() <= app::AnnotationRecord::MAX_TEXT_LENGTH);
    require(!annotation.hasReference() || annotation.getReference()->hasBookId());
    const auto fields = app::AnnotationRecord::toRecord(annotation, common::DateUtils::getCurrentDate());
    platform::ValueDictionary again;
    for (const auto& [key, value] : fields) again.emplace(key, platform::Value(value));
    String secondProblem;
    auto back = app::AnnotationRecord::fromRemote(platform::Value(again), secondProblem);
    require(back.has_value());
    require(back->annotation->getId() == annotation.getId());
    require(back->annotation->getText() == annotation.getText());
    require(back->annotation->isDeleted() == annotation.isDeleted());
    require(back->annotation->getType() == annotation.getType());
    // No date text past the bound is taken, so none is parsed.
    require(read->replacedEdit.str().size() <= app::AnnotationRecord::MAX_DATE_LENGTH);
    require(read->dateText.str().size() <= app::AnnotationRecord::MAX_DATE_LENGTH);
    return 0;
}

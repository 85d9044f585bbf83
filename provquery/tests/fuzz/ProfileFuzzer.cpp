// Feeds arbitrary bytes as a profile file (the signed message) and as its content (the
// property list), and runs every query on what parses: nothing may crash or read out of bounds,
// and what the tool would print is well-formed XML that reads back to the same answers.
#include "provquery/src/ProfileDecoder.h"
#include "provquery/src/PropertyList.h"
#include "provquery/src/WellFormedXml.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

/// The answers to the key paths, as the tool prints them.
std::vector<std::string> queryAll(const provquery::PropertyList& list) {
    std::vector<std::string> answers;
    for (const char* path : {"ProvisionedDevices", "Entitlements.get-task-allow", "ProvisionsAllDevices",
                             "Entitlements.application-identifier", "ApplicationIdentifierPrefix", "UUID", "a.b.c",
                             "", "."}) {
        provquery::PropertyList::Lookup found = list.find(path);
        answers.emplace_back(found.node == nullptr ? "(none)" : provquery::PropertyList::textOf(found.node));
        if (found.node != nullptr) {
            if (auto size = provquery::PropertyList::listSize(found.node)) {
                for (unsigned i = 0; i < *size && i < 64; ++i) {
                    answers.push_back(provquery::PropertyList::textOf(provquery::PropertyList::listItem(found.node, i)));
                }
            }
        }
    }
    provquery::PropertyList::child(list.find("Entitlements").node, "com.apple.security.application-groups");
    return answers;
}

/// What would be printed is XML, and read again it gives the same answers.
void checkReadBack(const provquery::PropertyList& list) {
    if (provquery::WellFormedXml::error(list.rawText())) std::abort();
    auto again = provquery::PropertyList::parse(list.rawText());
    if (!again || queryAll(*again) != queryAll(list)) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto content = provquery::ProfileDecoder::content(bytes)) {
        if (auto list = provquery::PropertyList::parse(*content)) {
            checkReadBack(*list);
        }
    }
    if (auto list = provquery::PropertyList::parse(bytes)) {
        checkReadBack(*list);
    }
    return 0;
}

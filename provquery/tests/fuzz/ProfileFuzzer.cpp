// Feeds arbitrary bytes as a profile file (the signed message) and as its content (the
// property list), and runs every query on what parses: nothing may crash or read out of bounds.
#include "provquery/src/ProfileDecoder.h"
#include "provquery/src/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

void queryAll(const provquery::PropertyList& list) {
    for (const char* path : {"ProvisionedDevices", "Entitlements.get-task-allow", "ProvisionsAllDevices",
                             "Entitlements.application-identifier", "ApplicationIdentifierPrefix", "UUID", "a.b.c",
                             "", "."}) {
        provquery::PropertyList::Lookup found = list.find(path);
        if (found.node != nullptr) {
            provquery::PropertyList::textOf(found.node);
            if (auto size = provquery::PropertyList::listSize(found.node)) {
                for (unsigned i = 0; i < *size && i < 64; ++i) {
                    provquery::PropertyList::textOf(provquery::PropertyList::listItem(found.node, i));
                }
            }
        }
    }
    provquery::PropertyList::child(list.find("Entitlements").node, "com.apple.security.application-groups");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    if (auto content = provquery::ProfileDecoder::content(bytes)) {
        if (auto list = provquery::PropertyList::parse(*content)) {
            queryAll(*list);
        }
    }
    if (auto list = provquery::PropertyList::parse(bytes)) {
        queryAll(*list);
    }
    return 0;
}

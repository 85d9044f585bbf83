#include "platform/web/MadeUserScripts.h"

#include <webkit/webkit.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

struct Made {
    common::String source;
    bool atDocumentEnd = false;
    std::unique_ptr<WebKitUserScript, decltype(&webkit_user_script_unref)> script{nullptr, &webkit_user_script_unref};
};

/// The latest asked for first.
std::vector<Made>& kept() {
    static std::vector<Made> list;
    return list;
}

std::size_t made = 0;

/// The same source: compared as bytes, much quicker for a page script than code unit by code unit.
bool same(const common::String& a, const common::String& b) {
    return a.isNull() == b.isNull() && a.size() == b.size() &&
           std::memcmp(a.view().data(), b.view().data(), a.size() * sizeof(char16_t)) == 0;
}

}  // namespace

WebKitUserScript* MadeUserScripts::of(const common::String& source, bool atDocumentEnd) {
    std::vector<Made>& list = kept();
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        if (entry->atDocumentEnd != atDocumentEnd || !same(entry->source, source)) continue;
        std::rotate(list.begin(), entry, entry + 1);
        return list.front().script.get();
    }
    const std::string text = source.isNull() ? std::string() : source.toUtf8();
    Made entry{source, atDocumentEnd};
    entry.script.reset(webkit_user_script_new(
        text.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
        atDocumentEnd ? WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_END : WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr,
        nullptr));
    ++made;
    if (list.size() >= Kept) list.pop_back();
    list.insert(list.begin(), std::move(entry));
    return list.front().script.get();
}

std::size_t MadeUserScripts::madeCount() { return made; }

}  // namespace platform

#include "provquery/src/PropertyList.h"

#include "provquery/src/BinaryPlistScan.h"
#include "provquery/src/WellFormedXml.h"

#include "common/io/InputLimits.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <plist/plist.h>
#include <set>
#include <vector>

namespace provquery {

namespace {

plist_t node(const void* value) {
    return const_cast<plist_t>(value);
}

/// Well-formed UTF-8: no stray or missing continuation bytes, no overlong forms, no
/// surrogates, nothing past U+10FFFF.
bool isUtf8(const std::string& text) {
    std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t extra = 0;
        std::uint32_t code = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            code = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            code = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            code = c & 0x07;
        } else {
            return false;
        }
        if (n - i <= extra) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            code = (code << 6) | (next & 0x3F);
        }
        if ((extra == 2 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) ||
            (extra == 3 && (code < 0x10000 || code > 0x10FFFF))) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string xmlOf(plist_t value) {
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(value, &xml, &length);
    std::string text = xml != nullptr ? std::string(xml, length) : std::string();
    plist_to_xml_free(xml);
    return text;
}

/// The date as its XML form writes it ("2026-01-02T03:04:05Z"), so that the answer and the
/// printed list always agree; libplist's own number reader keeps only 32 bits of seconds.
std::string dateText(plist_t value) {
    const std::string xml = xmlOf(value);
    const auto start = xml.find("<date>");
    const auto end = xml.find("</date>");
    if (start == std::string::npos || end == std::string::npos || end < start + 6) return std::string();
    std::string text = xml.substr(start + 6, end - start - 6);
    const auto time = text.find('T');
    if (time != std::string::npos) text[time] = ' ';
    if (!text.empty() && text.back() == 'Z') text.replace(text.size() - 1, 1, " +0000");
    return text;
}

std::string dataText(plist_t value) {
    char* bytes = nullptr;
    uint64_t length = 0;
    plist_get_data_val(value, &bytes, &length);
    std::string text = "<";
    for (uint64_t i = 0; i < length; ++i) {
        if (i > 0 && i % 4 == 0) {
            text += ' ';
        }
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", static_cast<unsigned char>(bytes[i]));
        text += hex;
    }
    std::free(bytes);
    return text + ">";
}

std::string realText(double value) {
    char text[64];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string("nan");
}

} // namespace

std::optional<PropertyList> PropertyList::parse(const std::string& content, std::string* refusal) {
    if (content.empty() || content.size() > UINT32_MAX) {
        return std::nullopt;
    }
    plist_t root = nullptr;
    auto length = static_cast<uint32_t>(content.size());
    bool binary = plist_is_binary(content.data(), length) != 0;
    if (auto bound = boundFault(content, binary)) {
        if (refusal != nullptr) *refusal = "The profile's property list is too large to read: " + *bound + ".";
        return std::nullopt;
    }
    std::optional<std::string> fault;
    if (binary) {
        // libplist would cut a text at a zero byte before anything could see it.
        fault = BinaryPlistScan::fault(content);
        if (!fault) plist_from_bin(content.data(), length, &root);
    } else if (isUtf8(content) && content.find('\0') == std::string::npos) {
        // A zero byte is no XML character; libplist's XML reader would take it into a text.
        plist_from_xml(content.data(), length, &root);
    }
    if (root == nullptr && !fault) {
        return std::nullopt;
    }
    PropertyList list(root, root == nullptr ? std::string() : binary ? xmlOf(root) : content);
    if (!fault) fault = binary ? printFault(list.mRoot, list.mRawText) : WellFormedXml::error(content);
    if (fault) {
        if (refusal != nullptr) *refusal = "The profile's property list cannot be printed as XML that reads back the same: " + *fault + ".";
        return std::nullopt;
    }
    return list;
}

std::optional<std::string> PropertyList::boundFault(const std::string& content, bool binary) {
    constexpr int depth = common::InputLimits::MaxXmlDepth;
    if (binary) return BinaryPlistScan::boundFault(content, depth);
    return isUtf8(content) ? WellFormedXml::nestingFault(content, depth) : std::nullopt;
}

std::optional<std::string> PropertyList::printFault(const void* root, const std::string& xml) {
    if (auto key = twiceNamedKey(root)) return "a dictionary names the key \"" + *key + "\" twice";
    // libplist writes a date it cannot put into words as an empty one, which reads back as 2001.
    if (xml.find("<date/>") != std::string::npos) return std::string("a date lies outside the years XML can write");
    if (!isUtf8(xml) || std::any_of(xml.begin(), xml.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
        }) || xml.find("\xEF\xBF\xBE") != std::string::npos || xml.find("\xEF\xBF\xBF") != std::string::npos) {
        return std::string("a text holds a character XML cannot hold");
    }
    return std::nullopt;
}

std::optional<std::string> PropertyList::twiceNamedKey(const void* root) {
    // Walked with a list of its own: a property list may nest deeper than the stack allows.
    std::vector<plist_t> pending{node(root)};
    while (!pending.empty()) {
        plist_t current = pending.back();
        pending.pop_back();
        if (plist_get_node_type(current) == PLIST_ARRAY) {
            for (uint32_t i = 0; i < plist_array_get_size(current); ++i) pending.push_back(plist_array_get_item(current, i));
        } else if (plist_get_node_type(current) == PLIST_DICT) {
            std::set<std::string> keys;
            plist_dict_iter iter = nullptr;
            plist_dict_new_iter(current, &iter);
            for (;;) {
                char* key = nullptr;
                plist_t value = nullptr;
                plist_dict_next_item(current, iter, &key, &value);
                if (key == nullptr) break;
                std::string name(key);
                std::free(key);
                if (!keys.insert(name).second) {
                    std::free(iter);
                    return name;
                }
                pending.push_back(value);
            }
            std::free(iter);
        }
    }
    return std::nullopt;
}

PropertyList::PropertyList(PropertyList&& other) noexcept
    : mRoot(other.mRoot), mRawText(std::move(other.mRawText)) {
    other.mRoot = nullptr;
}

PropertyList& PropertyList::operator=(PropertyList&& other) noexcept {
    if (this != &other) {
        if (mRoot != nullptr) {
            plist_free(mRoot);
        }
        mRoot = other.mRoot;
        mRawText = std::move(other.mRawText);
        other.mRoot = nullptr;
    }
    return *this;
}

PropertyList::~PropertyList() {
    if (mRoot != nullptr) {
        plist_free(mRoot);
    }
}

PropertyList::Lookup PropertyList::find(const std::string& keyPath) const {
    plist_t current = mRoot;
    std::size_t start = 0;
    for (;;) {
        std::size_t point = keyPath.find('.', start);
        std::string key = keyPath.substr(start, point == std::string::npos ? std::string::npos : point - start);
        plist_type type = plist_get_node_type(current);
        if (type == PLIST_ARRAY) {
            return {nullptr, true};
        }
        current = type == PLIST_DICT ? plist_dict_get_item(current, key.c_str()) : nullptr;
        if (current == nullptr) {
            return {};
        }
        if (point == std::string::npos) {
            return {current, false};
        }
        start = point + 1;
    }
}

const void* PropertyList::child(const void* value, const std::string& key) {
    if (value == nullptr || plist_get_node_type(node(value)) != PLIST_DICT) {
        return nullptr;
    }
    return plist_dict_get_item(node(value), key.c_str());
}

bool PropertyList::isTrue(const void* value) {
    if (value == nullptr || plist_get_node_type(node(value)) != PLIST_BOOLEAN) {
        return false;
    }
    uint8_t flag = 0;
    plist_get_bool_val(node(value), &flag);
    return flag != 0;
}

std::optional<std::string> PropertyList::stringOf(const void* value) {
    if (value == nullptr || plist_get_node_type(node(value)) != PLIST_STRING) {
        return std::nullopt;
    }
    // By the length libplist keeps: its C-string reader stops the whole program when a text
    // holds a zero byte.
    uint64_t length = 0;
    const char* text = plist_get_string_ptr(node(value), &length);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(length)) : std::string();
}

std::optional<unsigned> PropertyList::listSize(const void* value) {
    if (value == nullptr || plist_get_node_type(node(value)) != PLIST_ARRAY) {
        return std::nullopt;
    }
    return plist_array_get_size(node(value));
}

const void* PropertyList::listItem(const void* value, unsigned index) {
    return plist_array_get_item(node(value), index);
}

std::string PropertyList::textOf(const void* value) {
    plist_t item = node(value);
    switch (plist_get_node_type(item)) {
    case PLIST_STRING:
        return stringOf(value).value_or("");
    case PLIST_BOOLEAN:
        return isTrue(value) ? "1" : "0";
    case PLIST_UINT: {
        uint64_t number = 0;
        plist_get_uint_val(item, &number);
        // libplist keeps a negative integer in the same 64 bits.
        return std::to_string(static_cast<std::int64_t>(number));
    }
    case PLIST_REAL: {
        double number = 0;
        plist_get_real_val(item, &number);
        return realText(number);
    }
    case PLIST_DATE:
        return dateText(item);
    case PLIST_DATA:
        return dataText(item);
    default:
        return xmlOf(item);
    }
}

} // namespace provquery

/*
 * Converts between plain characters and the entities of the paragraph text, with one table serving
 * both directions. Null stays null either way.
 */
#include "rizezivor/parser/usx/UsxText.h"

#include <array>
#include <string_view>

namespace rizezivor {

using common::String;

namespace {

struct Entity {
    char16_t character;
    std::u16string_view text;
};

constexpr std::array<Entity, 4> kEntities{{
    {u'&', u"&amp;"},
    {u'<', u"&lt;"},
    {u'>', u"&gt;"},
    {u'"', u"&quot;"},
}};

} // namespace

String UsxText::escape(const String& text) {
    if (text.isNull()) return text;
    std::u16string out;
    out.reserve(text.size());
    for (char16_t c : text) {
        bool replaced = false;
        for (const Entity& entity : kEntities) {
            if (c == entity.character) {
                out.append(entity.text);
                replaced = true;
                break;
            }
        }
        if (!replaced) out.push_back(c);
    }
    return String(std::move(out));
}

String UsxText::unescape(const String& text) {
    if (text.isNull() || !text.contains(u'&')) return text;
    std::u16string_view in = text.view();
    std::u16string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        bool replaced = false;
        if (in[i] == u'&') {
            for (const Entity& entity : kEntities) {
                // substr clips at the end of the text, so a cut-off entity such as "&am" compares
                // unequal and its characters are copied.
                if (in.substr(i, entity.text.size()) == entity.text) {
                    out.push_back(entity.character);
                    // Skips the rest of the entity, the loop adding the last step, so that decoded
                    // output is not read again: "&amp;lt;" becomes "&lt;" and goes no further.
                    i += entity.text.size() - 1;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced) out.push_back(in[i]);
    }
    return String(std::move(out));
}

} // namespace rizezivor

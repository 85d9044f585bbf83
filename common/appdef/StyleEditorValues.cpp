#include "common/appdef/StyleEditorValues.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/font/Fonts.h"
#include "common/text/StringUtils.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace common {

namespace {

using Names = std::initializer_list<std::u16string_view>;

void append(StringList& list, Names names) {
    for (std::u16string_view name : names) list.emplace_back(name);
}

bool startsWithAny(const String& text, Names prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::u16string_view prefix) { return text.startsWith(prefix); });
}

bool containsAny(const String& text, Names parts) {
    return std::any_of(parts.begin(), parts.end(), [&](std::u16string_view part) { return text.contains(part); });
}

/// "font-family", "font-size", "font-weight", "font-style", "color": the text properties of
/// interface elements that take no decoration or background.
void addTextProperties(StringList& list) {
    append(list, {u"font-family", u"font-size", u"font-weight", u"font-style", u"color"});
}

/// Rules for the styles of the text pages (div., span., table, td., body, a:link, a.).
bool addPageStyleProperties(const String& name, StringList& list) {
    if (name.startsWith(u"div.")) {
        append(list, {u"padding-top", u"padding-bottom", u"padding-left", u"padding-right"});
        if (name == u"div.footer") append(list, {u"margin-top"});
        append(list, {u"text-align", u"text-indent", u"line-height"});
        StyleEditorValues::addFontProperties(list);
    } else if (name.startsWith(u"span.")) {
        StyleEditorValues::addFontProperties(list);
        append(list, {u"position", u"top", u"bottom"});
    } else if (name.startsWith(u"table")) {
        append(list, {u"font-family", u"font-size", u"padding-left", u"padding-right"});
    } else if (name.startsWith(u"td.")) {
        StyleEditorValues::addFontProperties(list);
        append(list, {u"text-align", u"padding-left", u"padding-right"});
    } else if (name.startsWith(u"body")) {
        append(list, {u"direction"});
        StyleEditorValues::addFontProperties(list);
        append(list, {u"line-height", u"margin-top", u"margin-bottom", u"margin-left", u"margin-right"});
    } else if (name.startsWith(u"a:link")) {
        append(list, {u"color", u"text-decoration"});
    } else if (name.startsWith(u"a.")) {
        StyleEditorValues::addFontProperties(list);
    } else {
        return false;
    }
    return true;
}

/// Rules for the interface styles whose names do not begin with "ui.search".
bool addInterfaceStyleProperties(const String& name, StringList& list) {
    if (name.startsWith(u"ui.bar.")) {
        append(list, {u"color-top", u"color-bottom"});
    } else if (startsWithAny(name, {u"ui.background", u"ui.footnote-popup"}) || name.contains(u"highlighting") ||
               name == u"ui.dialog") {
        append(list, {u"background-color"});
    } else if (name == u"ui.dialog.button" || startsWithAny(name, {u"ui.selector.", u"ui.menu", u"ui.message-box"})) {
        addTextProperties(list);
    } else if (name.startsWith(u"ui.button.")) {
        StyleEditorValues::addFontProperties(list);
        if (!containsAny(name, {u"list", u"intro", u"about"})) append(list, {u"width"});
        if (!name.contains(u"about")) append(list, {u"height"});
    } else if (name.startsWith(u"ui.text.")) {
        StyleEditorValues::addFontProperties(list);
        if (name == u"ui.text.book-group-title") append(list, {u"height"});
    } else {
        return false;
    }
    return true;
}

/// Rules for the search screen and the remaining list and title styles.
bool addSearchAndListStyleProperties(const String& name, StringList& list) {
    if (name == u"ui.search.button") {
        StyleEditorValues::addFontProperties(list);
    } else if (name == u"ui.search.buttons") {
        StyleEditorValues::addFontProperties(list);
        append(list, {u"width", u"height"});
    } else if (name == u"ui.search.checkbox" ||
               startsWithAny(name, {u"ui.search.entry-text", u"ui.search.results", u"ui.search.progress-label",
                                    u"ui.search.info-panel"})) {
        addTextProperties(list);
    } else if (startsWithAny(name, {u"ui.search.progress-button", u"ui.tabs", u"ui.search-title", u"ui.list-item",
                                    u"ui.viewer-title", u"ui.alphabet-button"})) {
        StyleEditorValues::addFontProperties(list);
    } else {
        return false;
    }
    return true;
}

/// A number followed by a unit, for each number from `from` to `to` (inclusive) in steps.
void appendRange(StringList& list, int from, int to, int step, std::u16string_view unit) {
    for (int value = from; step > 0 ? value <= to : value >= to; value += step) {
        list.push_back(String::number(value) + unit);
    }
}

void appendFontFamilies(StringList& list, const Fonts& fonts) {
    for (const auto& font : fonts) {
        const String& family = font->getFamily();
        if (StringUtils::isBlank(family)) continue;
        if (std::find(list.begin(), list.end(), family) != list.end()) continue;
        list.push_back(family);
    }
    append(list, {u"system"});
}

void appendFontSizes(StringList& list, const String& styleName) {
    if (styleName.startsWith(u"span.")) {
        appendRange(list, 60, 160, 5, u"%");
    } else if (styleName.startsWith(u"ui.")) {
        appendRange(list, 10, 40, 1, u"sp");
    }
}

void appendColors(StringList& list, const ColorDefs& colorDefs) {
    for (const auto& definition : colorDefs) list.push_back(definition->getName());
    append(list, {u"white", u"black", u"silver", u"green", u"blue", u"navy", u"cyan", u"red", u"yellow", u"magenta"});
}

/// "0", then pixel lengths and percentages: the 45 spacing values.
void appendSpacings(StringList& list) {
    append(list, {u"0"});
    appendRange(list, 1, 16, 1, u"px");
    appendRange(list, 18, 30, 2, u"px");
    append(list, {u"40px", u"50px", u"60px"});
    appendRange(list, 1, 16, 1, u"%");
    append(list, {u"18%", u"20%"});
}

/// The properties that take a fixed list of words, with their words.
const std::vector<std::pair<std::u16string_view, std::vector<std::u16string_view>>>& keywordTable() {
    static const std::vector<std::pair<std::u16string_view, std::vector<std::u16string_view>>> table = {
        {u"font-weight", {u"normal", u"bold"}},
        {u"font-style", {u"normal", u"italic"}},
        {u"position", {u"absolute", u"fixed", u"relative"}},
        {u"text-align", {u"left", u"center", u"right", u"justify"}},
        {u"text-decoration", {u"none", u"underline"}},
        {u"text-transform", {u"none", u"capitalize", u"lowercase", u"uppercase"}},
        {u"direction", {u"LTR", u"RTL"}},
        {u"display", {u"inline", u"block"}},
        {u"float", {u"left", u"right"}},
        {u"vertical-align", {u"baseline", u"sub", u"super", u"top", u"text-top", u"middle", u"bottom", u"text-bottom"}},
    };
    return table;
}

void appendKeywordValues(StringList& list, const String& property) {
    for (const auto& [name, words] : keywordTable()) {
        if (property == name) {
            for (std::u16string_view word : words) list.emplace_back(word);
            return;
        }
    }
}

} // namespace

StringList StyleEditorValues::getRelevantStyleProperties(const String& styleName) {
    StringList properties;
    if (!addPageStyleProperties(styleName, properties) && !addInterfaceStyleProperties(styleName, properties)) {
        addSearchAndListStyleProperties(styleName, properties);
    }
    return properties;
}

void StyleEditorValues::addFontProperties(StringList& properties) {
    append(properties, {u"font-family", u"font-size", u"font-weight", u"font-style", u"text-decoration", u"color",
                        u"background-color"});
}

StringList StyleEditorValues::getPossiblePropertyValues(const String& styleName, const String& propertyName,
                                                        const Fonts& fonts, const ColorDefs& colorDefs) {
    StringList values{String(u"")};
    if (propertyName == u"font-family") {
        appendFontFamilies(values, fonts);
    } else if (propertyName == u"font-size") {
        appendFontSizes(values, styleName);
    } else if (startsWithAny(propertyName, {u"color", u"background-color"})) {
        appendColors(values, colorDefs);
    } else if (propertyName == u"line-height") {
        appendRange(values, 112, 90, -2, u"%");
    } else if (startsWithAny(propertyName, {u"padding-", u"margin-"}) || propertyName == u"text-indent") {
        appendSpacings(values);
    } else {
        appendKeywordValues(values, propertyName);
    }
    return values;
}

} // namespace common

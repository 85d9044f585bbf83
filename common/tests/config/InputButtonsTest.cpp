#include "common/config/InputButton.h"
#include "common/config/InputButtonRow.h"
#include "common/config/InputButtonRows.h"

#include <gtest/gtest.h>

#include <vector>

using common::InputButton;
using common::InputButtonRow;
using common::InputButtonRows;
using common::String;

TEST(InputButtonTest, ParsesDefinitions) {
    struct Case {
        const char16_t* definition;
        const char16_t* value;
        const char16_t* display; // nullptr: null display form
    };
    const Case cases[] = {
        {u"a|A", u"a", u"A"},
        {u" a | A ", u"a", u"A"},
        {u"a|", u"a", nullptr}, // a trailing separator adds no piece
        {u"a||", u"a", u""},
        {u"a|b|c", u"a", u"b"},
        {u"|x", u"|x", u"|x"}, // a leading "|" is part of the text
        {u"|", u"|", u"|"},
        {u"ŋ", u"ŋ", u"ŋ"},
        {u" ŋ ", u" ŋ ", u" ŋ "}, // without "|" nothing is trimmed
        {u"", u"", u""},
        {u" |x", u"", u"x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.definition));
        InputButton button{String(c.definition)};
        EXPECT_EQ(button.getStringValue(), c.value);
        if (c.display == nullptr) {
            EXPECT_TRUE(button.getDisplayForm().isNull());
        } else {
            EXPECT_EQ(button.getDisplayForm(), c.display);
        }
    }
}

TEST(InputButtonRowTest, AddButtonAppendsToTheRowsOwnList) {
    InputButtonRow row;
    EXPECT_TRUE(row.getButtons().isEmpty());
    auto first = row.addButton(String(u"a|A"));
    row.addButton(String(u"b"));
    ASSERT_EQ(row.getButtons().size(), 2);
    EXPECT_EQ(row.getButtons().get(0), first);
    EXPECT_EQ(row.getButtons().get(1)->getStringValue(), u"b");
    row.getButtons().clear(); // the list itself, not a copy
    EXPECT_TRUE(row.getButtons().isEmpty());
}

namespace {

/// Rows built from lists of button definitions; an empty list makes an empty row.
InputButtonRows makeRows(const std::vector<std::vector<const char16_t*>>& rows) {
    InputButtonRows result;
    for (const auto& definitions : rows) {
        auto row = result.addRow();
        for (const char16_t* definition : definitions) row->addButton(String(definition));
    }
    return result;
}

} // namespace

TEST(InputButtonRowsTest, TextForm) {
    struct Case {
        std::vector<std::vector<const char16_t*>> rows;
        const char16_t* expected;
    };
    const Case cases[] = {
        {{}, u""},
        {{{u"a", u"b|B"}, {u"c"}}, u"a b|B\\nc"},
        {{{u"a|a", u"b| "}, {u"c|"}}, u"a b\\nc"}, // equal or blank display forms are left out
        {{{}, {u"a"}}, u"a"},                       // an empty first row writes nothing
        {{{u"a"}, {}, {u"b"}}, u"a\\n\\nb"},        // an empty middle row leaves two separators
        {{{u"a"}, {}}, u"a\\n"},
        {{{u"ŋ|Ŋ", u"|"}}, u"ŋ|Ŋ |"},
        {{{u"A|a"}}, u"A|a"}, // display differs only in case: written
    };
    for (const Case& c : cases) {
        InputButtonRows rows = makeRows(c.rows);
        EXPECT_EQ(rows.getAsString(), c.expected);
    }
}

TEST(InputButtonRowsTest, AddRowAndClear) {
    InputButtonRows rows;
    auto row = rows.addRow();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.get(0), row);
    EXPECT_TRUE(row->getButtons().isEmpty());
    rows.clear();
    EXPECT_TRUE(rows.isEmpty());
    EXPECT_EQ(rows.getAsString(), u"");
}

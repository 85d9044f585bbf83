#include "imprint/editing/TextReferenceSplit.h"

#include <gtest/gtest.h>

namespace {

using imprint::TextReferenceSplit;

TEST(TextReferenceSplitTest, ShownTextTrimsSpacesButNotLineBreaks) {
    EXPECT_EQ(TextReferenceSplit::shownText(u"  Jesus wept.  ", u" John 11:35\t"), u"Jesus wept.\nJohn 11:35");
    EXPECT_EQ(TextReferenceSplit::shownText(u"\u3000a\n", u""), u"a\n");
    EXPECT_EQ(TextReferenceSplit::shownText(u"", u"John 11:35"), u"\nJohn 11:35");
}

TEST(TextReferenceSplitTest, LastLineIsTheReferenceWhileItHoldsItsStart) {
    struct Case {
        const char16_t* edited;
        const char16_t* reference;
        bool present;
        const char16_t* wantText;
        const char16_t* wantReference;
    };
    const Case cases[] = {
        // Unchanged: trimmed text and the reference.
        {u"Jesus wept.\nJohn 11:35", u"John 11:35", true, u"Jesus wept.", u"John 11:35"},
        // Three lines, the reference kept: the first two (trimmed as a whole) are the text.
        {u" one\ntwo \n  John 11:35 ", u"John 11:35", true, u"one\ntwo", u"John 11:35"},
        // The book name shortened: the probe "John" is gone, the whole edit is the text.
        {u"Jesus wept.\nJn 11:35", u"John 11:35", true, u"Jesus wept.\nJn 11:35", u""},
        // The line break deleted: one line, stored whole.
        {u"Jesus wept. John 11:35", u"John 11:35", true, u"Jesus wept. John 11:35", u""},
        // No reference at the start: stored as typed, untrimmed.
        {u" a\nb \n", u"", false, u" a\nb \n", u""},
        // A reference shorter than four characters is searched in full.
        {u"text\nPs 1", u"Ps", true, u"text", u"Ps 1"},
        // Carriage returns and the Unicode separators are line breaks too.
        {u"text\r\nJohn 1", u"John 1", true, u"text", u"John 1"},
        {u"text\u2028John 1", u"John 1", true, u"text", u"John 1"},
        // Apostrophes and markup stay as they are.
        {u"'90s <b>&#39\nJohn 1", u"John 1", true, u"'90s <b>&#39", u"John 1"},
        // A reference of white space alone claims no line.
        {u"one\ntwo", u"  ", true, u"one\ntwo", u""},
    };
    for (const Case& c : cases) {
        const auto parts = TextReferenceSplit::split(c.edited, c.reference, c.present);
        EXPECT_EQ(parts.text, common::String(c.wantText)) << common::String(c.edited).toUtf8();
        EXPECT_EQ(parts.reference, common::String(c.wantReference)) << common::String(c.edited).toUtf8();
    }
}

// What the screen shows, left as it is, comes back as the text and the reference it was made
// of (trimmed as shown), whatever white space the reference came with.
TEST(TextReferenceSplitTest, AnUneditedTextComesBackAsItsTextAndReference) {
    struct Case {
        const char16_t* text;
        const char16_t* reference;
        const char16_t* wantText;
        const char16_t* wantReference;
    };
    const Case cases[] = {
        {u"Jesus wept.", u"John 11:35", u"Jesus wept.", u"John 11:35"},
        {u"  Jesus wept.  ", u"John 11:35\t", u"Jesus wept.", u"John 11:35"},
        {u"Jesus wept.", u" John 11:35\t", u"Jesus wept.", u"John 11:35"},
        {u"Jesus wept.", u"\tPs 1", u"Jesus wept.", u"Ps 1"},
        {u"one\ntwo", u"\u3000\u00a0John 1:1", u"one\ntwo", u"John 1:1"},
    };
    for (const Case& c : cases) {
        const common::String shown = TextReferenceSplit::shownText(c.text, c.reference);
        const auto parts = TextReferenceSplit::split(shown, c.reference, true);
        EXPECT_EQ(parts.text, common::String(c.wantText)) << shown.toUtf8();
        EXPECT_EQ(parts.reference, common::String(c.wantReference)) << shown.toUtf8();
    }
}

}  // namespace

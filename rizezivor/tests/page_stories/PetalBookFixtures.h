#pragma once

// Illustrated books for the tests: a book with a cover, three story pages and back matter in
// the editor's usual writing, and the same pages minified, in upper case and across lines.

#include "common/text/String.h"

namespace rizezivor::storytest {

inline const char16_t* const kHead =
    u"<head><meta charset=\"UTF-8\"><meta name=\"PetalFormatVersion\" content=\"2.1\">"
    u"<title>The Lost Sheep</title><link rel=\"stylesheet\" href=\"basePage.css\"></head>";

/// Cover, title page, three story pages, back matter.
inline common::String storyBook() {
    return common::String(
        u"<!DOCTYPE html>\n<html>\n") + kHead + u"\n<body>\n"
        u"<div class=\"petal-page cover coverColor A5Portrait\" data-page=\"required\">\n"
        u"  <div class=\"petal-backgroundImage\" style=\"background-image:url(&quot;cover.jpg&quot;)\"></div>\n"
        u"</div>\n"
        u"<div class=\"petal-page titlePage A5Portrait\"><div class=\"petal-editable\">Title</div></div>\n"
        u"<div class=\"petal-page numberedPage A5Portrait\" data-page=\"1\" data-backgroundaudio=\"audio/Meadow%20Song.mp3\" data-backgroundaudiovolume=\"0.5\">\n"
        u"  <div class=\"marginBox\">\n"
        u"    <div class=\"petal-backgroundImage\" style=\"background-image:url(&quot;field%20one.jpg&quot;)\" data-initialrect=\"0 0 1 1\" data-finalrect=\"0.1 0.1 0.5 0.5\" data-duration=\"6.5\"></div>\n"
        u"    <div class=\"petal-editable petal-visibility-code-on\" lang=\"en\" contenteditable=\"true\"><p><span class=\"audio-sentence\" id=\"s1\">A shepherd had a hundred sheep.</span> <span class=\"audio-sentence\" id=\"s2\">One was lost.</span></p></div>\n"
        u"    <div class=\"petal-editable\" lang=\"fr\"><div><p>Un berger avait cent brebis.</p></div></div>\n"
        u"  </div>\n"
        u"</div>\n"
        u"<div class=\"petal-page numberedPage A5Portrait\"><img src=\"hills.png\"><img src=\"later.png\"><div class=\"petal-editable petal-visibility-code-on\"><p>He looked on every hill.</p></div></div>\n"
        u"<div class=\"petal-page numberedPage A5Portrait\"><div class=\"petal-editable petal-visibility-code-on\"><p>He found it &amp; was glad.</p></div></div>\n"
        u"<div class=\"petal-page petal-backMatter\"><p>The end</p></div>\n"
        u"</body>\n</html>\n";
}

/// Two story pages, written as minifiers and other editors write them.
inline common::String unusualBook() {
    return common::String(u"<html>") + kHead +
           u"<body><DIV CLASS=\"petal-page numberedPage\"><DIV class=\"petal-editable\" lang=\"en\">hidden "
           u"first</DIV><div class=\"petal-editable petal-visibility-code-on\"><p>First page.</p></div></DIV><div\n"
           u"class=\"petal-page\"\ndata-page=\"2\"><IMG\nsrc=\"two.png\"><div class=\"petal-editable "
           u"petal-visibility-code-on\"><p>Second page.</p></div></div></body></html>";
}

} // namespace rizezivor::storytest

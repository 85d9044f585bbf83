#include "webpanes/WebPanePageScript.h"

namespace app {

const common::String& webPanePageScript() {
    static const common::String script = common::String::fromUtf8(R"JS((function () {
    // A verse's elements: the one of its id (else of its id + "a"), then id + "+1", "+2"...
    function verseElements(id) {
        var list = [];
        var first = document.getElementById(id) || document.getElementById(id + 'a');
        if (first) list.push(first);
        for (var n = 1; ; n++) {
            var more = document.getElementById(id + '+' + n);
            if (!more) break;
            list.push(more);
        }
        return list;
    }
    window.kavPaneHighlightVerse = function (id, colour) {
        verseElements(String(id)).forEach(function (e) { e.style.backgroundColor = String(colour); });
    };
    window.kavPaneGoToVerse = function (id, smooth) {
        var list = verseElements(String(id));
        if (list.length) list[0].scrollIntoView({ behavior: smooth ? 'smooth' : 'auto', block: 'start' });
    };
    window.kavPaneSetFontSize = function (px) { document.body.style.fontSize = Number(px) + 'px'; };
    window.kavPaneSetLineHeight = function (percent) { document.body.style.lineHeight = Number(percent) + '%'; };
    // The reader's own scrolling (wheel, touch, keys, pointer) counts as a drag until the page
    // has been still for a moment.
    var reader = false, timer = null;
    function post(phase) {
        try {
            window.webkit.messageHandlers.kavPaneScroll.postMessage({
                phase: phase, y: window.scrollY,
                contentHeight: document.documentElement.scrollHeight, viewportHeight: window.innerHeight });
        } catch (e) {}
    }
    function begin() { if (!reader) { reader = true; post('begin'); } }
    ['wheel', 'touchstart', 'keydown', 'mousedown'].forEach(function (type) {
        window.addEventListener(type, begin, { passive: true, capture: true });
    });
    window.addEventListener('scroll', function () {
        post('scroll');
        if (!reader) return;
        clearTimeout(timer);
        timer = setTimeout(function () { reader = false; post('end'); }, 250);
    }, { passive: true });
})();
)JS");
    return script;
}

}  // namespace app

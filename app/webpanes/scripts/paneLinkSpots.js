// For the tests that drive the built program: the middle of the first link of each kind wholly
// in view, and the link with the keyboard (or the verse text that stops it, as its verse's
// number link): its code, its middle and the name assistive technology reads for it (its label,
// else its text and its pictures' descriptions).
(function () {
    var kinds = { 'F': 'footnote', 'X': 'crossref', 'G': 'glossary', 'R': 'reference', 'N': 'note', 'B': 'bookmark', 'I': 'picture', 'A': 'audio' };
    function spots() {
        var out = {}, height = window.innerHeight, width = window.innerWidth;
        var anchors = document.querySelectorAll('a[href]');
        for (var i = 0; i < anchors.length; i++) {
            var code = anchors[i].getAttribute('href') || '';
            var kind = code.indexOf('VIDEO-') === 0 ? 'video' : code.charAt(1) === '-' ? kinds[code.charAt(0)] : null;
            if (!kind || out[kind]) continue;
            // A video's play link holds only its centred picture: the picture is what takes a click.
            var picture = kind === 'video' ? anchors[i].querySelector('img') : null;
            var box = (picture || anchors[i]).getBoundingClientRect();
            if (box.width < 1 || box.top < 0 || box.left < 0 || box.bottom > height || box.right > width) continue;
            out[kind] = { x: box.left + box.width / 2, y: box.top + box.height / 2, code: code };
        }
        var active = document.activeElement;
        // A verse's text that stops the keyboard where the verse has no number: told as that number's link.
        var verse = active && active.getAttribute ? active.getAttribute('data-verse-stop') : null;
        var link = active && (active.tagName === 'A' || verse) ? active : null;
        var code = !link ? '' : verse ? 'V-' + verse : link.getAttribute('href') || '';
        // Whether the page stood still when measured (a link scrolled into view may still move).
        var still = typeof window.kavPaneStandsStill !== 'function' || window.kavPaneStandsStill();
        var report = { width: width, spots: out, focused: code, still: still };
        if (link) {
            var at = link.getBoundingClientRect();
            report.focusedAt = { x: at.left + at.width / 2, y: at.top + at.height / 2 };
            report.focusedName = nameOf(link);
        }
        try { window.webkit.messageHandlers.kavLinkSpots.postMessage(report); } catch (e) {}
    }
    function nameOf(link) {
        var label = (link.getAttribute('aria-label') || '').trim();
        if (label) return label;
        var text = '';
        (function walk(node) {
            for (var child = node.firstChild; child; child = child.nextSibling) {
                if (child.nodeType === 3) text += child.data;
                else if (child.tagName === 'IMG') text += ' ' + (child.getAttribute('alt') || '') + ' ';
                else if (child.nodeType === 1) walk(child);
            }
        })(link);
        return text.replace(/\s+/g, ' ').trim();
    }
    var timer = null;
    function later() { clearTimeout(timer); timer = setTimeout(spots, 300); }
    window.addEventListener('scroll', later, { passive: true });
    window.addEventListener('resize', later);
    document.addEventListener('focusin', later);
    window.addEventListener('kavpanestill', later);
    spots();
})();

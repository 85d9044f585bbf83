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
        // The link with the keyboard: its code.
        var active = document.activeElement;
        var focused = active && active.tagName === 'A' ? active.getAttribute('href') || '' : '';
        try { window.webkit.messageHandlers.kavLinkSpots.postMessage({ width: width, spots: out, focused: focused }); } catch (e) {}
    }
    var timer = null;
    function later() { clearTimeout(timer); timer = setTimeout(spots, 300); }
    window.addEventListener('scroll', later, { passive: true });
    window.addEventListener('resize', later);
    document.addEventListener('focusin', later);
    spots();
})();

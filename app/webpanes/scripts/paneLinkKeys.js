// A link of the page activated without a pointer (Return on it, or assistive technology's
// activation, whose click counts no clicks): the page tells the app which link it is and where
// it stands in the view ("linkKeyed", before the link's own action reaches the app), so that what
// it opens is placed at it and gives the keyboard back to it. A pointer's click is told by its
// tap. kavFocusLink(code) gives the keyboard back to the page's first link of that code.
(function () {
    document.addEventListener('click', function (event) {
        if (event.detail !== 0 || !event.target || !event.target.closest) return;
        var link = event.target.closest('a[href]');
        if (!link) return;
        // A link broken over two lines: its first line.
        var boxes = link.getClientRects();
        var box = boxes.length ? boxes[0] : link.getBoundingClientRect();
        try {
            window.webkit.messageHandlers.linkKeyed.postMessage({
                code: link.getAttribute('href'), x: box.left, y: box.top, width: box.width, height: box.height
            });
        } catch (e) {}
    }, true);
    window.kavFocusLink = function (code) {
        var links = document.querySelectorAll('a[href]');
        for (var i = 0; i < links.length; i++) {
            if (links[i].getAttribute('href') === String(code)) {
                links[i].focus({ preventScroll: true });
                return true;
            }
        }
        return false;
    };
})();

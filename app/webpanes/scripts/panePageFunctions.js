(function () {
    function byId(id) { return document.getElementById(id); }
    // A verse's first element: the one of its id, else of its id + "a".
    function verseElement(id) { return byId(id) || byId(id + 'a'); }
    // A verse's elements: its first, then id + "+1", "+2"... while they exist.
    function verseElements(id) {
        var list = [];
        // The unnumbered sections ("+1", "+2" ...) belong to no verse.
        if (!id) return list;
        var first = verseElement(id);
        if (first) list.push(first);
        for (var n = 1; ; n++) {
            var more = byId(id + '+' + n);
            if (!more) break;
            list.push(more);
        }
        return list;
    }
    window.kavPaneHighlightVerse = function (id, colour) {
        verseElements(String(id)).forEach(function (e) { e.style.backgroundColor = String(colour); });
    };
    window.kavPaneSetFontSize = function (px) { document.body.style.fontSize = Number(px) + 'px'; };
    window.kavPaneSetLineHeight = function (percent) { document.body.style.lineHeight = Number(percent) + '%'; };
    // What the app scrolls is no key's step (the key's flag below).
    var readerKey = false;
    window.kavPaneScrollTo = function (y, smooth) {
        readerKey = false;
        window.scrollTo({ left: window.scrollX, top: Number(y), behavior: smooth ? 'smooth' : 'auto' });
    };
    // Straight to the verse's element (its offsetTop), in one call: a key sent to the page after
    // the call meets the page at that place. Nothing for a verse absent or at the very top.
    window.kavPaneJumpToVerse = function (id) {
        var el = verseElement(String(id));
        if (!el || el.offsetTop <= 0) return 0;
        readerKey = false;
        window.scrollTo({ left: window.scrollX, top: el.offsetTop, behavior: 'auto' });
        return el.offsetTop;
    };
    window.kavPaneScrollToEnd = function () {
        var page = document.scrollingElement || document.documentElement;
        readerKey = false;
        window.scrollTo({ left: window.scrollX, top: page.scrollHeight, behavior: 'auto' });
    };
    // The element's offsetTop; with checkVisible 0 when its bottom is in view (checkvisible
    // posts that bottom to the app first).
    window.kavPaneLocateElement = function (id, checkVisible) {
        var el = verseElement(String(id));
        if (!el) return 0;
        if (checkVisible && checkvisible(el)) return 0;
        return el.offsetTop;
    };
    window.kavPaneElementVisible = function (id) {
        var el = verseElement(String(id));
        return el && topcheckvisible(el) ? 1 : 0;
    };
    window.kavPaneFirstVisibleNumber = function () {
        for (var num = 1; num < 500; num++) {
            var el = byId(String(num));
            if (el && topcheckvisible(el)) return num;
            el = byId(num + 'a');
            if (el && topcheckvisible(el)) return num;
        }
        return -1;
    };
    window.kavPaneWindowHeight = function () { return viewPortHeight(); };
    window.kavPaneFadeElement = function (id, highlight, background) {
        id = String(id);
        var el = id ? verseElement(id) : null;
        for (var n = 1; el; n++) {
            fade(el, highlight, background, '', 3000);
            el = byId(id + '+' + n);
        }
    };
    // A key the page took that scrolls it (none of the page's own handlers stopped it): the
    // first step after it is the reader's ("reader"), however late a loaded machine makes it
    // come. Three frames without a step after the key, and it moved nothing; a scroll the app
    // asks for is the app's.
    var scrollKeys = { ArrowUp: 1, ArrowDown: 1, PageUp: 1, PageDown: 1, Home: 1, End: 1, ' ': 1 };
    var framesSinceKey = 0, countingFrames = false;
    function countFrames() {
        window.requestAnimationFrame(function () {
            if (!readerKey || ++framesSinceKey >= 3) {
                readerKey = false;
                countingFrames = false;
                return;
            }
            countFrames();
        });
    }
    window.addEventListener('keydown', function (event) {
        if (event.defaultPrevented || !scrollKeys[event.key] || event.altKey || event.ctrlKey || event.metaKey) return;
        readerKey = true;
        framesSinceKey = 0;
        if (!countingFrames) {
            countingFrames = true;
            countFrames();
        }
    });
    // Every report says that the page tells when it stands still ("settles").
    function report(phase) {
        var reader = phase === 'scroll' && readerKey;
        if (reader) readerKey = false;
        try {
            window.webkit.messageHandlers.kavPaneScroll.postMessage({
                phase: phase, y: window.scrollY, settles: true, reader: reader,
                contentHeight: document.documentElement.scrollHeight, viewportHeight: window.innerHeight });
        } catch (e) {}
    }
    // Once the offset has stayed the same over two animation frames after a step, the page stands
    // still: an animation (the engine's, for a key or the wheel, or one the app asked for) has
    // ended. Told as "still", which the app's rest waits for: on a loaded machine frames come
    // further apart than any quiet time.
    var watching = false, lastY = 0, sameFrames = 0;
    function watchForStill() {
        window.requestAnimationFrame(function () {
            var y = window.scrollY;
            if (y !== lastY) {
                lastY = y;
                sameFrames = 0;
            } else if (++sameFrames >= 2) {
                watching = false;
                report('still');
                window.dispatchEvent(new Event('kavpanestill'));
                return;
            }
            watchForStill();
        });
    }
    // Whether the page stands still (no step since its last two frames); the "kavpanestill"
    // event tells when it comes to.
    window.kavPaneStandsStill = function () { return !watching; };
    var framePending = false;
    window.addEventListener('scroll', function () {
        if (!watching) {
            watching = true;
            lastY = window.scrollY;
            sameFrames = 0;
            watchForStill();
        }
        if (framePending) return;
        framePending = true;
        window.requestAnimationFrame(function () {
            framePending = false;
            report('scroll');
        });
    }, { passive: true });
    // Where the page stands once it has loaded or changed size, so that page keys know its
    // ends before any scroll.
    window.addEventListener('load', function () { report('load'); });
    window.addEventListener('resize', function () { report('load'); });
})();

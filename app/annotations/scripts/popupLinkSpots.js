// For the tests that drive the built program: a popup's or list's page reports the middle of
// the first link of each code ("R-", "L-", "D-", ... by the letters before the "-"; "web" for
// web addresses; "menu" for an entry's menu button; "row" for a list entry's text) wholly in
// view, how much text it shows and how far it is scrolled;
// once now and again whenever the page changes (a menu opened, an entry hidden) or its view is
// resized (a popup fitted to its text, or shown again at its own size after a nested one) or
// scrolled. Run
// again (the popup shown again), it reports once more and does not watch the page a second time.
(function () {
    if (window.kavPopupLinksReport) { window.kavPopupLinksReport(); return; }
    function report() {
        var out = {}, height = window.innerHeight, width = window.innerWidth;
        var anchors = document.querySelectorAll('a[href], .dropbtn');
        for (var i = 0; i < anchors.length; i++) {
            var code = anchors[i].getAttribute('href') || '';
            var found = /^([A-Za-z]+)-/.exec(code);
            var kind = anchors[i].classList.contains('dropbtn') ? 'menu' : /^https?:/.test(code) ? 'web' : (found ? found[1] : '');
            if (!kind || out[kind]) continue;
            var box = anchors[i].getBoundingClientRect();
            if (box.width < 1 || box.height < 1 || box.top < 0 || box.left < 0 || box.bottom > height || box.right > width) continue;
            out[kind] = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
        }
        // A list's first entry shown: its text, where a click opens it.
        var row = document.querySelector('.annotation-item-block:not(.hidden) .annotation-item-text');
        var rowBox = row ? row.getBoundingClientRect() : null;
        if (rowBox && rowBox.width >= 1 && rowBox.top >= 0 && rowBox.bottom <= height) {
            out.row = { x: rowBox.left + Math.min(rowBox.width / 2, 40), y: rowBox.top + rowBox.height / 2 };
        }
        var text = document.body ? document.body.innerText.trim().length : 0;
        var scrolled = Math.round(window.scrollY);
        try { window.webkit.messageHandlers.kavPopupLinks.postMessage({ spots: out, text: text, scrolled: scrolled }); } catch (e) {}
    }
    var timer = null;
    function later() { if (timer === null) timer = setTimeout(function () { timer = null; report(); }, 150); }
    window.kavPopupLinksReport = report;
    new MutationObserver(later).observe(document.documentElement, { attributes: true, childList: true, subtree: true });
    window.addEventListener('resize', later);
    window.addEventListener('scroll', later, { passive: true });
    report();
})();

// For the tests that drive the built program: a popup's or list's page reports the middle of
// the first link of each code ("R-", "L-", "D-", ... by the letters before the "-"; "web" for
// web addresses; "menu" for an entry's menu button; "row" for a list entry's text) wholly in
// view, how much text it shows, how far it is scrolled and what has the keyboard ("menu", "entry",
// a link's code letters; with the entry's number: "menu 0"; and as the element and its name:
// "button Actions"; whether it is wholly in view, and its entry's reference); once now and again whenever the page changes (a menu opened, an entry
// hidden), the keyboard moves or its view is resized (a popup fitted to its text, or shown again
// at its own size after a nested one) or scrolled. Run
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
        var control = document.activeElement && document.activeElement !== document.body ? document.activeElement : null;
        var named = control ? control.tagName.toLowerCase() + ' ' + (control.getAttribute('aria-label') || control.textContent.trim()) : '';
        var scrolled = Math.round(window.scrollY);
        var box = control ? control.getBoundingClientRect() : null;
        var shown = box ? String(box.top >= 0 && box.bottom <= height) : '';
        var entry = control && control.closest ? control.closest('.annotation-item-block') : null;
        var place = entry ? entry.querySelector('.annotation-item-reference') : null;
        try {
            window.webkit.messageHandlers.kavPopupLinks.postMessage({ spots: out, text: text, focus: focused(), control: named, scrolled: scrolled,
                focusShown: shown, focusPlace: place ? place.textContent.trim() : '' });
        } catch (e) {}
    }
    function focused() {
        var element = document.activeElement;
        if (!element || element === document.body) return '';
        var entry = element.closest ? element.closest('.annotation-item-block') : null;
        var code = /^([A-Za-z]+)-/.exec(element.getAttribute('href') || '');
        var kind = element.classList.contains('dropbtn') ? 'menu' : element === entry ? 'entry' : code ? code[1] : element.tagName.toLowerCase();
        return entry ? kind + ' ' + entry.id : kind;
    }
    var timer = null;
    function later() { if (timer === null) timer = setTimeout(function () { timer = null; report(); }, 150); }
    window.kavPopupLinksReport = report;
    new MutationObserver(later).observe(document.documentElement, { attributes: true, childList: true, subtree: true });
    window.addEventListener('resize', later);
    document.addEventListener('focusin', later);
    document.addEventListener('focusout', later);
    window.addEventListener('scroll', later, { passive: true });
    report();
})();

// For the tests that drive the built program: a plan page reports the middle of each tappable
// element wholly in view (by its id, or for a link by its address), the page's text, and how many
// of its pictures did not load, the day page's readings (its container) with the check boxes
// of those read, and the control that has the keyboard (its id, its nearest id, or a link's
// address; with its role and name); once when loaded and again whenever the page changes or the
// keyboard moves.
(function () {
    function report() {
        var out = {}, height = window.innerHeight, width = window.innerWidth, count = 0;
        var elements = document.querySelectorAll('[id], a[href]');
        for (var i = 0; i < elements.length && count < 80; i++) {
            var name = elements[i].tagName == 'A' ? (elements[i].getAttribute('href') || '') : elements[i].id;
            if (!/^(P|D|R|C|I)-|^PLAN-/.test(name) || out[name]) continue;
            var box = elements[i].getBoundingClientRect();
            if (box.width < 1 || box.height < 1 || box.top < 0 || box.left < 0 || box.bottom > height || box.right > width) continue;
            out[name] = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
            count++;
        }
        var broken = [], images = document.images;
        for (var j = 0; j < images.length; j++) {
            if (images[j].complete && images[j].naturalWidth === 0) broken.push(images[j].getAttribute('src') || '');
        }
        var text = document.body ? document.body.innerText.replace(/\s+/g, ' ').trim() : '';
        var container = document.getElementById('container');
        var items = container ? container.innerText.replace(/\s+/g, ' ').trim() : '';
        // The check boxes of the readings shown as read.
        var done = [], rows = document.querySelectorAll('.plan-item');
        for (var r = 0; r < rows.length; r++) {
            var box = rows[r].querySelector('.plan-checkbox-image');
            if (box && rows[r].querySelector('.plan-item-completed')) done.push(box.id);
        }
        var focused = '', role = '', name = '', active = document.activeElement;
        if (active && active !== document.body) {
            role = active.getAttribute('role') || active.tagName.toLowerCase();
            name = active.getAttribute('aria-label') || active.textContent.replace(/\s+/g, ' ').trim();
            for (var owner = active; owner && !focused; owner = owner.parentElement) {
                focused = owner.tagName == 'A' ? (owner.getAttribute('href') || '') : owner.id;
            }
        }
        try {
            window.webkit.messageHandlers.kavPlanPage.postMessage({ spots: out, text: text.substring(0, 400),
                items: items.substring(0, 400), broken: broken.join(' '), done: done.join(' '), focused: focused,
                role: role, name: name.substring(0, 80) });
        } catch (e) {}
    }
    var timer = null;
    function later() { if (timer === null) timer = setTimeout(function () { timer = null; report(); }, 150); }
    new MutationObserver(later).observe(document.documentElement, { attributes: true, childList: true, subtree: true });
    document.addEventListener('focusin', later);
    var images = document.images;
    for (var k = 0; k < images.length; k++) {
        images[k].addEventListener('load', later);
        images[k].addEventListener('error', later);
    }
    report();
})();

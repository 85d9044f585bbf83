// For the tests that drive the built program: a popup's page reports the middle of the first
// link of each code ("R-", "L-", "F-", ... by the letters before the "-"; "web" for web
// addresses) wholly in view, and how much text it shows.
(function () {
    var out = {}, height = window.innerHeight, width = window.innerWidth;
    var anchors = document.querySelectorAll('a[href]');
    for (var i = 0; i < anchors.length; i++) {
        var code = anchors[i].getAttribute('href') || '';
        var found = /^([A-Za-z]+)-/.exec(code);
        var kind = /^https?:/.test(code) ? 'web' : (found ? found[1] : '');
        if (!kind || out[kind]) continue;
        var box = anchors[i].getBoundingClientRect();
        if (box.width < 1 || box.top < 0 || box.left < 0 || box.bottom > height || box.right > width) continue;
        out[kind] = { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }
    var text = document.body ? document.body.innerText.trim().length : 0;
    try { window.webkit.messageHandlers.kavPopupLinks.postMessage({ spots: out, text: text }); } catch (e) {}
})();

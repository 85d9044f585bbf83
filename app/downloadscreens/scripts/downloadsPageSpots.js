// For the tests that drive the built program: the middle of each row's checkbox and of each
// row's name, in the page's coordinates, reported once the page has loaded and again whenever
// the view changes size.
(function () {
    function report() {
        var out = {};
        var parts = document.querySelectorAll('[id^="CHECKBOX-"], [id^="ITEM-"], #SELECT-ALL');
        for (var i = 0; i < parts.length; i++) {
            var box = parts[i].getBoundingClientRect();
            if (box.width < 1 || box.height < 1) continue;
            var x = parts[i].id.indexOf('ITEM-') === 0 ? box.left + box.width * 0.6 : box.left + box.width / 2;
            out[parts[i].id] = { x: x, y: box.top + box.height / 2 };
        }
        try { window.webkit.messageHandlers.kavDownloadSpots.postMessage(out); } catch (e) {}
    }
    window.addEventListener('resize', report);
    report();
})();

// For the tests that drive the built program: the middle of each field and button of the
// registration form, in the page's coordinates, by its id (or name) in lower-case words.
(function () {
    var out = {};
    document.querySelectorAll('input,select,button').forEach(function (e) {
        var key = (e.id || e.name || '').toLowerCase().replace(/[^a-z0-9-]/g, '-');
        if (!key) return;
        var box = e.getBoundingClientRect();
        out[key] = { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
    });
    return out;
})()

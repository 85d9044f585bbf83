// For the tests that drive the built program: the middle of each field and button of the
// registration form, in the page's coordinates, by its id (or name) in lower-case words; and
// the field that has the keyboard (its id, empty while none has). The page tells again once a
// field takes the keyboard, since its first field takes it after the page has loaded.
(function () {
    var out = {};
    document.querySelectorAll('input,select,button').forEach(function (e) {
        var key = (e.id || e.name || '').toLowerCase().replace(/[^a-z0-9-]/g, '-');
        if (!key) return;
        var box = e.getBoundingClientRect();
        out[key] = { x: Math.round(box.left + box.width / 2), y: Math.round(box.top + box.height / 2) };
    });
    if (!window.kavRegistrationFocusWatched) {
        window.kavRegistrationFocusWatched = true;
        document.addEventListener('focusin', function () {
            try { window.webkit.messageHandlers.kavRegistrationFocus.postMessage(''); } catch (e) {}
        });
    }
    var active = document.activeElement;
    var focused = active && active !== document.body ? (active.id || active.name || '').toLowerCase().replace(/[^a-z0-9-]/g, '-') : '';
    return { spots: out, focused: focused };
})()

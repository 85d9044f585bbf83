// The keyboard's way to select verses in a chapter page, with the keys of the app's key table
// (the argument: the keys of "select", "next", "previous" and "actions"). On a verse number that
// has the keyboard, "select" selects its verse or unselects it, "next" and "previous" select on
// to the neighbouring verse (back towards the verse the selection started from, they unselect),
// and "actions" asks for the selected verses' actions (the verse with the keyboard, or the one in
// view, selected first). The keyboard entering the page from outside starts at the verse in view,
// not at the page's first. The page tells the app as a tap does: "addSelectedText",
// "removeSelectedText" and "verseActions", each with the verse's id.
(function (keys) {
    function matches(list, event) {
        for (var i = 0; list && i < list.length; i++) {
            var key = list[i];
            if (key.key === event.key && !!key.shift === event.shiftKey && !!key.control === event.ctrlKey &&
                !!key.alt === event.altKey) {
                return true;
            }
        }
        return false;
    }
    function post(name, id) {
        try {
            window.webkit.messageHandlers[name].postMessage(id);
        } catch (e) {}
    }
    function hasClass(element, name) {
        return typeof element.className === 'string' && (' ' + element.className + ' ').indexOf(' ' + name + ' ') >= 0;
    }
    function numbers() {
        return Array.prototype.slice.call(document.querySelectorAll('a.verse-link'));
    }
    function focusedNumber() {
        var active = document.activeElement;
        return active && active.tagName === 'A' && hasClass(active, 'verse-link') ? active : null;
    }
    // The text section a verse number stands in: its id is the verse's (less the marks of its
    // phrases and paragraphs), its class says whether it is selected.
    function sectionOf(number) {
        for (var element = number; element && element !== document.body; element = element.parentNode) {
            if (hasClass(element, 'seltxt') && element.id) return element;
        }
        return null;
    }
    function verseOf(number) {
        var section = number ? sectionOf(number) : null;
        if (!section) return '';
        return typeof removeIdSuffixes === 'function' ? removeIdSuffixes(section.id) : String(section.id);
    }
    function isSelected(number) {
        var section = sectionOf(number);
        return !!section && hasClass(section, 'selected');
    }
    function inView(element) {
        var box = element.getBoundingClientRect();
        return box.height > 0 && box.top >= 0 && box.bottom <= window.innerHeight;
    }
    function firstInView(list, fromEnd) {
        for (var i = 0; i < list.length; i++) {
            var number = list[fromEnd ? list.length - 1 - i : i];
            if (inView(number)) return number;
        }
        return null;
    }

    // The verse number the keyboard's selection started from, and when the page last asked for
    // it to be selected (the app marks it a moment later).
    var anchor = null;
    var anchorAsked = 0;
    function startAt(number) {
        anchor = number;
        anchorAsked = Date.now();
    }
    function anchorHolds(list) {
        return anchor && list.indexOf(anchor) >= 0 && (isSelected(anchor) || Date.now() - anchorAsked < 1500);
    }

    function toggle(number) {
        var id = verseOf(number);
        if (!id) return;
        if (isSelected(number)) {
            post('removeSelectedText', id);
            anchor = null;
        } else {
            post('addSelectedText', id);
            startAt(number);
        }
    }
    function extend(number, step) {
        var list = numbers();
        var at = list.indexOf(number);
        var next = list[at + step];
        if (!next) return;
        if (!anchorHolds(list)) {
            post('addSelectedText', verseOf(number));
            startAt(number);
        }
        var from = list.indexOf(anchor);
        if (step > 0 ? at < from : at > from) {
            post('removeSelectedText', verseOf(number));
        } else {
            post('addSelectedText', verseOf(next));
        }
        next.focus();
    }
    function actions() {
        var list = numbers();
        var number = focusedNumber();
        if (!number) {
            for (var i = 0; i < list.length && !number; i++) {
                if (isSelected(list[i])) number = list[i];
            }
        }
        number = number || firstInView(list, false);
        var id = verseOf(number);
        if (id) post('verseActions', id);
        return !!id;
    }

    document.addEventListener('keydown', function (event) {
        var number = focusedNumber();
        var handled = false;
        if (matches(keys.actions, event)) {
            handled = actions();
        } else if (number && matches(keys.select, event)) {
            toggle(number);
            handled = true;
        } else if (number && matches(keys.next, event)) {
            extend(number, 1);
            handled = true;
        } else if (number && matches(keys.previous, event)) {
            extend(number, -1);
            handled = true;
        }
        if (handled) {
            // Not the link's own action, no scroll, no menu of the engine.
            event.preventDefault();
            event.stopPropagation();
        }
    }, true);

    // The keyboard coming into the page from outside (no element of the page had it, no click
    // put it there): the verse number in view takes it, the first one going forward, the last
    // going back (from the page's end), so that the page does not jump to its top or end.
    var pressed = 0;
    document.addEventListener('mousedown', function () { pressed = Date.now(); }, true);
    document.addEventListener('focusin', function (event) {
        var target = event.target;
        if (event.relatedTarget || !target || !target.getBoundingClientRect || Date.now() - pressed < 1000) return;
        if (hasClass(target, 'verse-link') && inView(target)) return;
        var start = firstInView(numbers(), target.getBoundingClientRect().top >= window.innerHeight);
        if (start && start !== target) start.focus({ preventScroll: true });
    }, true);
})

// The keyboard's way to select verses in a chapter page, with the keys of the app's key table
// (the argument: the keys of "select", "next", "previous" and "actions"). The keyboard stops at
// each verse: at its number, or where the verse shows none (the page shows no verse numbers, or
// verse 1 under the chapter's number) at the verse's first text section, given a place in the
// order of Tab for it. On a verse that has the keyboard, "select"
// selects it or unselects it, "next" and "previous" select on to the neighbouring verse (back
// towards the verse the selection started from, they unselect; a sideways arrow goes the way
// the text reads, so Left is the next verse in right-to-left text), and "actions" asks for the
// selected verses' actions (the verse with the keyboard, or the one in view, selected first and
// given the keyboard, so that it has it back once the actions close). The keyboard entering the
// page from outside starts at the verse in view, not at the page's first. The page tells the app
// as a tap does: "addSelectedText", "removeSelectedText" and "verseActions", each with the
// verse's id.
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
    var STOP = 'data-verse-stop';
    // A verse without a number of its own to stop at takes the keyboard at its first text section
    // (the sections of a verse share its id, less the marks of its phrases and paragraphs), which
    // holds the verse's id: every verse where the numbers are not shown, and verse 1 where the
    // chapter's number stands in for its number.
    function markVerseStarts() {
        var seen = {};
        var sections = document.querySelectorAll('div.seltxt[id]');
        for (var i = 0; i < sections.length; i++) {
            var id = verseOf(sections[i]);
            if (!id || seen[id]) continue;
            seen[id] = true;
            if (sections[i].querySelector('a.verse-link')) continue;
            sections[i].setAttribute(STOP, id);
            if (!sections[i].hasAttribute('tabindex')) sections[i].tabIndex = 0;
        }
    }
    function isStop(element) {
        return !!element && ((element.tagName === 'A' && hasClass(element, 'verse-link')) ||
                             (element.hasAttribute && element.hasAttribute(STOP)));
    }
    // Every verse's stop, in the page's order.
    function numbers() {
        return Array.prototype.slice.call(document.querySelectorAll('a.verse-link, [' + STOP + ']'));
    }
    function focusedNumber() {
        var active = document.activeElement;
        return isStop(active) ? active : null;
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
    // A verse's first line in view (a number is one line; a text section's first line box).
    function inView(element) {
        var box = element.getClientRects()[0] || element.getBoundingClientRect();
        if (element.tagName !== 'A' && element.firstChild) {
            var range = document.createRange();
            range.selectNodeContents(element);
            var lines = range.getClientRects();
            for (var i = 0; i < lines.length; i++) {
                if (lines[i].height > 0) {
                    box = lines[i];
                    break;
                }
            }
        }
        return box.height > 0 && box.top >= 0 && box.bottom <= window.innerHeight;
    }
    function rightToLeft(element) {
        return window.getComputedStyle(element).direction === 'rtl';
    }
    function sideways(event) {
        return event.key === 'ArrowLeft' || event.key === 'ArrowRight';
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
        if (!id) return false;
        if (number !== document.activeElement) number.focus({ preventScroll: true });
        post('verseActions', id);
        return true;
    }

    document.addEventListener('keydown', function (event) {
        var number = focusedNumber();
        var handled = false;
        if (matches(keys.actions, event)) {
            handled = actions();
        } else if (number && matches(keys.select, event)) {
            toggle(number);
            handled = true;
        } else if (number && (matches(keys.next, event) || matches(keys.previous, event))) {
            var step = matches(keys.next, event) ? 1 : -1;
            extend(number, sideways(event) && rightToLeft(number) ? -step : step);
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
        if (isStop(target) && inView(target)) return;
        var start = firstInView(numbers(), target.getBoundingClientRect().top >= window.innerHeight);
        if (start && start !== target) start.focus({ preventScroll: true });
    }, true);

    // The app tells of the keyboard moved into the page by Tab (true) or Shift+Tab (false) from
    // outside it, which leaves no element of the page with it: the first verse number in view
    // takes it going forward, the last going back. Nothing when an element has it already.
    window.kavKeyboardEntered = function (forward) {
        var active = document.activeElement;
        if (active && active !== document.body && active !== document.documentElement) return false;
        var start = firstInView(numbers(), !forward);
        if (!start) return false;
        start.focus({ preventScroll: true });
        return true;
    };

    if (document.readyState === 'loading') {
        document.addEventListener('DOMContentLoaded', markVerseStarts);
    } else {
        markVerseStarts();
    }
})

// The reader's list pages (annotations, history): a tap opens the entry of the tapped element,
// the nearest element with an id from it upwards, by the link code "I-" and that id.
// From the keyboard the list behaves as a list of the desktop does: it is one keyboard stop (Tab),
// at one entry, and the keyboard moves over the entries shown with the arrows, Home and End (Ctrl
// too) and Page Up and Page Down (a screen at a time), the view following it; Return opens the
// entry that has the keyboard, Shift+F10 or the Menu key opens its menu. The entry at the stop also
// lets Tab reach the buttons inside it; those of other entries are no stops. A key that comes to
// the page itself (the keyboard on no entry) moves from the first entry in view.
function onClickItem(event) {
    var element = event.target;
    while (element && !element.id) {
        element = element.parentElement;
    }
    if (element) {
        window.location = 'I-' + element.id;
    }
}

var entryBlockClass = '';
var entryStop = null;

function letEntriesTakeKeys(blockClass) {
    entryBlockClass = blockClass;
    var blocks = document.getElementsByClassName(blockClass);
    for (var i = 0; i < blocks.length; i++) {
        blocks[i].tabIndex = -1;
    }
    var inside = document.querySelectorAll('.' + blockClass + ' button');
    for (var j = 0; j < inside.length; j++) {
        inside[j].tabIndex = -1;
    }
    setEntryStop(blocks.length > 0 ? blocks[0] : null);
    document.addEventListener('keydown', onEntryKey, false);
    // However an entry got the keyboard (a tap, a deleted entry's neighbour), the stop follows it.
    document.addEventListener('focusin', function(event) {
        var entry = entryOf(event.target);
        if (entry) {
            setEntryStop(entry);
        }
    }, false);
}

// The entry that holds the list's keyboard stop; its buttons are stops too.
function setEntryStop(entry) {
    if (entry === entryStop) {
        return;
    }
    var controls = function(block, index) {
        block.tabIndex = index;
        var buttons = block.querySelectorAll('button');
        for (var i = 0; i < buttons.length; i++) {
            buttons[i].tabIndex = index;
        }
    };
    if (entryStop) {
        controls(entryStop, -1);
    }
    entryStop = entry;
    if (entry) {
        controls(entry, 0);
    }
}

function entryOf(element) {
    for (; element && element.classList; element = element.parentElement) {
        if (element.classList.contains(entryBlockClass)) {
            return element;
        }
    }
    return null;
}

function shownEntries() {
    return document.querySelectorAll('.' + entryBlockClass + ':not(.hidden)');
}

function indexOfEntry(entries, entry) {
    return Array.prototype.indexOf.call(entries, entry);
}

// The first entry shown whose lower edge is inside the view.
function firstEntryInView(entries) {
    for (var i = 0; i < entries.length; i++) {
        if (entries[i].getBoundingClientRect().bottom > 0) {
            return i;
        }
    }
    return entries.length - 1;
}

// The entry a screen down (step 1) or up (-1) from the one at `at`: the farthest whose edge is
// within a screen of it, at least the next one.
function entryAScreenAway(entries, at, step) {
    var from = entries[at].getBoundingClientRect();
    var to = at;
    for (var i = at + step; i >= 0 && i < entries.length; i += step) {
        var box = entries[i].getBoundingClientRect();
        var distance = step > 0 ? box.bottom - from.top : from.bottom - box.top;
        if (distance > window.innerHeight) {
            break;
        }
        to = i;
    }
    return to === at ? Math.max(0, Math.min(entries.length - 1, at + step)) : to;
}

function entryTarget(entries, at, key) {
    switch (key) {
        case 'ArrowDown': return at + 1;
        case 'ArrowUp': return at - 1;
        case 'Home': return 0;
        case 'End': return entries.length - 1;
        case 'PageDown': return entryAScreenAway(entries, at, 1);
        case 'PageUp': return entryAScreenAway(entries, at, -1);
        default: return null;
    }
}

function onEntryKey(event) {
    if (event.altKey || event.metaKey) {
        return;
    }
    // The entry's own keys only, or the page's when no control has the keyboard: a control inside
    // an entry (a menu's button or link) keeps its own.
    var target = event.target;
    var onEntry = target === entryOf(target);
    if (!onEntry && target !== document.body && target !== document.documentElement) {
        return;
    }
    var entries = shownEntries();
    var at = onEntry ? indexOfEntry(entries, target) : firstEntryInView(entries);
    if (at < 0) {
        return;
    }
    var key = event.key;
    if (event.ctrlKey && key !== 'Home' && key !== 'End') {
        return;
    }
    if (key === 'Enter' && !event.ctrlKey && !event.shiftKey) {
        event.preventDefault();
        window.location = 'I-' + entries[at].id;
        return;
    }
    if ((key === 'F10' && event.shiftKey) || key === 'ContextMenu') {
        var button = entries[at].querySelector('button');
        if (button) {
            event.preventDefault();
            button.click();
        }
        return;
    }
    var to = event.shiftKey ? null : entryTarget(entries, at, key);
    if (to === null) {
        return;
    }
    // From the page itself a step lands on the entry in view first; Home and End go to the ends.
    if (!onEntry && key !== 'Home' && key !== 'End') {
        to = at;
    }
    event.preventDefault();
    var entry = entries[Math.max(0, Math.min(entries.length - 1, to))];
    setEntryStop(entry);
    entry.focus({ preventScroll: true });
    entry.scrollIntoView({ block: 'nearest' });
}

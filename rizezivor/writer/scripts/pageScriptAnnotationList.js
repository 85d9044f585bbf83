// The annotation list page, after onClickItem: a tap on an entry's reference, title or text
// opens the entry (its number is the id of the entry's block), as Return does on an entry that
// has the keyboard (the list's keys are letEntriesTakeKeys'), each entry's menu
// button opens and closes its drop-down menu, any other tap closes the open menus, the app hides
// a deleted entry and asks where an entry is shown (to point its share menu at it).
// An entry's menu is made when it first opens, from the page's template of its links (each code
// followed by the entry's number). Opened, it has the keyboard on its first link: Down and Up
// (Home and End) move over its links, Return or Space takes one, Escape closes it and gives the
// keyboard back to its button (the app asks closeEntryMenu when Escape comes to it first), and
// the keyboard leaving it closes it.
(function() {
    var divs = document.getElementsByTagName('div');
    for (var i = 0; i < divs.length; i++) {
        var name = divs[i].className;
        if (name.indexOf('annotation-item-text') >= 0 || name.indexOf('annotation-item-title') >= 0 ||
                name.indexOf('annotation-item-reference') >= 0) {
            divs[i].addEventListener('click', onClickItem, false);
        }
    }
    letEntriesTakeKeys('annotation-item-block');
})();

function onShowDropdownMenu(n, links) {
    var menu = document.getElementById('menu-' + n) || makeDropdownMenu(n, links);
    if (!menu) {
        return;
    }
    var showing = menu.className.indexOf('show') >= 0;
    closeDropdownMenus();
    if (!showing) {
        menu.className = 'dropdown-content show';
        var button = menuButtonOf(menu);
        if (button) {
            button.setAttribute('aria-expanded', 'true');
        }
        var first = menu.querySelector('a');
        if (first) {
            first.focus();
        }
    }
}

function makeDropdownMenu(n, links) {
    var entry = document.getElementById(String(n));
    var template = document.getElementById(links || 'menu-links');
    var holder = entry ? entry.querySelector('.annotation-item-menu') : null;
    if (!holder || !template || !template.content) {
        return null;
    }
    var menu = document.createElement('div');
    menu.id = 'menu-' + n;
    menu.className = 'dropdown-content';
    menu.setAttribute('role', 'menu');
    var copy = template.content.cloneNode(true);
    var anchors = copy.querySelectorAll('a');
    for (var i = 0; i < anchors.length; i++) {
        anchors[i].setAttribute('href', anchors[i].getAttribute('href') + n);
    }
    menu.appendChild(copy);
    menu.addEventListener('keydown', onMenuKey, false);
    menu.addEventListener('focusout', function(event) {
        var to = event.relatedTarget;
        if (menu.className.indexOf('show') >= 0 && !(to && (menu.contains(to) || to === menuButtonOf(menu)))) {
            closeDropdownMenus();
        }
    }, false);
    holder.appendChild(menu);
    var button = holder.querySelector('.dropbtn');
    if (button) {
        button.setAttribute('aria-controls', menu.id);
    }
    return menu;
}

function menuButtonOf(menu) {
    return menu.parentElement ? menu.parentElement.querySelector('.dropbtn') : null;
}

function onMenuKey(event) {
    var menu = event.currentTarget;
    var links = Array.prototype.slice.call(menu.querySelectorAll('a'));
    var at = links.indexOf(document.activeElement);
    var to = -1;
    if (event.key === 'ArrowDown') {
        to = (at + 1) % links.length;
    } else if (event.key === 'ArrowUp') {
        to = (at - 1 + links.length) % links.length;
    } else if (event.key === 'Home') {
        to = 0;
    } else if (event.key === 'End') {
        to = links.length - 1;
    } else if (event.key === 'Escape') {
        event.preventDefault();
        closeEntryMenu();
        return;
    } else if (event.key === ' ' && at >= 0) {
        // Space takes a link as Return does.
        event.preventDefault();
        links[at].click();
        return;
    }
    if (to >= 0 && links.length > 0) {
        event.preventDefault();
        links[to].focus();
    }
}

// Closes the open menu and gives the keyboard back to its button: true when one was open.
function closeEntryMenu() {
    var menu = document.querySelector('.dropdown-content.show');
    if (!menu) {
        return false;
    }
    closeDropdownMenus();
    var button = menuButtonOf(menu);
    if (button) {
        button.focus();
    }
    return true;
}

window.addEventListener('click', function(event) {
    var name = event.target.getAttribute ? (event.target.getAttribute('class') || '') : '';
    var classes = name.split(' ');
    if (classes.indexOf('dropbtn') >= 0 || classes.indexOf('dropbtn-image') >= 0) {
        return;
    }
    // A link taken gives the keyboard back to its menu's button.
    var open = document.querySelector('.dropdown-content.show');
    if (open && open.contains(event.target)) {
        closeEntryMenu();
    } else {
        closeDropdownMenus();
    }
});

function closeDropdownMenus() {
    var menus = document.getElementsByClassName('dropdown-content');
    for (var i = 0; i < menus.length; i++) {
        if (menus[i].className.indexOf('show') >= 0) {
            menus[i].className = 'dropdown-content';
            var button = menuButtonOf(menus[i]);
            if (button) {
                button.setAttribute('aria-expanded', 'false');
            }
        }
    }
}

// Hides a deleted entry; the keyboard, when it was in the entry, goes on to the next entry shown
// (or the one before it).
function hideAnnotation(id) {
    var entry = document.getElementById(String(id));
    if (!entry) {
        return;
    }
    var hadKeyboard = entry.contains(document.activeElement);
    entry.className += ' hidden';
    if (!hadKeyboard && entry !== entryStop) {
        return;
    }
    var shown = document.querySelectorAll('.annotation-item-block:not(.hidden)');
    var next = null;
    for (var i = 0; i < shown.length && !next; i++) {
        if (entry.compareDocumentPosition(shown[i]) & Node.DOCUMENT_POSITION_FOLLOWING) {
            next = shown[i];
        }
    }
    next = next || (shown.length > 0 ? shown[shown.length - 1] : null);
    // The list's keyboard stop stays on an entry shown.
    setEntryStop(next);
    if (next && hadKeyboard) {
        next.focus();
    }
}

// Where the entry is shown, in the view's coordinates, cut to the part in view; null when it is
// not there or out of view.
function annotationEntryBox(id) {
    var entry = document.getElementById(String(id));
    if (!entry) {
        return null;
    }
    var box = entry.getBoundingClientRect();
    var top = Math.max(box.top, 0), bottom = Math.min(box.bottom, window.innerHeight);
    if (bottom <= top || box.width < 1) {
        return null;
    }
    return { x: Math.round(box.left), y: Math.round(top), width: Math.round(box.width), height: Math.round(bottom - top) };
}

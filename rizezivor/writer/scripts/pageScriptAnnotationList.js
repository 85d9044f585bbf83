// The annotation list page, after onClickItem: a tap on an entry's reference, title or text
// opens the entry (its number is the id of the entry's block), as Enter does on an entry that
// has the keyboard (Tab moves between the entries), each entry's menu button opens and closes
// its drop-down menu, any other tap closes the open menus, the app hides a deleted entry and
// asks where an entry is shown (to point its share menu at it).
// An entry's menu is made when it first opens, from the page's template of its links (each code
// followed by the entry's number).
(function() {
    var divs = document.getElementsByTagName('div');
    for (var i = 0; i < divs.length; i++) {
        var name = divs[i].className;
        if (name.indexOf('annotation-item-text') >= 0 || name.indexOf('annotation-item-title') >= 0 ||
                name.indexOf('annotation-item-reference') >= 0) {
            divs[i].addEventListener('click', onClickItem, false);
        }
        if (divs[i].classList.contains('annotation-item-block')) {
            divs[i].tabIndex = 0;
            divs[i].addEventListener('keydown', onEntryKey, false);
        }
    }
})();

function onEntryKey(event) {
    // Only the entry's own Enter: a link of its open menu keeps its own.
    if (event.key !== 'Enter' || event.target !== event.currentTarget) {
        return;
    }
    event.preventDefault();
    window.location = 'I-' + event.currentTarget.id;
}

function onShowDropdownMenu(n, links) {
    var menu = document.getElementById('menu-' + n) || makeDropdownMenu(n, links);
    if (!menu) {
        return;
    }
    var showing = menu.className.indexOf('show') >= 0;
    closeDropdownMenus();
    if (!showing) {
        menu.className = 'dropdown-content show';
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
    var copy = template.content.cloneNode(true);
    var anchors = copy.querySelectorAll('a');
    for (var i = 0; i < anchors.length; i++) {
        anchors[i].setAttribute('href', anchors[i].getAttribute('href') + n);
    }
    menu.appendChild(copy);
    holder.appendChild(menu);
    return menu;
}

window.addEventListener('click', function(event) {
    var name = event.target.getAttribute ? (event.target.getAttribute('class') || '') : '';
    var classes = name.split(' ');
    if (classes.indexOf('dropbtn') < 0 && classes.indexOf('dropbtn-image') < 0) {
        closeDropdownMenus();
    }
});

function closeDropdownMenus() {
    var menus = document.getElementsByClassName('dropdown-content');
    for (var i = 0; i < menus.length; i++) {
        if (menus[i].className.indexOf('show') >= 0) {
            menus[i].className = 'dropdown-content';
        }
    }
}

function hideAnnotation(id) {
    var entry = document.getElementById(String(id));
    if (entry) {
        entry.className += ' hidden';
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

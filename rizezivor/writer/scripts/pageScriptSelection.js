// Selection, highlighting and bookmarks of a chapter page, driven by the app.
// A text section's id is its verse (or phrase label); the phrase sections of a verse add
// letters a, b, ... z, aa, ab, ... (after "=" when the verse ends in a letter) and the
// paragraphs that continue a section add "+1", "+2", ...
// A tap between two lines of a verse (wide line spacing leaves the lines' spacing outside the
// verse's inline sections, on the paragraph) goes to the verse of the line it lies on.
(function() {
    var divs = document.getElementsByTagName('div');
    for (var i = 0; i < divs.length; i++) {
        if (isSelectableText(divs[i]) && divs[i].id !== '') {
            divs[i].addEventListener('click', onClickText, false);
        }
    }
    document.addEventListener('click', onClickBetweenLines, false);
})();

function hasClassName(element, clsName) {
    return (' ' + element.className + ' ').indexOf(' ' + clsName + ' ') >= 0;
}

function withoutClassName(className, clsName) {
    var names = String(className).split(/\s+/);
    var kept = [];
    for (var i = 0; i < names.length; i++) {
        if (names[i] !== '' && names[i] !== clsName) {
            kept.push(names[i]);
        }
    }
    return kept.join(' ');
}

function phraseLetters(index) {
    var letters = '';
    while (index >= 0) {
        letters = String.fromCharCode(97 + (index % 26)) + letters;
        index = Math.floor(index / 26) - 1;
    }
    return letters;
}

function phraseLabelPrefix(id) {
    return (id === '' || /[0-9]$/.test(id)) ? id : id + '=';
}

function modifyClassOfElements(id, clsName, select) {
    modifyClassOfElement(id, clsName, select);
    var prefix = phraseLabelPrefix(String(id));
    for (var i = 0; modifyClassOfElement(prefix + phraseLetters(i), clsName, select); i++) {
        // every phrase section of the verse, up to the first missing one
    }
}

function modifyClassOfElement(id, clsName, select) {
    var element = document.getElementById(id);
    if (!element) {
        return false;
    }
    for (var n = 1; element; n++) {
        if (select) {
            if (!hasClassName(element, clsName)) {
                element.className = clsName + ' ' + element.className;
            }
        } else {
            element.className = withoutClassName(element.className, clsName);
        }
        element = document.getElementById(id + '+' + n);
    }
    return true;
}

function isSelectableText(target) {
    return typeof target.className === 'string' && hasClassName(target, 'seltxt');
}

function isClickable(target) {
    return target.tagName === 'A';
}

// The nearest selectable text section or link at or above the node; null for none.
function sectionOrLinkAbove(node) {
    while (node && !isSelectableText(node) && !isClickable(node)) {
        node = node.parentNode;
    }
    return node;
}

// The selectable text section a tap landed in, or null when it landed on a link (which keeps
// its own action) or outside any section.
function tappedSelectableText(e) {
    var target = sectionOrLinkAbove(e.target);
    return target && isSelectableText(target) ? target : null;
}

// The selectable text section on whose line the point lies: the section at the caret position
// there (a line's box spans its spacing), when the point lies across within one of the
// section's boxes and up or down within half its line's height of the box's middle; else null.
function selectableTextOnLineAt(x, y) {
    var range = document.caretRangeFromPoint ? document.caretRangeFromPoint(x, y) : null;
    var section = sectionOrLinkAbove(range ? range.startContainer : null);
    if (!section || !isSelectableText(section)) {
        return null;
    }
    var lineHeight = parseFloat(window.getComputedStyle(section).lineHeight);
    var boxes = section.getClientRects();
    for (var i = 0; i < boxes.length; i++) {
        var box = boxes[i];
        var reach = Math.max(isNaN(lineHeight) ? 0 : lineHeight, box.bottom - box.top) / 2;
        if (x >= box.left && x <= box.right && Math.abs(y - (box.top + box.bottom) / 2) <= reach) {
            return section;
        }
    }
    return null;
}

// A tap that reached no selectable section nor link: the verse of the line it lies on, if any.
function onClickBetweenLines(e) {
    if (sectionOrLinkAbove(e.target)) {
        return;
    }
    var section = selectableTextOnLineAt(e.clientX, e.clientY);
    if (section) {
        onClickText({ target: section });
    }
}

function selectElements(id) {
    modifyClassOfElements(id, 'selected', true);
}

function deselectElements(id) {
    modifyClassOfElements(id, 'selected', false);
}

function deselectAllElements() {
    var divs = document.getElementsByTagName('div');
    for (var i = 0; i < divs.length; i++) {
        if (divs[i].id !== '') {
            divs[i].className = withoutClassName(divs[i].className, 'selected');
        }
    }
}

function highlightElements(id, penIndex) {
    modifyClassOfElements(id, 'hlp' + penIndex, true);
}

function removeHighlightingFromElements(id) {
    for (var pen = 0; pen <= 9; pen++) {
        modifyClassOfElements(id, 'hlp' + pen, false);
    }
}

function removeIdSuffixes(id) {
    id = String(id);
    var plus = id.indexOf('+', 1);
    if (plus > 0) {
        id = id.substring(0, plus);
    }
    var equals = id.indexOf('=', 1);
    if (equals > 0) {
        return id.substring(0, equals);
    }
    var match = /[0-9]+(-[0-9]+)?/.exec(id);
    if (match) {
        id = id.substring(0, match.index + match[0].length);
    }
    return id;
}

function addBookmark(sectionId, linkIndex, name) {
    var span = document.createElement('span');
    span.id = 'bookmark' + linkIndex;
    var link = document.createElement('a');
    link.href = 'B-' + linkIndex;
    // What assistive technology reads for the mark, as the page writer names it.
    if (name) link.setAttribute('aria-label', String(name));
    var image = document.createElement('img');
    image.src = "@BOOKMARK_ICON_URL@";
    image.className = 'annotation-bookmark';
    link.appendChild(image);
    span.appendChild(link);
    document.getElementById('bookmarks' + sectionId).appendChild(span);
}

function removeBookmark(index) {
    var bookmark = document.getElementById('bookmark' + index);
    bookmark.parentNode.removeChild(bookmark);
}

// The reader's list pages (annotations, history): a tap opens the entry of the tapped element,
// the nearest element with an id from it upwards, by the link code "I-" and that id; each entry's
// block takes the keyboard (Tab moves between the entries) and Enter on it opens it as a tap does.
function onClickItem(event) {
    var element = event.target;
    while (element && !element.id) {
        element = element.parentElement;
    }
    if (element) {
        window.location = 'I-' + element.id;
    }
}

function letEntriesTakeKeys(blockClass) {
    var blocks = document.getElementsByClassName(blockClass);
    for (var i = 0; i < blocks.length; i++) {
        blocks[i].tabIndex = 0;
        blocks[i].addEventListener('keydown', onEntryKey, false);
    }
}

function onEntryKey(event) {
    // Only the entry's own Enter: a control inside it (a menu's button or link) keeps its own.
    if (event.key !== 'Enter' || event.target !== event.currentTarget) {
        return;
    }
    event.preventDefault();
    window.location = 'I-' + event.currentTarget.id;
}

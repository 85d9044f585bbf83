// A tap on selectable text tells the app to select or deselect its verse through a script
// message (never by navigation); a tap on a link inside it posts nothing, the link runs.
function onClickText(e) {
    var target = tappedSelectableText(e);
    if (!target) {
        return;
    }
    var id = removeIdSuffixes(target.id);
    var handlers = window.webkit && window.webkit.messageHandlers;
    if (!handlers) {
        return;
    }
    if (!hasClassName(target, 'selected')) {
        handlers.addSelectedText.postMessage(id);
    } else {
        handlers.removeSelectedText.postMessage(id);
    }
}

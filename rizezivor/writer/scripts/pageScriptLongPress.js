// No context menu on a long press; a text selection reports where it starts on the screen.
document.addEventListener('contextmenu', function(event) {
    event.preventDefault();
}, false);

document.addEventListener('selectionchange', function() {
    var selection = window.getSelection();
    if (!selection || selection.rangeCount < 1 || selection.toString() === '') {
        return;
    }
    var rect = selection.getRangeAt(0).getBoundingClientRect();
    window.location = 'TEXT-SELECTED-' + Math.round(rect.left) + ',' + Math.round(rect.top);
}, false);

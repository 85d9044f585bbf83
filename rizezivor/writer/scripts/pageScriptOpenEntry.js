// The reader's list pages (annotations, history): a tap opens the entry of the tapped element,
// the nearest element with an id from it upwards, by the link code "I-" and that id.
function onClickItem(event) {
    var element = event.target;
    while (element && !element.id) {
        element = element.parentElement;
    }
    if (element) {
        window.location = 'I-' + element.id;
    }
}

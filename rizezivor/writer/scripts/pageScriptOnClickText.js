// A tap on selectable text asks the app to select or deselect its verse; links keep their
// own navigation.
function onClickText(e) {
    var target = tappedSelectableText(e);
    if (!target) {
        return;
    }
    var id = removeIdSuffixes(target.id);
    if (!hasClassName(target, 'selected')) {
        window.location = 'SELECT-' + id;
    } else {
        window.location = 'DESELECT-' + id;
    }
}

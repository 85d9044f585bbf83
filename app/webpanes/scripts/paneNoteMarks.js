// Points the reader's note marks of the page at the note picture of the colour theme shown, a
// file beside the one each shows now: a page restyled for a darker or lighter theme keeps marks
// that can be seen on its new background.
(function noteMarksFor(picture) {
    var marks = document.querySelectorAll('img.annotation-note');
    for (var i = 0; i < marks.length; i++) {
        var source = marks[i].getAttribute('src') || '';
        marks[i].setAttribute('src', source.substring(0, source.lastIndexOf('/') + 1) + picture);
    }
})

(function () {
    var out = [], height = window.innerHeight;
    document.querySelectorAll('.history-item-block').forEach(function (block) {
        var box = block.getBoundingClientRect();
        if (box.width < 1 || box.top < 0 || box.bottom > height) return;
        var place = block.querySelector('.history-item-reference');
        out.push({ id: block.id, place: place ? place.textContent.trim() : '',
                   x: box.left + box.width / 2, y: box.top + box.height / 2 });
    });
    return out;
})()
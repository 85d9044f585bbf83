// The window tests' report of the contents page: the centre of each link block ("I-n"), audio
// icon ("A-n") and verse-of-the-day button (page coordinates), the carousels' scroll offsets,
// the page's title, the focused block, and the verse-of-the-day card's reference and picture size.
(function() {
    var report = {};
    function centre(name, element) {
        var box = element.getBoundingClientRect();
        if (box.width > 0 && box.height > 0) report[name] = [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
    }
    var linked = document.querySelectorAll('[id^="I-"], [id^="A-"]');
    for (var i = 0; i < linked.length; i++) centre(linked[i].id, linked[i]);
    var share = document.querySelector('.contents-verse-of-the-day-share');
    if (share) centre('share', share);
    var edit = document.querySelector('.contents-verse-of-the-day-edit');
    if (edit) centre('edit', edit);
    var card = document.querySelector('img.contents-verse-of-the-day-image');
    if (card) {
        report['vod-reference'] = card.alt;
        report['vod-picture'] = card.complete && card.naturalWidth > 0 ? card.naturalWidth + 'x' + card.naturalHeight : '';
    }
    var rows = document.querySelectorAll('.contents-carousel-row');
    var scrolls = [];
    for (var j = 0; j < rows.length; j++) {
        centre('carousel-' + j, rows[j]);
        scrolls.push(Math.round(rows[j].scrollLeft));
    }
    report.scroll = scrolls.join(',');
    report.links = String(document.querySelectorAll('[id^="I-"]').length);
    report.title = document.title;
    report.focused = document.activeElement && document.activeElement.id ? document.activeElement.id : '';
    report.error = (document.querySelector('.contents-error') || {}).textContent || '';
    return report;
})();

// The audio download page's checkbox and done pictures, drawn where the publication ships none:
// a picture that fails to load is marked, and the marked ones take a drawn box, ticked box or
// tick of the theme's colour (black or white, as the file name says) while their names change.
(function () {
    function svg(body, colour) {
        return 'url("data:image/svg+xml,' + encodeURIComponent(
            '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">' +
            body.replace(/COLOUR/g, colour) + '</svg>') + '")';
    }
    var box = '<rect x="4" y="4" width="16" height="16" rx="2" fill="none" stroke="COLOUR" stroke-width="2"/>';
    var ticked = '<rect x="3" y="3" width="18" height="18" rx="2" fill="COLOUR"/>' +
        '<path d="M7 12.5l3.2 3.2L17 9" fill="none" stroke="WHITE" stroke-width="2.2"/>';
    var done = '<path d="M5 12.5l4.5 4.5L19 7.5" fill="none" stroke="COLOUR" stroke-width="2.4"/>';
    var rules = '';
    [['black', '#202020', '#ffffff'], ['white', '#f0f0f0', '#202020']].forEach(function (theme) {
        var name = theme[0], colour = theme[1], inner = theme[2];
        rules += 'img.kav-drawn[src*="ic_checkbox_outline_24_' + name + '"] { content: ' + svg(box, colour) + '; }\n';
        rules += 'img.kav-drawn[src*="ic_checkbox_24_' + name + '"] { content: ' +
            svg(ticked.replace('WHITE', inner), colour) + '; }\n';
        rules += 'img.kav-drawn[src*="ic_download_done_' + name + '"] { content: ' + svg(done, colour) + '; }\n';
    });
    var style = document.createElement('style');
    style.textContent = rules + 'img.kav-drawn { width: 24px; height: 24px; }\n';
    (document.head || document.documentElement).appendChild(style);
    document.addEventListener('error', function (event) {
        var target = event.target;
        if (target && target.tagName === 'IMG') target.classList.add('kav-drawn');
    }, true);
})();

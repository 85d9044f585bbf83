// The window tests' report of the assistant page: the centre of each element the reader taps
// (page coordinates), the answer's visible state and text (its blanks joined), the texts of its
// links with the centre of the first, and which element has the keyboard (its id; empty while
// the page has none).
(function() {
    var report = {};
    var elements = document.querySelectorAll('.assistant-task, .assistant-button, #assistant-query');
    for (var i = 0; i < elements.length; i++) {
        var box = elements[i].getBoundingClientRect();
        if (elements[i].id && box.width > 0) report[elements[i].id] = [Math.round(box.left + box.width / 2), Math.round(box.top + box.height / 2)];
    }
    var buttons = document.getElementById('buttons');
    report.buttons = buttons ? buttons.className : '';
    var cursor = document.getElementById('cursor');
    report.cursor = cursor ? (cursor.className === 'hidden' ? 'hidden' : 'shown') : 'none';
    var response = document.getElementById(typeof currentResponseId === 'string' && currentResponseId || 'response');
    report.answer = response ? response.innerText.replace(/\s+/g, ' ').trim() : '';
    var links = response ? response.querySelectorAll('a') : [];
    report.links = Array.prototype.map.call(links, function(link) { return link.textContent; }).join('|');
    if (links.length > 0) {
        var first = links[0].getBoundingClientRect();
        report['answer-link'] = [Math.round(first.left + first.width / 2), Math.round(first.top + first.height / 2)];
    }
    var send = document.getElementById('assistant-send');
    report.send = send ? send.getAttribute('title') : '';
    var active = document.activeElement;
    report.focused = document.hasFocus() && active && active.id ? active.id : '';
    return report;
})();

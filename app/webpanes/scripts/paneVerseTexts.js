(function () {
    // Each verse number of the page with the words that follow it up to the next number, as a
    // reader sees them: links (note callers), hidden parts, the spacer after a number and the
    // footer left out, white space collapsed. The chapter number stands for verse 1's.
    var verses = [], current = null;
    function start(number) {
        if (current && current[0] === number) return;
        current = [number, ''];
        verses.push(current);
    }
    function visit(node) {
        if (node.nodeType === Node.TEXT_NODE) {
            if (current) current[1] += node.nodeValue;
            return;
        }
        if (node.nodeType !== Node.ELEMENT_NODE) return;
        if (node.matches('a.verse-link')) return start((node.getAttribute('href') || '').substring(2));
        if (node.matches('div.c, div.c-drop, div.cl')) return verses.length ? undefined : start('1');
        if (node.matches('.footer, .footer-line')) {
            current = null;
            return;
        }
        if (node.tagName === 'A' || node.tagName === 'SCRIPT' || node.tagName === 'STYLE' ||
            node.classList.contains('vsp') || getComputedStyle(node).display === 'none') return;
        for (var child = node.firstChild; child; child = child.nextSibling) visit(child);
    }
    if (document.body) visit(document.body);
    return JSON.stringify(verses.map(function (verse) { return [verse[0], verse[1].replace(/\s+/g, ' ').trim()]; }));
})()

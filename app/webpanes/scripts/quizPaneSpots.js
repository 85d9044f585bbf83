// For the tests that drive the built program: the quiz page reports where its answers and its
// next button are (middles, page coordinates), the answers' background colours and the shown
// explanation, the control that has the keyboard (its id, or its nearest id) and the answers
// checked, once now and again whenever the page changes or the keyboard moves.
(function () {
    function middle(element) {
        var box = element.getBoundingClientRect();
        if (box.width < 1 || box.height < 1) return null;
        return { x: box.left + box.width / 2, y: box.top + box.height / 2 };
    }
    function report() {
        var answers = [];
        for (var i = 0; ; i++) {
            var answer = document.getElementById('answer-' + i);
            if (!answer) break;
            var place = middle(answer) || { x: -1, y: -1 };
            place.background = getComputedStyle(answer).backgroundColor;
            place.text = answer.textContent.trim();
            answers.push(place);
        }
        var focused = '', checked = [];
        for (var owner = document.activeElement; owner && owner !== document.body && !focused; owner = owner.parentElement) {
            focused = owner.id || '';
        }
        var radios = document.querySelectorAll('[role="radio"][aria-checked="true"]');
        for (var c = 0; c < radios.length; c++) checked.push(radios[c].id);
        var next = document.getElementById('next-button');
        var explanation = document.getElementById('explanation');
        var buttons = {};
        // Buttons name their code in their id, their link or their click handler.
        var pressable = document.querySelectorAll('[id^="Q-" i], a[href^="Q-" i], [onclick*="Q-" i]');
        for (var j = 0; j < pressable.length; j++) {
            var element = pressable[j];
            var text = element.id + ' ' + (element.getAttribute('href') || '') + ' ' + (element.getAttribute('onclick') || '');
            var code = /Q-[A-Z-]*[A-Z]/i.exec(text);
            if (code && !buttons[code[0].toLowerCase()]) buttons[code[0].toLowerCase()] = middle(element);
        }
        try {
            window.webkit.messageHandlers.kavQuizSpots.postMessage({
                answers: answers,
                next: next ? middle(next) : null,
                explanation: explanation && getComputedStyle(explanation).display !== 'none' ? explanation.textContent : '',
                buttons: buttons,
                focused: focused,
                checked: checked.join(' ')
            });
        } catch (e) {}
    }
    var timer = null;
    // At most one report per 150 ms, however often a running timer changes the page.
    function later() { if (timer === null) timer = setTimeout(function () { timer = null; report(); }, 150); }
    new MutationObserver(later).observe(document.documentElement, { attributes: true, childList: true, subtree: true });
    window.addEventListener('resize', later);
    document.addEventListener('focusin', later);
    report();
})();

// The script of every quiz page. The app changes a shown page through the functions below
// (answer colours, explanation, next button, timer); the page's own elements call the rest.
// The digit table is written per page with the book's numerals.
function changeAnswerColor(id, textColor, backgroundColor) {
    var element = document.getElementById(id);
    if (!element) return;
    element.style.color = textColor;
    element.style.backgroundColor = backgroundColor;
}

function setQuizQuestionStatus(questionNumber, status) {
    var cell = document.getElementById('quiz-question-status-' + questionNumber);
    if (!cell) return;
    var current = /(^|\s)current(\s|$)/.test(cell.className);
    cell.className = 'quiz-question-status-cell ' + status + (current ? ' current' : '');
}

function setQuizHeaderScore(score) {
    if (score === undefined || score === null) return;
    var element = document.getElementById('quiz-header-score');
    if (element) element.textContent = formatQuizNumber(score);
}

function formatQuizNumber(number) {
    return String(number).replace(/[0-9]/g, function(digit) { return quizTimingDigits[digit]; });
}

var quizTimingDigits = ['0','1','2','3','4','5','6','7','8','9'];

function setQuizTimingProgress(percent, seconds) {
    var bar = document.getElementById('quiz-timing-progress');
    if (bar) bar.style.width = percent + '%';
    setQuizTimingState(seconds);
    setQuizTimingCountdown(seconds);
}

function setQuizTimingState(seconds) {
    if (seconds === undefined || seconds === null) return;
    var container = document.getElementById('quiz-timing-progress-container');
    if (container) container.className = getQuizTimingStateClass(seconds) + getQuizTimingActiveClass(seconds);
}

function getQuizTimingStateClass(seconds) {
    var value = parseFloat(seconds);
    if (isNaN(value)) return '';
    if (value <= 1.0) return 'urgent';
    if (value <= 3.0) return 'warning';
    return '';
}

function getQuizTimingActiveClass(seconds) {
    var value = parseFloat(seconds);
    return !isNaN(value) && value <= 1.0 ? ' active' : '';
}

function setQuizTimingCountdown(seconds) {
    if (seconds === undefined || seconds === null) return;
    var countdown = document.getElementById('quiz-timing-countdown');
    if (countdown) countdown.textContent = formatQuizTimingSeconds(seconds);
}

function formatQuizTimingSeconds(seconds) {
    var value = parseFloat(seconds);
    if (isNaN(value) || value < 0) value = 0;
    return formatQuizNumber(value.toFixed(2));
}

function stopQuizQuestionTimer() {
    var container = document.getElementById('quiz-timing-progress-container');
    if (container) container.className = container.className.replace(/\s*\bactive\b/g, '');
}

// Set once the page asked for the next question: what is pressed before the next page replaces
// this one picks nothing here (it would answer the next question unseen).
var quizPageLeft = false;

function goToQuizQuestionLink(url) {
    if (quizPageLeft) return;
    stopQuizQuestionTimer();
    window.location = url;
}

function selectQuizAnswer(index) {
    // The first pick is the answer: it is checked, for assistive technology too, and holds the
    // answers' keyboard stop.
    var answer = document.getElementById('answer-' + index);
    if (answer && !quizPageLeft && !document.querySelector('[role="radio"][aria-checked="true"]')) {
        answer.setAttribute('aria-checked', 'true');
        setQuizAnswerStop(answer);
    }
    goToQuizQuestionLink('Q-ANSWER-' + index);
}

// ---- Keys ----
// The answers are a group of radio buttons, one keyboard stop (Tab): the arrows move along them
// (wrapping, Left and Right the way the page reads), Home and End to the first and last, Return
// and Space pick the one that has the keyboard, a digit 1 to 9 (also in the book's numerals) the
// answer of that number. Every other control (the next button, a page's buttons) is a stop of
// its own that Return and Space press as a click does. A page shown while the view has the
// keyboard gives it to its first control.

function quizAnswers() {
    return Array.prototype.slice.call(document.querySelectorAll('[role="radio"]'));
}

function setQuizAnswerStop(answer) {
    var all = quizAnswers();
    for (var i = 0; i < all.length; i++) all[i].tabIndex = all[i] === answer ? 0 : -1;
}

function quizAnswerIndex(answer) {
    var match = /^answer-(\d+)$/.exec(answer.id || '');
    return match ? parseInt(match[1], 10) : -1;
}

function quizAnswerAlong(answer, key) {
    var all = quizAnswers(), at = all.indexOf(answer);
    if (key === 'Home') return all[0];
    if (key === 'End') return all[all.length - 1];
    var rtl = getComputedStyle(document.body).direction === 'rtl';
    var step = key === 'ArrowDown' || key === (rtl ? 'ArrowLeft' : 'ArrowRight') ? 1 : -1;
    return all[(at + step + all.length) % all.length];
}

function quizDigitOf(key) {
    var at = quizTimingDigits.indexOf(key);
    if (at < 0 && key.length === 1 && key >= '0' && key <= '9') at = key.charCodeAt(0) - 48;
    return at;
}

function pickQuizAnswer(answer) {
    var index = quizAnswerIndex(answer);
    if (index < 0) return;
    answer.focus();
    selectQuizAnswer(index);
}

document.addEventListener('keydown', function(event) {
    if (event.altKey || event.ctrlKey || event.metaKey) return;
    var element = event.target;
    var role = element && element.getAttribute ? element.getAttribute('role') : null;
    if (role === 'radio' && ['ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight', 'Home', 'End'].indexOf(event.key) >= 0) {
        event.preventDefault();
        var next = quizAnswerAlong(element, event.key);
        if (next) {
            setQuizAnswerStop(next);
            next.focus();
        }
        return;
    }
    if (event.key === 'Enter' || event.key === ' ') {
        if (role === 'radio') {
            event.preventDefault();
            pickQuizAnswer(element);
        } else if (role === 'button') {
            event.preventDefault();
            element.click();
        }
        return;
    }
    if (event.shiftKey || (element && element.tagName === 'INPUT')) return;
    var digit = quizDigitOf(event.key), answers = quizAnswers();
    if (digit >= 1 && digit <= answers.length) {
        event.preventDefault();
        pickQuizAnswer(answers[digit - 1]);
    }
});

function focusFirstQuizControl() {
    if (!document.hasFocus()) return;
    var first = document.querySelector('[role="radio"][tabindex="0"], [role="button"]:not(.hidden), button');
    if (first) first.focus();
}

function goToNextQuizQuestion() {
    goToQuizQuestionLink('Q-NEXT');
    quizPageLeft = true;
}

function showNextButton() {
    var button = document.getElementById('next-button');
    if (button) button.style.display = 'block';
}

function showExplanation(text) {
    var explanation = document.getElementById('explanation');
    if (!explanation) return;
    explanation.style.display = 'block';
    explanation.innerHTML = text;
}

function showExplanationAndNextButton(text) {
    showExplanation(text);
    showNextButton();
}

function addNumber(num) {
    var input = document.getElementById('input-box');
    if (input) input.value = input.value + num;
}

function backspaceInput() {
    var input = document.getElementById('input-box');
    if (input) input.value = input.value.slice(0, -1);
}

function unlock() {
    var input = document.getElementById('input-box');
    window.location = 'Q-UNLOCK-' + (input ? input.value : '');
}

function onClickButton(e) {
    var target = e.target;
    while (target && !target.id) target = target.parentNode;
    if (!target || !target.id) return;
    // One tap, one navigation: no enclosing element hears this click again.
    e.stopPropagation();
    window.location = target.id;
}

document.addEventListener('DOMContentLoaded', function() {
    var buttons = document.getElementsByClassName('quiz-button');
    for (var i = 0; i < buttons.length; i++) {
        if (buttons[i].quizClickReady) continue;
        buttons[i].quizClickReady = true;
        buttons[i].addEventListener('click', onClickButton, false);
    }
    focusFirstQuizControl();
});

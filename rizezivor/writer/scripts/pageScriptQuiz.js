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

function goToQuizQuestionLink(url) {
    stopQuizQuestionTimer();
    window.location = url;
}

function selectQuizAnswer(index) {
    goToQuizQuestionLink('Q-ANSWER-' + index);
}

function goToNextQuizQuestion() {
    goToQuizQuestionLink('Q-NEXT');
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
});

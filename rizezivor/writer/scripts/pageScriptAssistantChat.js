// The assistant's follow-up chat: Enter or the send button sends the typed question as
// "ASSISTANT-ASK-" and its encoding (no "/" in it), or "ASSISTANT-STOP" while an answer runs;
// the app then adds the question (as text, never markup) with addChatQuestion().
function addChatQuestion(text) {
    var log = document.getElementById('chat-log');
    if (!log) return;
    removeCursor();
    var question = document.createElement('div');
    question.className = 'assistant-chat-question';
    question.textContent = text;
    log.appendChild(question);
    var response = document.createElement('div');
    response.className = 'assistant-response';
    // Named by the time it was added; a second answer in the same millisecond is named after it.
    var stamp = Date.now();
    while (document.getElementById('response-' + stamp)) stamp++;
    response.id = 'response-' + stamp;
    response.innerHTML = '%CURSOR%';
    log.appendChild(response);
    currentResponseId = response.id;
    setAssistantFooterVisible(document.getElementById('footer'), false);
    var input = document.getElementById('assistant-query');
    if (input) input.value = '';
    setAssistantSendState(true);
    window.scrollTo(0, document.body.scrollHeight);
}
function sendAssistantQuery(e) {
    preventAssistantClick(e);
    var send = document.getElementById('assistant-send');
    if (send && send.classList.contains('busy')) {
        openAssistantLink('ASSISTANT-STOP');
        return;
    }
    var input = document.getElementById('assistant-query');
    if (!input) return;
    var text = input.value.trim();
    if (text.length > 0) openAssistantLink('ASSISTANT-ASK-' + encodeURIComponent(text));
}
function isAssistantEnterKey(e) {
    return !!e && (e.key === 'Enter' || e.keyCode === 13 || e.which === 13);
}
function bindAssistantChatControls() {
    var send = document.getElementById('assistant-send');
    if (send) send.addEventListener('click', sendAssistantQuery, false);
    var input = document.getElementById('assistant-query');
    if (input) {
        input.addEventListener('keydown', function(e) {
            if (!isAssistantEnterKey(e)) return;
            e.preventDefault();
            e.stopPropagation();
            sendAssistantQuery(e);
        }, false);
    }
}
window.addEventListener('load', bindAssistantChatControls);

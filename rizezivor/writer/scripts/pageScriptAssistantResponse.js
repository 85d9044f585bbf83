// The assistant's answer area: the app sets the whole answer so far (already escaped HTML of
// a few elements) on every update, or extends it as it streams, ends it with showFooter() or
// hideCursor() (alone or with the last update), and opens the follow-up chat with showTaskChatControls().
var currentResponseId = 'response';
function removeCursor() {
    var cursor = document.getElementById('cursor');
    if (cursor && cursor.parentNode) cursor.parentNode.removeChild(cursor);
}
function getCursorTarget(container) {
    var target = container.lastElementChild || container;
    if (target.tagName === 'UL') {
        var items = target.getElementsByTagName('li');
        if (items.length > 0) target = items[items.length - 1];
    }
    return target;
}
function addCursorToResponse(container) {
    removeCursor();
    var cursor = document.createElement('span');
    cursor.className = 'assistant-cursor';
    cursor.id = 'cursor';
    getCursorTarget(container).appendChild(cursor);
}
function setResponseHtml(html) {
    var response = document.getElementById(currentResponseId || 'response');
    if (!response) return;
    response.innerHTML = html;
    addCursorToResponse(response);
}
// A streamed answer's update: the blocks that no later piece changes come once and stay (whole
// elements, added after those kept); the open end (a list still open, the unfinished line)
// replaces the one sent before. The last update may end the answer in the same call: 'done'
// as showFooter() does, 'failed' as hideCursor() does.
function extendResponseHtml(settled, open, end) {
    var response = document.getElementById(currentResponseId || 'response');
    if (!response) return;
    removeCursor();
    var kept = response.kavSettledNodes || 0;
    while (response.childNodes.length > kept) response.removeChild(response.lastChild);
    if (settled) response.insertAdjacentHTML('beforeend', settled);
    response.kavSettledNodes = response.childNodes.length;
    if (open) response.insertAdjacentHTML('beforeend', open);
    addCursorToResponse(response);
    if (end === 'done') showFooter();
    else if (end === 'failed') hideCursor();
}
function addTextToResponse(text, fromEnd) {
    var response = document.getElementById(currentResponseId || 'response');
    if (!response) return;
    removeCursor();
    setResponseHtml(response.innerHTML + text);
}
function setAssistantFooterVisible(footer, visible) {
    if (!footer) return;
    var base = footer.className.indexOf('assistant-chat-footer') >= 0 ? 'assistant-chat-footer' : 'assistant-footer';
    footer.className = base + (visible ? ' visible' : ' hidden');
}
function isTaskFollowUpChatActive() {
    var controls = document.getElementById('assistant-chat-controls');
    return !!controls && controls.getAttribute('data-task-follow-up') === 'true' &&
        controls.className.indexOf('hidden') < 0;
}
function setAssistantSendState(isBusy) {
    var send = document.getElementById('assistant-send');
    if (!send) return;
    if (isBusy) send.classList.add('busy');
    else send.classList.remove('busy');
    var label = isBusy ? 'Stop' : 'Send';
    send.setAttribute('aria-label', label);
    send.setAttribute('title', label);
}
function hideCursor() {
    var cursor = document.getElementById('cursor');
    if (cursor) cursor.className = 'hidden';
    setAssistantSendState(false);
}
function showFooter() {
    if (!isTaskFollowUpChatActive()) {
        var buttons = document.getElementById('buttons');
        if (buttons) buttons.className = 'assistant-buttons visible';
        setAssistantFooterVisible(document.getElementById('footer'), true);
    }
    hideCursor();
}
function showTaskChatControls() {
    var buttons = document.getElementById('buttons');
    if (buttons) buttons.className = 'assistant-buttons hidden';
    setAssistantFooterVisible(document.getElementById('footer'), false);
    var controls = document.getElementById('assistant-chat-controls');
    if (controls) controls.className = 'assistant-chat-controls';
    if (document.body.className.indexOf('task-chat-active') < 0) document.body.className += ' task-chat-active';
    var input = document.getElementById('assistant-query');
    if (input) input.focus();
}

// The assistant's answer area: the app sets the whole answer so far (already escaped HTML of
// a few elements) on every update, or extends it by what changed as it streams, ends it with
// showFooter() or hideCursor() (alone or with the last update), and opens the follow-up chat
// with showTaskChatControls().
var currentResponseId = 'response';
function removeCursor() {
    var cursor = document.getElementById('cursor');
    if (cursor && cursor.parentNode) cursor.parentNode.removeChild(cursor);
}
// The list's last item, the innermost of a nested list's last ones: found along the last
// elements, not by listing the items, so that it costs the same in a list of any length.
function getCursorTarget(container) {
    var target = container.lastElementChild || container;
    if (target.tagName === 'UL') {
        for (var element = target.lastElementChild; element; element = element.lastElementChild) {
            if (element.tagName === 'LI') target = element;
        }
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
var kVoidElements = /^(area|base|br|col|embed|hr|img|input|link|meta|source|track|wbr)$/i;
// The element that many levels into the answer along its last elements: where the element
// still open at that depth stands.
function openElementAt(response, depth) {
    var element = response;
    for (var k = 0; k < depth && element.lastElementChild; k++) element = element.lastElementChild;
    return element;
}
function appendToElement(element, html, added) {
    if (!html) return;
    var last = element.lastChild;
    element.insertAdjacentHTML('beforeend', html);
    if (!added) return;
    for (var node = last ? last.nextSibling : element.firstChild; node; node = node.nextSibling) added.push(node);
}
// Adds HTML that continues the answer where the elements it left open (depth of them) stand:
// a closing tag of one of those ends it, and what follows goes into the one around it; the
// elements the HTML leaves open take what comes next. Answers their depth; the nodes made at
// the open elements join `added` when given. Parsed in runs, never the answer again.
function continueResponseHtml(response, depth, html, added) {
    var tag = /<(\/?)([A-Za-z][A-Za-z0-9]*)[^>]*>/g;
    var level = depth, base = depth, from = 0, match;
    while ((match = tag.exec(html)) !== null) {
        if (!match[1]) {
            if (!kVoidElements.test(match[2])) level++;
        } else if (level > base) {
            level--;
        } else if (base > 0) {
            appendToElement(openElementAt(response, base), html.substring(from, match.index), added);
            from = tag.lastIndex;
            level = --base;
        }
    }
    appendToElement(openElementAt(response, base), html.substring(from), added);
    return level;
}
// A streamed answer's update, each only what changed since the one before: `lines`, the
// answer's lines completed since, continue it and stay; the unfinished end is the one before
// kept to its first `kept` characters and `tail` added, shown after the lines (the page's parser
// closing what it leaves open) and replaced by the next update. The first update replaces what
// the area held. The last update may end the answer in the same call: 'done' as showFooter()
// does, 'failed' as hideCursor() does.
function extendResponseHtml(lines, kept, tail, end) {
    var response = document.getElementById(currentResponseId || 'response');
    if (!response) return;
    removeCursor();
    var stream = response.kavStream;
    if (!stream) {
        while (response.lastChild) response.removeChild(response.lastChild);
        stream = response.kavStream = {depth: 0, tail: '', tailNodes: []};
    }
    for (var k = 0; k < stream.tailNodes.length; k++) {
        var node = stream.tailNodes[k];
        if (node.parentNode) node.parentNode.removeChild(node);
    }
    if (lines) stream.depth = continueResponseHtml(response, stream.depth, lines, null);
    stream.tail = stream.tail.substring(0, kept || 0) + (tail || '');
    stream.tailNodes = [];
    if (stream.tail) continueResponseHtml(response, stream.depth, stream.tail, stream.tailNodes);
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

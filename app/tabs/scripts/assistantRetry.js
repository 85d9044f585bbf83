// The chat page's way to ask again after an answer failed: a button under the failed answer that
// sets the page's location to the code "ASSISTANT-RETRY" (the screen sends the question again);
// the screen takes it away when a question is asked. Evaluated before each use: the functions
// are there whenever the screen calls them.
function kavShowRetry(label) {
    kavHideRetry();
    var log = document.getElementById('chat-log');
    if (!log) {
        return;
    }
    var button = document.createElement('button');
    button.id = 'assistant-retry';
    button.className = 'assistant-button';
    button.type = 'button';
    button.textContent = label;
    button.addEventListener('click', function () {
        window.location = 'ASSISTANT-RETRY';
    });
    log.appendChild(button);
}

function kavHideRetry() {
    var shown = document.getElementById('assistant-retry');
    if (shown) {
        shown.parentNode.removeChild(shown);
    }
}

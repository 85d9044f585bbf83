// The assistant pages: every tap and typed question reaches the app as a link code, a
// navigation relative to the page that the app reads and cancels.
function preventAssistantClick(e) {
    if (!e) return;
    e.preventDefault();
    e.stopPropagation();
}
function openAssistantLink(url) {
    window.location = url;
}
function assistantIdOf(element) {
    while (element && !element.id) element = element.parentElement;
    return element ? element.id : '';
}

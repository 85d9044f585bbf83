// The assistant's task chooser: a tap on a task item (or the chat item) sends its id.
function onClickItem(e) {
    preventAssistantClick(e);
    var id = assistantIdOf(e.target);
    if (id) openAssistantLink(id);
}
(function() {
    var divs = document.getElementsByTagName('div');
    for (var i = 0; i < divs.length; i++) {
        if (divs[i].className.indexOf('assistant-task') >= 0) divs[i].addEventListener('click', onClickItem, false);
    }
})();

// The assistant's buttons: a tap sends the button's id.
function onClickButton(e) {
    preventAssistantClick(e);
    var id = assistantIdOf(e.target);
    if (id) openAssistantLink(id);
}
window.addEventListener('load', function() {
    var buttons = document.getElementsByClassName('assistant-button');
    for (var i = 0; i < buttons.length; i++) buttons[i].addEventListener('click', onClickButton, false);
});

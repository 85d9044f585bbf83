// A plan progress button navigates to the link code that is the id of it or of its nearest
// ancestor with an id.
(function() {
    var buttons = document.getElementsByClassName('plan-progress-button');
    for (var i = 0; i < buttons.length; i++) {
        buttons[i].addEventListener('click', function(event) {
            var target = event.target;
            while (target && !target.id) {
                target = target.parentNode;
            }
            if (target) {
                window.location = target.id;
            }
        });
    }
})();

function hidePlanProgressBlock() {
    document.getElementById('plan-progress').style.display = 'none';
}

// The audio download page from the keyboard: every row's checkbox, the select-all box and every
// row can take the focus (Tab), Space ticks a focused checkbox or the select-all box and Enter
// opens a focused row, each by leaving as the same link code a click gives.
(function () {
    var parts = document.querySelectorAll('[id^="CHECKBOX-"], [id^="ITEM-"], #SELECT-ALL');
    for (var i = 0; i < parts.length; i++) {
        parts[i].setAttribute('tabindex', '0');
        parts[i].setAttribute('role', parts[i].id.indexOf('ITEM-') === 0 ? 'button' : 'checkbox');
    }
    document.addEventListener('keydown', function (event) {
        var element = document.activeElement;
        if (!element || !element.id) return;
        var box = element.id.indexOf('CHECKBOX-') === 0 || element.id === 'SELECT-ALL';
        var row = element.id.indexOf('ITEM-') === 0;
        if ((event.key === ' ' && box) || (event.key === 'Enter' && row)) {
            event.preventDefault();
            window.location.href = element.id;
        }
    });
})();

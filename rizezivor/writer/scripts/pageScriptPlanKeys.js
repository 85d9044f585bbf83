// The plan pages from the keyboard. Every control of a page is a keyboard stop in its order (Tab),
// named for assistive technology and ringed while it has the keyboard: the buttons, setup answers
// and the date and time fields are written so; the row of days is one stop, at the day shown, along
// which the arrows (the way the row reads), Home and End move; kavPlanItemStops makes the readings of
// a started plan's day stops (each title a button, each check box a check box), again whenever a
// day's readings replace them. Return and Space act on a stop as a click does; a link acts on
// Return by itself.
(function () {
    function days(tab) {
        var list = tab.parentElement;
        return list ? Array.prototype.slice.call(list.querySelectorAll('[role="tab"]')) : [];
    }
    function along(tab, key) {
        var all = days(tab), at = all.indexOf(tab);
        var rtl = getComputedStyle(tab.parentElement).direction === 'rtl';
        if (key === 'Home') return all[0];
        if (key === 'End') return all[all.length - 1];
        var step = (key === 'ArrowRight') !== rtl ? 1 : -1;
        return all[at + step] || null;
    }
    document.addEventListener('keydown', function (event) {
        if (event.altKey || event.ctrlKey || event.metaKey) return;
        var element = event.target;
        if (!element || !element.getAttribute) return;
        var role = element.getAttribute('role');
        if (role === 'tab' && ['ArrowLeft', 'ArrowRight', 'Home', 'End'].indexOf(event.key) >= 0) {
            event.preventDefault();
            var next = along(element, event.key);
            if (next) {
                kavPlanDayStop(next);
                next.focus();
            }
            return;
        }
        if (event.key !== 'Enter' && event.key !== ' ') return;
        if (role !== 'button' && role !== 'radio' && role !== 'checkbox' && role !== 'tab') return;
        event.preventDefault();
        element.click();
    });
    // A row of days that shows none of its days (a day past the plan's end) takes the keyboard at its first.
    var row = document.querySelector('[role="tablist"]');
    var first = row ? row.querySelector('[role="tab"]') : null;
    if (first && !row.querySelector('[role="tab"][tabindex="0"]')) kavPlanDayStop(first);
})();

// The day that the row of days' one keyboard stop is on.
function kavPlanDayStop(day) {
    var list = day.parentElement ? day.parentElement.querySelectorAll('[role="tab"]') : [];
    for (var i = 0; i < list.length; i++) list[i].tabIndex = list[i] === day ? 0 : -1;
}

function kavPlanItemStops() {
    var rows = document.querySelectorAll('tr.plan-item');
    for (var i = 0; i < rows.length; i++) {
        var title = rows[i].querySelector('.plan-item-title');
        var box = rows[i].querySelector('.plan-checkbox-image');
        var name = title ? title.textContent.replace(/\s+/g, ' ').trim() : '';
        if (title) {
            title.tabIndex = 0;
            title.setAttribute('role', 'button');
        }
        if (box) {
            box.tabIndex = 0;
            box.setAttribute('role', 'checkbox');
            box.setAttribute('alt', '');
            box.setAttribute('aria-label', name);
            box.setAttribute('aria-checked', title && title.classList.contains('plan-item-completed') ? 'true' : 'false');
        }
    }
}

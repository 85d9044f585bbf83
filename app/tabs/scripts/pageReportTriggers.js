// For the tests that drive the built program: kavReportAfter(events) has the page tell its
// screen again through messageHandlers.kavPageReport, a moment after one of the named DOM
// events (heard on the window as they go down, so an element's focus or scroll counts too).
// Each event is listened for once per page, however often this is asked.
function kavReportAfter(events) {
    window.kavReportingOn = window.kavReportingOn || {};
    var tell = function () {
        clearTimeout(window.kavReportTimer);
        window.kavReportTimer = setTimeout(function () {
            try { window.webkit.messageHandlers.kavPageReport.postMessage('changed'); } catch (e) {}
        }, 150);
    };
    events.forEach(function (name) {
        if (window.kavReportingOn[name]) return;
        window.kavReportingOn[name] = true;
        window.addEventListener(name, tell, true);
    });
}

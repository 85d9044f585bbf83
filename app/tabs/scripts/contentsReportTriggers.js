// For the tests that drive the built program: the contents page tells the tab again, a moment
// after it scrolls or a block takes the focus (once per page).
if (!window.kavContentsReporting) {
    window.kavContentsReporting = true;
    var kavReportTimer = null;
    var kavTell = function () {
        clearTimeout(kavReportTimer);
        kavReportTimer = setTimeout(function () {
            try { window.webkit.messageHandlers.kavContentsReport.postMessage('changed'); } catch (e) {}
        }, 150);
    };
    document.addEventListener('scroll', kavTell, true);
    document.addEventListener('focusin', kavTell, true);
}

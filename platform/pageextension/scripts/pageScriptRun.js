// Evaluates to a function that calls run() from a listener of an event of its own, as the engine
// calls a page's own code: once the listener returns, the engine runs the page's pending
// microtasks (promise reactions, the reports of unhandled rejections) and reports an exception
// the listener let through to the page's error listeners.
(function (run) {
    var target = new EventTarget();
    target.addEventListener('kav-run', function () { run(); });
    target.dispatchEvent(new Event('kav-run'));
})

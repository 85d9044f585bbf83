(function () {
    var post = function (level, args) {
        try {
            var text = Array.prototype.map.call(args, function (a) { return String(a); }).join(' ');
            window.webkit.messageHandlers.kavProbeConsole.postMessage(level + '\n' + text);
        } catch (e) {}
    };
    ['log', 'info', 'warn', 'error', 'debug'].forEach(function (level) {
        var original = console[level];
        console[level] = function () {
            post(level, arguments);
            if (original) { original.apply(console, arguments); }
        };
    });
    window.addEventListener('error', function (e) {
        post('exception', [e.message + ' (' + e.filename + ':' + e.lineno + ')']);
    });
})();
// The engine merges navigations started in quick succession: only the last reaches the host.
// Timer callbacks due at the same moment therefore run at least GAP ms apart, so that every
// navigation a page starts from a timer reaches the probe as a request of its own.
(function () {
    var GAP = 40;
    var realSetTimeout = window.setTimeout.bind(window);
    var realClearTimeout = window.clearTimeout.bind(window);
    var pending = {};
    var nextId = 1;
    var lastRun = -GAP;
    window.setTimeout = function (callback, delay) {
        var args = Array.prototype.slice.call(arguments, 2);
        var id = nextId++;
        var run = function () {
            var wait = lastRun + GAP - performance.now();
            if (wait > 0) {
                pending[id] = realSetTimeout(run, wait);
                return;
            }
            delete pending[id];
            lastRun = performance.now();
            if (typeof callback === 'function') { callback.apply(window, args); } else { (0, eval)(String(callback)); }
        };
        pending[id] = realSetTimeout(run, delay);
        return id;
    };
    window.clearTimeout = function (id) {
        if (pending[id] !== undefined) {
            realClearTimeout(pending[id]);
            delete pending[id];
        }
    };
})();
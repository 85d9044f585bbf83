(function () {
    function post(message, stack) {
        try {
            var handlers = window.webkit && window.webkit.messageHandlers;
            if (!handlers || !handlers.receiveMessage) return;
            handlers.receiveMessage.postMessage(JSON.stringify({
                messageType: 'logError', message: String(message), params: { stack: stack || '' } }));
        } catch (e) {}
    }
    window.addEventListener('error', function (event) {
        try {
            // A picture, style sheet or script that failed to load: its element and address.
            var target = event.target;
            if (target && target !== window && target.tagName) {
                post('The page could not load the ' + String(target.tagName).toLowerCase() + ' ' +
                     String(target.currentSrc || target.src || target.href || ''), '');
                return;
            }
            var error = event.error;
            post(event.message + ' at ' + event.filename + ':' + event.lineno + ':' + event.colno,
                 error && error.stack ? String(error.stack) : '');
        } catch (e) {}
    }, true);
    window.addEventListener('unhandledrejection', function (event) {
        try {
            var reason = event.reason, text;
            if (typeof reason === 'string') text = reason;
            else if (reason && reason.message) text = String(reason.message);
            else text = JSON.stringify(reason);
            post('UnhandledRejection: ' + text, reason && reason.stack ? String(reason.stack) : '');
        } catch (e) {}
    }, true);
    function keepImagesFromMenus() {
        var images = document.getElementsByTagName('img');
        for (var i = 0; i < images.length; i++) {
            images[i].style.webkitUserSelect = 'none';
            images[i].style.webkitTouchCallout = 'none';
            images[i].addEventListener('contextmenu', function (e) { e.preventDefault(); return false; });
        }
    }
    if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', keepImagesFromMenus);
    else keepImagesFromMenus();
})();

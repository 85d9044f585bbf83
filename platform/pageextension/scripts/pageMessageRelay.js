// Evaluates to a function that, given send(name, json), routes the frame's message handlers
// through it: window.webkit.messageHandlers.NAME is there exactly when the engine has NAME
// registered (the engine's own object answers that), and its postMessage sends the value as
// JSON text instead of handing the engine a value to copy into the app's process.
(function (send) {
    var namespace = window.WebKitNamespace;
    var property = namespace && Object.getOwnPropertyDescriptor(namespace.prototype, 'messageHandlers');
    if (!property || !property.get || !property.configurable) return false;
    var engineHandlers = property.get;
    var stringify = JSON.stringify;
    var relays = new Map();
    var views = new WeakMap();
    function relayFor(name) {
        var relay = relays.get(name);
        if (!relay) {
            relay = Object.freeze({
                postMessage: function (value) {
                    var json = stringify(value);
                    send(name, json === undefined ? 'null' : json);
                }
            });
            relays.set(name, relay);
        }
        return relay;
    }
    Object.defineProperty(namespace.prototype, 'messageHandlers', {
        configurable: false,
        enumerable: property.enumerable,
        get: function () {
            var handlers = engineHandlers.call(this);
            var view = views.get(handlers);
            if (!view) {
                view = new Proxy(handlers, {
                    get: function (target, name) {
                        if (typeof name !== 'string') return target[name];
                        return target[name] ? relayFor(name) : undefined;
                    }
                });
                views.set(handlers, view);
            }
            return view;
        }
    });
    return true;
})

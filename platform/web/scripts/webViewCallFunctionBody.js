
    var parts = kavName.split('.');
    var owner = window, target = window;
    for (var i = 0; i < parts.length; i++) {
        owner = target;
        target = (target === undefined || target === null) ? undefined : target[parts[i]];
    }
    if (typeof target !== 'function') { throw new TypeError(kavName + ' is not a function'); }
    return target.apply(owner, JSON.parse(kavArgs));


    var el = document.querySelector(selector);
    if (!el) { throw new Error('no element matches ' + selector); }


    el.dispatchEvent(new MouseEvent('mouseover', {bubbles: true, view: window}));
    el.dispatchEvent(new MouseEvent('mouseenter', {bubbles: false, view: window}));
    return getComputedStyle(el).backgroundColor;

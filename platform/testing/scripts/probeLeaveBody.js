
    el.dispatchEvent(new MouseEvent('mouseout', {bubbles: true, view: window}));
    el.dispatchEvent(new MouseEvent('mouseleave', {bubbles: false, view: window}));
    return getComputedStyle(el).backgroundColor;

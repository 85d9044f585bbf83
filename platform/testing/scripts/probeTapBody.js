
    el.scrollIntoView({block: 'center', inline: 'center'});
    var r = el.getBoundingClientRect();
    var x = r.left + r.width / 2, y = r.top + r.height / 2;
    var hit = document.elementFromPoint(x, y);
    if (!hit) { throw new Error('nothing is shown at the centre of ' + selector); }
    var o = {bubbles: true, cancelable: true, composed: true, view: window, clientX: x, clientY: y, button: 0};
    hit.dispatchEvent(new PointerEvent('pointerdown', o));
    hit.dispatchEvent(new MouseEvent('mousedown', o));
    hit.dispatchEvent(new PointerEvent('pointerup', o));
    hit.dispatchEvent(new MouseEvent('mouseup', o));
    hit.dispatchEvent(new MouseEvent('click', o));
    return hit.id ? '#' + hit.id : hit.tagName.toLowerCase();

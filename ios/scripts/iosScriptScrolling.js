// Position and scrolling functions of the app's pages (all positions in page pixels). The
// app's own scripts call viewPortHeight(), calcScrollY(), calcScrollHeight() and
// topcheckvisible(el) by these names. The visible height leaves out the last tenth of the
// window, so an element whose edge lies there counts as not visible.
var vpHst = 0;

function posYBottom(elm) {
    return posYTop(elm) + elm.offsetHeight;
}

function posYTop(elm) {
    var y = 0;
    var node = elm;
    while (node && String(node.tagName).toLowerCase() !== 'body') {
        y += node.offsetTop;
        node = node.offsetParent;
    }
    return y;
}

function viewPortHeight() {
    if (window.innerWidth) {
        return window.innerHeight - window.innerHeight / 10;
    }
    var root = document.documentElement;
    if (root && typeof root.clientHeight === 'number') {
        return root.clientHeight - root.clientHeight / 10;
    }
    return 0;
}

function calcScrollY() {
    if (window.pageYOffset) {
        return window.pageYOffset;
    }
    var root = document.documentElement;
    var body = document.body;
    return Math.max(root ? root.scrollTop : 0, body ? body.scrollTop : 0);
}

function calcScrollHeight() {
    var root = document.documentElement;
    var body = document.body;
    return Math.max(body ? body.scrollHeight : 0, body ? body.offsetHeight : 0,
                    root ? root.clientHeight : 0, root ? root.scrollHeight : 0, root ? root.offsetHeight : 0);
}

// Posts the element's bottom to the app (before comparing, whatever the result).
function checkvisible( elm ) {
    var vpH = viewPortHeight();
    var st = calcScrollY();
    var y = posYBottom(elm);
    if (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.returnElementBottom) {
        window.webkit.messageHandlers.returnElementBottom.postMessage(y);
    }
    vpHst = vpH + st;
    return y > st && y < vpH + st;
}

function topcheckvisible( elm ) {
    var vpH = viewPortHeight();
    var st = calcScrollY();
    var y = posYTop(elm);
    vpHst = vpH + st;
    return y > st && y < vpH + st;
}

// Scrolls smoothly to the position over the time (milliseconds); a time of 0 or less jumps
// at the first tick instead of leaving the timer running.
function animateScroll(to, time) {
    var from = window.scrollY;
    var start = Date.now();
    window.scrollTo(0, from + 1);
    var timer = setInterval(function() {
        var step = time > 0 ? Math.min(1, (Date.now() - start) / time) : 1;
        window.scrollTo(0, from + step * (to - from) + 1);
        if (step === 1) {
            clearInterval(timer);
        }
    }, 25);
}

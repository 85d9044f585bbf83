// The contents page: a tap on a block leads to its link code ("I-n", "A-n", "E-", "S-x-y");
// Enter or Space on a focused block taps it, and the arrow keys move along a carousel or grid.
// @TOUCH_COLOR@ is the colour of the tap flash.
function onClickItem(e) {
    e.stopPropagation();
    var target = e.target;
    while (target.id == '') { target = target.parentNode; }
    target.style.background='@TOUCH_COLOR@';
    setTimeout(function() {
        window.location.href = target.id;
    }, 100);
    return false;
}

function onClickAudioItem(e) {
    e.stopPropagation();
    var target = e.target;
    while (target.id == '') { target = target.parentNode; }
    window.location.href = target.id;
    return false;
}

function onClickVerseOfTheDayShare(e) {
    e.stopPropagation();
    var scale = window.devicePixelRatio || 1;
    var x = e.clientX, y = e.clientY;
    if (e.detail === 0) {
        // From the keyboard: the button's centre stands for the tap.
        var box = e.currentTarget.getBoundingClientRect();
        x = box.left + box.width / 2;
        y = box.top + box.height / 2;
    }
    window.location.href = 'S-' + Math.round(x * scale) + '-' + Math.round(y * scale);
    return false;
}

function onClickVerseOfTheDayEdit(e) {
    e.stopPropagation();
    window.location.href = 'E-';
    return false;
}

function onKeyItem(e) {
    if (e.key === 'Enter' || e.key === ' ') {
        e.preventDefault();
        e.stopPropagation();
        e.currentTarget.click();
        return;
    }
    if (e.key !== 'ArrowRight' && e.key !== 'ArrowLeft') return;
    var next = e.key === 'ArrowRight' ? e.currentTarget.nextElementSibling : e.currentTarget.previousElementSibling;
    if (next && next.getAttribute('tabindex') !== null) {
        e.preventDefault();
        next.focus();
        next.scrollIntoView({block: 'nearest', inline: 'nearest'});
    }
}

var audioImages = document.querySelectorAll('[class*="contents-item-audio-image"]');
for (var i = 0; i < audioImages.length; i++) {
    audioImages[i].addEventListener('click', onClickAudioItem, false);
}
var blocks = document.getElementsByTagName('div');
for (var j = 0; j < blocks.length; j++) {
    var block = blocks[j];
    var cls = block.getAttribute('class') || '';
    if (cls.indexOf('contents-verse-of-the-day-edit') >= 0) {
        block.addEventListener('click', onClickVerseOfTheDayEdit, false);
    } else if (cls.indexOf('contents-verse-of-the-day-share') >= 0) {
        block.addEventListener('click', onClickVerseOfTheDayShare, false);
    } else if (cls.indexOf('contents-item-block') >= 0 || cls.indexOf('contents-grid-item-block') >= 0 ||
               cls.indexOf('contents-carousel-item-block') >= 0 || cls.indexOf('contents-feed-heading') >= 0 ||
               cls.indexOf('feed-item-base') >= 0) {
        block.addEventListener('click', onClickItem, false);
    }
    if (block.getAttribute('tabindex') !== null) block.addEventListener('keydown', onKeyItem, false);
}

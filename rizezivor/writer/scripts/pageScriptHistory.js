// The history page, after onClickItem: a tap anywhere in an entry opens its place (the entry's
// position is the id of its block), as Return does on an entry that has the keyboard (the list's
// keys are letEntriesTakeKeys'). A tap on the date line reaches its own listener and then the block's;
// both ask for the same code, and the engine makes one navigation of the two.
(function() {
    var divs = document.getElementsByTagName('div');
    for (var i = 0; i < divs.length; i++) {
        var name = divs[i].className;
        if (name.indexOf('history-item-block') >= 0 || name.indexOf('history-item-date') >= 0) {
            divs[i].addEventListener('click', onClickItem, false);
        }
    }
    letEntriesTakeKeys('history-item-block');
})();

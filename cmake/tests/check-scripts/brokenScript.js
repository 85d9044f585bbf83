// A function statement without a name.
var shown = 1;
function (shown) { return shown; }

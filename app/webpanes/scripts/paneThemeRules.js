(function changeColors(rules) {
    if (!document.styleSheets || document.styleSheets.length === 0) {
        return;
    }
    var ss = document.styleSheets[0];
    for (var i = 0; i < rules.length; i++) {
        try {
            ss.addRule(rules[i][0], rules[i][1]);
        } catch (e) {}
    }
})
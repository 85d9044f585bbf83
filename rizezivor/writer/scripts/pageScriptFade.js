// Fades an element's background from one colour to another in 50 ms steps, then sets its
// final colour. The timer always stops: the step count is at least 1 and is reached by >=.
function fade(element, startcolor, endcolor, finalcolor, time_elapsed) {
    var steps = Math.ceil(Number(time_elapsed) / 50);
    if (!(steps >= 1)) {
        steps = 1;
    }
    var color = startcolor;
    var change = [0, 0, 0];
    for (var c = 0; c < 3; c++) {
        change[c] = (startcolor[c] - endcolor[c]) / steps;
    }
    var currentcolor = [0, 0, 0];
    var stepcount = 0;
    var timer = setInterval(function() {
        for (var i = 0; i < 3; i++) {
            color[i] -= change[i];
            currentcolor[i] = parseInt(color[i], 10);
        }
        element.style.backgroundColor = 'rgb(' + currentcolor.join(',') + ')';
        stepcount += 1;
        if (stepcount >= steps) {
            element.style.backgroundColor = finalcolor;
            clearInterval(timer);
        }
    }, 50);
}

// Parses each embedded page script without running it: node CheckScripts.js FILE...
// A file named *Body.js is the body of a function the page engine calls (it may return and
// await); the others are whole scripts. Each file that does not parse is named with the place
// and message of its error; the exit status is 1 when any failed.
'use strict';
const fs = require('fs');
const path = require('path');
const vm = require('vm');

const AsyncFunction = (async function () {}).constructor;

function check(file) {
    const text = fs.readFileSync(file, 'utf8');
    if (!path.basename(file).endsWith('Body.js')) {
        new vm.Script(text, { filename: file });
        return;
    }
    // The body is compiled as the engine does, as an async function's; the wrapped form first,
    // whose error names the file's line.
    new vm.Script('(async function () {\n' + text + '\n})', { filename: file, lineOffset: -1 });
    new AsyncFunction(text);
}

let failed = 0;
for (const file of process.argv.slice(2)) {
    try {
        check(file);
    } catch (e) {
        failed++;
        const place = e.stack ? e.stack.split('\n')[0] : file;
        console.error(place + '\n  ' + e.message);
    }
}
// The summary follows the errors on their stream.
(failed ? console.error : console.log)((process.argv.length - 2 - failed) + ' scripts parsed, ' + failed + ' failed');
process.exit(failed ? 1 : 0);

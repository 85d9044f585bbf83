// Runs pages and scripts in jsdom, a DOM independent of the web engine: node jsdomRunner.js
// CASES.json, where the cases are [{"page": HTML, "steps": [{"script": ..., "marks": ...}]}].
// Each case's page is loaded on its own; each step's script runs in it, then its marks
// expression. For each case in order, a line with the page's errors as a JSON array and then a
// line for each step with the marks' value (or the script's error) as a JSON string.
const fs = require('fs');
const { JSDOM, VirtualConsole } = require('jsdom');

function runCase(testCase) {
    const errors = [];
    const virtualConsole = new VirtualConsole();
    virtualConsole.on('jsdomError', (error) => errors.push(String(error.message || error)));
    virtualConsole.on('error', (message) => errors.push(String(message)));
    const dom = new JSDOM(testCase.page, { runScripts: 'dangerously', url: 'file:///downloads/', virtualConsole });
    const results = [];
    for (const step of testCase.steps) {
        try {
            dom.window.eval(step.script);
            results.push(String(dom.window.eval(step.marks)));
        } catch (error) {
            results.push('error: ' + error.message);
        }
    }
    dom.window.close();
    return [JSON.stringify(errors)].concat(results.map((result) => JSON.stringify(result))).join('\n');
}

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
process.stdout.write(cases.map(runCase).join('\n') + '\n');

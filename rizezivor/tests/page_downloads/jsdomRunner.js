// Runs a page and scripts in jsdom, a DOM independent of the web engine: node jsdomRunner.js
// PAGE.html STEPS.json, where the steps are [{"script": ..., "marks": ...}, ...]. Each step's
// script runs in the page, then its marks expression; the marks' values (or the script errors)
// are printed as one JSON array. Page errors make the run fail.
const fs = require('fs');
const { JSDOM, VirtualConsole } = require('jsdom');

const [page, stepsFile] = process.argv.slice(2);
const errors = [];
const virtualConsole = new VirtualConsole();
virtualConsole.on('jsdomError', (error) => errors.push(String(error.message || error)));
virtualConsole.on('error', (message) => errors.push(String(message)));
const dom = new JSDOM(fs.readFileSync(page, 'utf8'), { runScripts: 'dangerously', url: 'file:///downloads/', virtualConsole });
const results = [];
for (const step of JSON.parse(fs.readFileSync(stepsFile, 'utf8'))) {
    try {
        dom.window.eval(step.script);
        results.push(String(dom.window.eval(step.marks)));
    } catch (error) {
        results.push('error: ' + error.message);
    }
}
process.stdout.write(JSON.stringify({ results, errors }) + '\n');

// Runs the resource chooser page in jsdom, a DOM independent of the web engine:
// node chooserJsdomRunner.js PAGE.html STEPS.json, the steps being [{"click": selector} or
// {"eval": expression}]. jsdom does not navigate, so its navigation step is replaced by one
// that records the address the page asks for (the last part of its path). Prints one JSON line
// {"codes": [...], "values": [...], "errors": [...]}.
const fs = require('fs');
const navigation = require('jsdom/lib/jsdom/living/window/navigation.js');
const codes = [];
navigation.navigate = (window, newURL) => {
    codes.push(decodeURIComponent(newURL.path[newURL.path.length - 1]));
};
const { JSDOM, VirtualConsole } = require('jsdom');

const [page, stepsFile] = process.argv.slice(2);
const errors = [];
const virtualConsole = new VirtualConsole();
virtualConsole.on('jsdomError', (error) => errors.push(String(error.message || error)));
virtualConsole.on('error', (message) => errors.push(String(message)));
const dom = new JSDOM(fs.readFileSync(page, 'utf8'), { runScripts: 'dangerously', url: 'file:///chooser/page.html', virtualConsole });
const values = [];
for (const step of JSON.parse(fs.readFileSync(stepsFile, 'utf8'))) {
    try {
        if (step.click) {
            const target = dom.window.document.querySelector(step.click);
            if (!target) throw new Error('nothing matches ' + step.click);
            target.dispatchEvent(new dom.window.MouseEvent('click', { bubbles: true }));
        } else {
            values.push(String(dom.window.eval(step.eval)));
        }
    } catch (error) {
        values.push('error: ' + error.message);
    }
}
process.stdout.write(JSON.stringify({ codes, values, errors }) + '\n');

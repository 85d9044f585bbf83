// Reads converted Aquifer articles with independent readers: each document (USFM lines) is
// validated by usfm-grammar, and each passage link's target and label are parsed by
// bible-passage-reference-parser. Input: a JSON file {"documents": [text], "links": [[target,
// label]]}. Output: one JSON line {"documents": [true|false|message], "links": [[osis, osis]]}.
const fs = require("fs");
const path = require("path");

async function main() {
    const input = JSON.parse(fs.readFileSync(process.argv[2], "utf8"));
    const grammar = require("usfm-grammar");
    const modules = process.env.NODE_PATH.split(path.delimiter)[0];
    const root = path.join(modules, "bible-passage-reference-parser", "esm");
    const { bcv_parser } = await import(path.join(root, "bcv_parser.js"));
    const lang = await import(path.join(root, "lang", "en.js"));
    const bcv = new bcv_parser(lang);
    const documents = input.documents.map((text) => {
        try {
            return new grammar.USFMParser(text, grammar.LEVEL.RELAXED).validate();
        } catch (error) {
            return String(error.message || error).split("\n").slice(0, 3).join(" ");
        }
    });
    const links = input.links.map(([target, label]) => [bcv.parse(target).osis(), bcv.parse(label).osis()]);
    process.stdout.write(JSON.stringify({ documents, links }) + "\n");
}

main().catch((error) => {
    process.stdout.write("runner failed: " + error + "\n");
});

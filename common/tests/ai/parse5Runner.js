// "examples FILE": writes the markdown of every CommonMark example of FILE (the gzipped JSON of
// third_party/commonmark-examples), hexadecimal UTF-8, one a
// line. "elements FILE": reads HTML fragments, "x" and hexadecimal UTF-8 one a line, parses each with
// parse5 as the body of a page does and writes one line per fragment: each element as
// "tag" or "tag.class", and each attribute other than class as "@name", separated by spaces
// ("-" for none).
const fs = require('fs');

if (process.argv[2] === 'examples') {
  const { examples } = JSON.parse(require('zlib').gunzipSync(fs.readFileSync(process.argv[3])).toString('utf8'));
  process.stdout.write(examples.map((t) => Buffer.from(t.markdown, 'utf8').toString('hex')).join('\n') + '\n');
} else {
  const parse5 = require('parse5');
  const lines = fs.readFileSync(process.argv[3], 'utf8').split('\n').filter((line) => line.length > 0);
  const out = [];
  for (const line of lines) {
    const items = [];
    const walk = (node) => {
      for (const child of node.childNodes || []) {
        if (child.tagName) {
          const cls = (child.attrs || []).find((a) => a.name === 'class');
          items.push(cls ? `${child.tagName}.${cls.value}` : child.tagName);
          for (const a of child.attrs || []) if (a.name !== 'class') items.push('@' + a.name);
        }
        walk(child.content || child);
      }
    };
    walk(parse5.parseFragment(Buffer.from(line.slice(1), 'hex').toString('utf8')));
    out.push(items.length ? items.join(' ') : '-');
  }
  process.stdout.write(out.join('\n') + '\n');
}

// Reads cases from the file named first, one a line: the chunks of a stream as hexadecimal
// bytes separated by spaces. Feeds each to eventsource-parser through a streaming UTF-8
// decoder and writes one line per case: the data of each event, hexadecimal UTF-8, separated
// by spaces ("-" for a case without events).
const fs = require('fs');
const { createParser } = require('eventsource-parser');

const lines = fs.readFileSync(process.argv[2], 'utf8').split('\n').filter((line) => line.length > 0);
const out = [];
for (const line of lines) {
  const events = [];
  const parser = createParser({ onEvent(event) { events.push(Buffer.from(event.data, 'utf8').toString('hex')); } });
  const decoder = new TextDecoder('utf-8');
  for (const chunk of line.split(' ')) {
    parser.feed(decoder.decode(Buffer.from(chunk, 'hex'), { stream: true }));
  }
  parser.feed(decoder.decode());
  out.push(events.length ? events.join(' ') : '-');
}
process.stdout.write(out.join('\n') + '\n');

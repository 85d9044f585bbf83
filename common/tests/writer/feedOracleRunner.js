// Independent feed readers and writers for the feed tests, one node process per call:
//   read FILE     rss-parser reads FILE; prints "field<TAB>hex of its UTF-8" lines
//   make DIR      writes rss.xml, feed.xml and podcast.xml made by npm rss, feed and podcast
//   balance FILE... htmlparser2 reads each FILE; prints "FILE: fault" for each element left open,
//                 closed by another or an end tag without its start, then "FILE: checked"
const fs = require('fs');
const path = require('path');

const hex = (text) => Buffer.from(String(text ?? ''), 'utf8').toString('hex');
const say = (field, value) => process.stdout.write(field + '\t' + hex(value) + '\n');

async function read(file) {
    const Parser = require('rss-parser');
    const parser = new Parser({ customFields: { item: [['media:thumbnail', 'thumbnail']] } });
    const feed = await parser.parseString(fs.readFileSync(file, 'utf8'));
    say('link', feed.link);
    say('items', feed.items.length);
    feed.items.forEach((item, i) => {
        say(i + '.title', item.title);
        say(i + '.link', item.link);
        say(i + '.guid', item.guid);
        say(i + '.pubDate', item.pubDate);
        say(i + '.description', item.content);
        say(i + '.content', item['content:encoded']);
        say(i + '.thumbnail', item.thumbnail && item.thumbnail.$ ? item.thumbnail.$.url : '');
    });
}

// The same two items for every generator: a title with "&" and "<", a picture enclosure or a
// picture in the content, and a date.
const date1 = new Date(Date.UTC(2026, 11, 19, 10, 0, 0));
const date2 = new Date(Date.UTC(2026, 11, 18, 8, 30, 5));
const content1 = '<p>Fish &amp; chips</p><img alt="x" src="https://example.org/in-content.png?size=2">';

function make(dir) {
    const RSS = require('rss');
    const rss = new RSS({ title: 'Made by rss', site_url: 'https://example.org/rss', feed_url: 'https://example.org/rss.xml',
                          custom_namespaces: { content: 'http://purl.org/rss/1.0/modules/content/' } });
    rss.item({ title: 'Fish & chips <today>', description: '<p>Lead & more</p>', url: 'https://example.org/1?x=1&y=2',
               guid: 'rss-1', date: date1, enclosure: { url: 'https://example.org/e1.jpg', type: 'image/jpeg', size: 10 } });
    rss.item({ title: 'Second', description: 'Plain', url: 'https://example.org/2', guid: 'rss-2', date: date2,
               custom_elements: [{ 'content:encoded': { _cdata: content1 } }] });
    fs.writeFileSync(path.join(dir, 'rss.xml'), rss.xml({ indent: true }));

    const { Feed } = require('feed');
    const feed = new Feed({ title: 'Made by feed', id: 'https://example.org/feed', link: 'https://example.org/feed',
                            copyright: 'none', updated: date1 });
    feed.addItem({ title: 'Fish & chips <today>', id: 'feed-1', link: 'https://example.org/1?x=1&y=2',
                   description: '<p>Lead & more</p>', date: date1, image: 'https://example.org/e1.jpg' });
    feed.addItem({ title: 'Second', id: 'feed-2', link: 'https://example.org/2', description: 'Plain', date: date2,
                   content: content1 });
    fs.writeFileSync(path.join(dir, 'feed.xml'), feed.rss2());

    const { Podcast } = require('podcast');
    const podcast = new Podcast({ title: 'Made by podcast', feedUrl: 'https://example.org/podcast.xml',
                                  siteUrl: 'https://example.org/podcast', author: 'Nobody',
                                  customNamespaces: { content: 'http://purl.org/rss/1.0/modules/content/' } });
    podcast.addItem({ title: 'Fish & chips <today>', description: '<p>Lead & more</p>', url: 'https://example.org/1?x=1&y=2',
                      guid: 'podcast-1', date: date1, enclosure: { url: 'https://example.org/e1.jpg', type: 'image/jpeg', size: 10 } });
    podcast.addItem({ title: 'Second', description: 'Plain', url: 'https://example.org/2', guid: 'podcast-2', date: date2,
                      enclosure: { url: 'https://example.org/episode.mp3', type: 'audio/mpeg', size: 10 },
                      customElements: [{ 'content:encoded': { _cdata: content1 } }] });
    fs.writeFileSync(path.join(dir, 'podcast.xml'), podcast.buildXml({ indent: '  ' }));
}

const voids = new Set(['area', 'base', 'br', 'col', 'embed', 'hr', 'img', 'input', 'link', 'meta', 'source', 'track', 'wbr']);

function balance(file) {
    const { Parser } = require('htmlparser2');
    const open = [];
    const faults = [];
    const parser = new Parser({
        onopentagname(name) { if (!voids.has(name)) open.push(name); },
        onclosetag(name, implied) {
            if (voids.has(name)) return;
            if (implied) faults.push('implied end of ' + name);
            if (open.length && open[open.length - 1] === name) open.pop();
        },
        onerror(error) { faults.push(String(error)); },
    });
    const text = fs.readFileSync(file, 'utf8');
    parser.write(text);
    parser.end();
    // An end tag the parser drops (nothing of its name is open) shows as a count mismatch.
    const markup = text.replace(/<(script|style)\b[\s\S]*?<\/\1>/gi, '');
    const ends = (markup.match(/<\/[a-zA-Z][^\s>]*/g) || []).length;
    const starts = (markup.match(/<[a-zA-Z][^\s>/]*/g) || []).filter((t) => !voids.has(t.slice(1).toLowerCase())).length;
    if (ends !== starts) faults.push(starts + ' start tags beside ' + ends + ' end tags');
    for (const name of open) faults.push('open ' + name);
    for (const fault of faults) process.stdout.write(file + ': ' + fault + '\n');
    process.stdout.write(file + ': checked\n');
}

const [mode, target, ...more] = process.argv.slice(2);
if (mode === 'read') read(target).catch((e) => { console.error(e); process.exit(1); });
else if (mode === 'make') make(target);
else if (mode === 'balance') [target, ...more].forEach(balance);
else process.exit(2);

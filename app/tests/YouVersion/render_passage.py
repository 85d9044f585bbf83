#!/usr/bin/env python3
"""Renders one chapter of a USFM file into the Bible platform's passage HTML.

usage: render_passage.py USFM CHAPTER  ->  JSON {"html": ..., "verses": {"1": text, ...}}
Paragraph markers become <div class="MARKER">, verses a "yv-v" milestone and a "yv-vlbl"
label, footnotes "yv-n f" spans. The verse texts are the words outside the notes with white
space collapsed, as a reader of the converted chapter should find them again.
"""
import html
import json
import re
import sys


def main():
    path, wanted = sys.argv[1], sys.argv[2]
    text = open(path, encoding="utf-8").read()
    chapters = re.split(r"\\c\s+(\d+)\s*", text)
    body = next(chapters[i + 1] for i in range(1, len(chapters), 2) if chapters[i] == wanted)
    verses = {}
    out = []
    current = None
    for marker, rest in re.findall(r"\\(p|q1|q2|m|v)\s+((?:(?!\\(?:p|q1|q2|m|v)\s)[\s\S])*)", body):
        if marker == "v":
            number, _, words = rest.partition(" ")
            note_free = re.sub(r"\\f\s.*?\\f\*", "", words, flags=re.S)
            verses[number] = " ".join(note_free.split())
            rendered = re.sub(
                r"\\f\s\+\s(.*?)\\f\*",
                lambda m: '<span class="yv-n f"><span class="ft">%s</span></span>' % html.escape(" ".join(m.group(1).split())),
                html.escape(words, quote=False).replace("\\f*", "\\f*"),
                flags=re.S,
            )
            if current is None:
                out.append('<div class="p">')
                current = "p"
            out.append('<span class="yv-v" v="%s"></span><span class="yv-vlbl">%s</span>%s' % (number, number, rendered))
        else:
            if current is not None:
                out.append("</div>")
            out.append('<div class="%s">' % marker)
            current = marker
    if current is not None:
        out.append("</div>")
    print(json.dumps({"html": "<div>" + "".join(out) + "</div>", "verses": verses}))


if __name__ == "__main__":
    main()

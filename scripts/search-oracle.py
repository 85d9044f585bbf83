#!/usr/bin/env python3
"""Independent verse lists for search queries over a folder of USFM books.

Strips the markers itself (footnotes, cross references and figures with their text, character
and word markers, word attributes), keeps verse text only (no headings, titles or remarks) and prints,
for each query, the references of the verses that hold it with the number of hits in each:
"QUERY<TAB>BOOK.C.V:N BOOK.C.V:N ...".
Matching ignores case and takes the typographic apostrophes and quotation marks (’ ‘ ʼ,
“ ”) as the typed ones (' and ") in the text and the query alike; with --words a hit must
not touch a letter, digit or mark on either side.

usage: search-oracle.py USFM_FOLDER [--words] [--books NT] QUERY...
"""
import re
import sys
import unicodedata
from pathlib import Path

NOTE = re.compile(r"\\(f|fe|ef|x|ex|fig)\s.*?\\\1\*", re.S)
ATTRIBUTES = re.compile(r"\|[^\\]*?(?=\\\+?[a-z0-9]+\*)")
MARKER = re.compile(r"\\\+?[a-z]+[0-9]*\*?")
QUOTES = str.maketrans({"\u2018": "'", "\u2019": "'", "\u02bc": "'", "\u201c": '"', "\u201d": '"'})
NOT_TEXT = {"s", "s1", "s2", "s3", "s4", "ms", "ms1", "ms2", "mr", "sr", "r", "d", "rem", "h", "toc1", "toc2",
            "toc3", "mt", "mt1", "mt2", "mt3", "ide", "id", "sp", "cl", "cp", "imt", "is", "ip", "io1", "io2",
            "iot", "ili", "ie"}


def verses(path):
    book = None
    chapter = 0
    verse = None
    text = {}
    for line in path.read_text(encoding="utf-8-sig").splitlines():
        match = re.match(r"\\([a-z]+[0-9]*)(?:\s+|$)(.*)", line)
        marker, rest = (match.group(1), match.group(2)) if match else (None, line)
        if marker in ("f", "fe", "ef", "x", "ex"):
            # A note that starts a line is text of the verse, to be removed with its marks.
            marker, rest = None, line
        if marker == "id":
            book = rest.split()[0]
            continue
        if marker == "c":
            chapter = int(rest.split()[0])
            verse = None
            continue
        if marker in NOT_TEXT:
            continue
        if marker == "v":
            number, _, rest = rest.partition(" ")
            verse = number
        if verse is None or book is None:
            continue
        key = (book, chapter, verse)
        text[key] = text.get(key, "") + " " + rest
    for key, raw in text.items():
        clean = NOTE.sub("", raw)
        clean = ATTRIBUTES.sub("", clean)
        clean = MARKER.sub("", clean).replace("~", " ")
        yield key, " ".join(clean.split()).translate(QUOTES)


def boundary_ok(text, start, end):
    def word_char(c):
        return unicodedata.category(c)[0] in "LNM"
    return (start == 0 or not word_char(text[start - 1])) and (end == len(text) or not word_char(text[end]))


def main():
    args = sys.argv[1:]
    folder = Path(args.pop(0))
    words = "--words" in args
    if words:
        args.remove("--words")
    group = None
    if "--books" in args:
        at = args.index("--books")
        group = args[at + 1]
        del args[at:at + 2]
    nt = {"MAT", "MRK", "LUK", "JHN", "ACT", "ROM", "1CO", "2CO", "GAL", "EPH", "PHP", "COL", "1TH", "2TH", "1TI",
          "2TI", "TIT", "PHM", "HEB", "JAS", "1PE", "2PE", "1JN", "2JN", "3JN", "JUD", "REV"}
    all_verses = []
    # The books of the whole Bible (the sample's other collections are files of other names).
    for path in sorted(p for p in folder.glob("*.usfm") if re.match(r"AaA[0-9]+-", p.name)):
        for key, text in verses(path):
            if group == "NT" and key[0] not in nt:
                continue
            all_verses.append((key, text))
    for query in args:
        pattern = re.compile(re.escape(query.translate(QUOTES)), re.IGNORECASE)
        found = []
        for (book, chapter, verse), text in all_verses:
            hits = sum(1 for m in pattern.finditer(text) if not words or boundary_ok(text, m.start(), m.end()))
            if hits:
                found.append(f"{book}.{chapter}.{verse}:{hits}")
        print(query + "\t" + " ".join(found))


if __name__ == "__main__":
    main()

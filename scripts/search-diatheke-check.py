#!/usr/bin/env python3
"""Compares the verse lists of a sample of search queries with those of diatheke over Debian's
sword-text-web module (packages diatheke and sword-text-web).

The sample publication's verse lists come from scripts/search-oracle.py, whose lists the search
itself must equal (ios_search_tests, SearchOracleTest). The module is another edition of the same
translation (the WEB of 2015, OSIS, NRSVA versification) and its search works on its own text, so
the lists differ; each difference is printed with the verse's text in both editions, to be
explained. Text queries use diatheke's phrase search (case ignored, anywhere in a word), whole-word
queries its regular-expression search with word boundaries.

The differences found, all of the editions and none of the search:
- The module joins the words around a removed note: "Godcreated" (Genesis 1:1), "YahwehGod"
  (Genesis 2:4), "toJerusalem" (Acts 12:25), so a phrase or word there is not found in it.
- The module holds the whole glossary inside Revelation 22:21, which so "contains" "Abba" and
  "Jerusalem".
- The module's deuterocanonical text was revised after 2013 (Wisdom 7:28 and 11:26, Sirach 4:7,
  2 Maccabees 4:25, 3 Maccabees 3:21, 1 Esdras 4:24 ...), and its NRSVA books are arranged
  otherwise: Greek Esther is the whole book in chapters 1-10 (the sample has the additions in
  chapters 10-16), and the Prayer of Azariah, Susanna and Bel and the Dragon are empty.

Run by hand (each diatheke search takes seconds):
    scripts/search-diatheke-check.py [samples/web]
"""
import importlib.util
import re
import subprocess
import sys
from pathlib import Path

MODULE = "engWEB2015eb"
# (query, whole words)
QUERIES = [
    ("living water", True),
    ("living water", False),
    ("Jerusalem", True),
    ("love", True),
    ("God created", True),
    ("Yahweh God", True),
    ("Abba", True),
    ("half-tribe", True),
    ("the the", False),
]
# The module's English book names and the sample's book ids.
BOOKS = {
    "Genesis": "GEN", "Exodus": "EXO", "Leviticus": "LEV", "Numbers": "NUM", "Deuteronomy": "DEU",
    "Joshua": "JOS", "Judges": "JDG", "Ruth": "RUT", "I Samuel": "1SA", "II Samuel": "2SA", "I Kings": "1KI",
    "II Kings": "2KI", "I Chronicles": "1CH", "II Chronicles": "2CH", "Ezra": "EZR", "Nehemiah": "NEH",
    "Esther": "EST", "Job": "JOB", "Psalms": "PSA", "Proverbs": "PRO", "Ecclesiastes": "ECC",
    "Song of Solomon": "SNG", "Isaiah": "ISA", "Jeremiah": "JER", "Lamentations": "LAM", "Ezekiel": "EZK",
    "Daniel": "DAN", "Hosea": "HOS", "Joel": "JOL", "Amos": "AMO", "Obadiah": "OBA", "Jonah": "JON",
    "Micah": "MIC", "Nahum": "NAM", "Habakkuk": "HAB", "Zephaniah": "ZEP", "Haggai": "HAG", "Zechariah": "ZEC",
    "Malachi": "MAL", "Tobit": "TOB", "Judith": "JDT", "Esther (Greek)": "ESG", "Wisdom": "WIS", "Sirach": "SIR",
    "Baruch": "BAR", "Prayer of Azariah": "S3Y", "Susanna": "SUS", "Bel and the Dragon": "BEL",
    "I Maccabees": "1MA", "II Maccabees": "2MA", "I Esdras": "1ES", "Prayer of Manasses": "MAN",
    "III Maccabees": "3MA", "II Esdras": "2ES", "IV Maccabees": "4MA", "Matthew": "MAT", "Mark": "MRK",
    "Luke": "LUK", "John": "JHN", "Acts": "ACT", "Romans": "ROM", "I Corinthians": "1CO", "II Corinthians": "2CO",
    "Galatians": "GAL", "Ephesians": "EPH", "Philippians": "PHP", "Colossians": "COL", "I Thessalonians": "1TH",
    "II Thessalonians": "2TH", "I Timothy": "1TI", "II Timothy": "2TI", "Titus": "TIT", "Philemon": "PHM",
    "Hebrews": "HEB", "James": "JAS", "I Peter": "1PE", "II Peter": "2PE", "I John": "1JN", "II John": "2JN",
    "III John": "3JN", "Jude": "JUD", "Revelation of John": "REV",
}
# The keys by which the module's verses are looked up: its names, Greek Esther by its OSIS name.
NAMES = {book: name for name, book in BOOKS.items()} | {"ESG": "EsthGr"}
SHOWN = 6


def load_oracle():
    path = Path(__file__).with_name("search-oracle.py")
    loader_spec = importlib.util.spec_from_file_location("search_oracle", path)
    oracle = importlib.util.module_from_spec(loader_spec)
    loader_spec.loader.exec_module(oracle)
    return oracle


def diatheke(*arguments):
    return subprocess.run(["diatheke", "-b", MODULE, *arguments], capture_output=True, text=True, check=True).stdout


def word_regex(query):
    """The query as a POSIX regular expression: letters in either case, between word boundaries."""
    parts = []
    for c in query:
        if c.isalpha() and c.lower() != c.upper():
            parts.append(f"[{c.lower()}{c.upper()}]")
        elif c.isalnum() or c in " ’'":
            parts.append(c)
        else:
            parts.append("\\" + c)
    return "\\b" + "".join(parts) + "\\b"


def sample_reference(book, chapter, verse):
    """The module's verse under the sample's name: the module's Baruch 6 is the Letter of Jeremiah."""
    if book == "BAR" and chapter == "6":
        book = "LJE"
    return f"{book}.{chapter}.{verse}"


def module_verses(query, words):
    output = diatheke("-s", "regex" if words else "phrase", "-k", word_regex(query) if words else query)
    body = output.partition("-- ")[2].rpartition(" -- ")[0]
    found = []
    for name, chapter, verse in re.findall(r"(.+?) (\d+):(\d+)", body):
        name = name.strip(" ;")
        found.append(sample_reference(BOOKS.get(name, name), chapter, verse))
    return found


def module_text(reference):
    book, chapter, verse = reference.split(".")
    if book == "LJE":
        book = "BAR"
    lines = diatheke("-f", "plain", "-k", f"{NAMES.get(book, book)} {chapter}:{verse}").splitlines()
    # The verse's lines up to the module's name; a key the module cannot read names another verse.
    text = " ".join(l.strip() for l in lines if not l.startswith(f"({MODULE})"))
    match = re.match(r"(.+?) (\d+):(\d+): ?(.*)", text)
    if not match or BOOKS.get(match.group(1)) != book:
        return "(no such verse in the module)"
    return match.group(4).strip() or "(empty in the module)"


def main():
    folder = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent / "samples" / "web")
    oracle = load_oracle()
    sample = {}
    for path in sorted(p for p in folder.glob("*.usfm") if re.match(r"AaA[0-9]+-", p.name)):
        for (book, chapter, verse), text in oracle.verses(path):
            sample[f"{book}.{chapter}.{verse}"] = text
    differences = 0
    for query, words in QUERIES:
        pattern = re.compile(re.escape(query), re.IGNORECASE)
        ours = [ref for ref, text in sample.items()
                if any(not words or oracle.boundary_ok(text, m.start(), m.end()) for m in pattern.finditer(text))]
        theirs = module_verses(query, words)
        only_ours = [ref for ref in ours if ref not in set(theirs)]
        only_theirs = [ref for ref in theirs if ref not in set(ours)]
        differences += len(only_ours) + len(only_theirs)
        print(f"{query!r} {'whole words' if words else 'text'}: sample {len(ours)}, module {len(theirs)}, "
              f"only in the sample {len(only_ours)}, only in the module {len(only_theirs)}")
        for label, refs in (("only in the sample", only_ours), ("only in the module", only_theirs)):
            for ref in refs[:SHOWN]:
                print(f"  {label}: {ref}")
                print(f"    sample: {sample.get(ref, '(no such verse)')[:160]}")
                print(f"    module: {module_text(ref)[:160]}")
            if len(refs) > SHOWN:
                print(f"  ... and {len(refs) - SHOWN} more {label}: {' '.join(refs[SHOWN:])}")
    print(f"{differences} differences")


if __name__ == "__main__":
    main()

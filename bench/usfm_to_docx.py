# Writes a USFM book as DOCX (one paragraph per marker line, lines without a marker joined to it
# with a space, the paragraph style named after the marker) with python-docx, then times
# python-docx's own walk over the runs of that file: prints the walk's best time of five in
# milliseconds. Used by the DOCX read benchmark and the reader's round-trip test.
import re, sys, time
from docx import Document

usfm, out = sys.argv[1], sys.argv[2]
paragraphs = []
for line in open(usfm, encoding="utf-8"):
    m = re.match(r"\\(\S+)\s*(.*)", line.rstrip("\n"))
    # A line opening with a closing marker ("\f*") continues its paragraph.
    if m and not re.match(r"\\[a-z0-9]+\*", line):
        paragraphs.append([m.group(1), m.group(2)])
    elif paragraphs:
        paragraphs[-1][1] += " " + line.strip()
d = Document()
styles = {}
for marker, text in paragraphs:
    if marker in ("id", "ide", "h", "toc1", "toc2", "toc3"):
        continue
    name = marker.upper()
    if name not in styles:
        styles[name] = d.styles.add_style(name, 1)
    d.add_paragraph(text, style=styles[name])
d.save(out)
best = None
for _ in range(5):
    start = time.perf_counter()
    count = 0
    for p in Document(out).paragraphs:
        for r in p.runs:
            count += len(r.text)
    took = time.perf_counter() - start
    best = took if best is None or took < best else best
print(best * 1000.0)

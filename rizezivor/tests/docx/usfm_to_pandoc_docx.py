# Writes a USFM book as Markdown with one custom-style div per marker line (lines without a marker
# joined to it with a space, the style named after the marker, the header lines left out) and
# has pandoc make the DOCX: an independent producer for the DOCX reader's round trip.
# usage: usfm_to_pandoc_docx.py BOOK.usfm OUT.docx
import re, subprocess, sys

usfm, out = sys.argv[1], sys.argv[2]
paragraphs = []
for line in open(usfm, encoding="utf-8"):
    m = re.match(r"\\(\S+)\s*(.*)", line.rstrip("\n"))
    # A line opening with a closing marker ("\f*") continues its paragraph.
    if m and not re.match(r"\\[a-z0-9]+\*", line):
        paragraphs.append([m.group(1), m.group(2)])
    elif paragraphs:
        paragraphs[-1][1] += " " + line.strip()

def escaped(text):
    # Every ASCII punctuation character escaped: the text reaches the document as it is.
    return re.sub(r"([!-/:-@\[-`{-~])", r"\\\1", text.strip())

blocks = []
for marker, text in paragraphs:
    if marker in ("id", "ide", "h", "toc1", "toc2", "toc3"):
        continue
    blocks.append('::: {custom-style="%s"}\n%s\n:::\n' % (marker.upper(), escaped(text)))
subprocess.run(["pandoc", "-f", "markdown-smart", "-t", "docx", "-o", out],
               input="\n".join(blocks), text=True, check=True)

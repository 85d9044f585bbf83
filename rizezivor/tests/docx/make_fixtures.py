# Writes the DOCX fixtures of the document reader's tests with python-docx into the folder given.
import copy, struct, sys, zlib, zipfile
from docx import Document
from docx.enum.style import WD_STYLE_TYPE
from docx.enum.text import WD_BREAK, WD_ALIGN_PARAGRAPH
from docx.opc.constants import RELATIONSHIP_TYPE as RT
from docx.oxml import OxmlElement, parse_xml
from docx.oxml.ns import qn, nsdecls

out = sys.argv[1]

def runs():
    d = Document()
    d.add_heading("Opening", level=1)
    p = d.add_paragraph("plain ")
    p.add_run("bold").bold = True
    p.add_run("italic").italic = True
    r = p.add_run("both"); r.bold = True; r.italic = True
    p.add_run("under").underline = True
    p.add_run("notbold").bold = False
    p.add_run("notunder").underline = False
    d.add_paragraph("")
    d.add_paragraph("middle").alignment = WD_ALIGN_PARAGRAPH.CENTER
    d.add_paragraph("typed \\v 3 backslash")
    d.core_properties.title = "  Runs & more  "
    d.save(out + "/runs.docx")

def table():
    d = Document()
    t = d.add_table(rows=1, cols=3)
    t.cell(0, 0).paragraphs[0].text = "one"
    t.cell(0, 0).add_paragraph("two")
    t.cell(0, 2).paragraphs[0].text = "three"
    d.save(out + "/table.docx")

def add_link(paragraph, url, text):
    rid = paragraph.part.relate_to(url, RT.HYPERLINK, is_external=True)
    link = OxmlElement("w:hyperlink"); link.set(qn("r:id"), rid)
    run = OxmlElement("w:r"); t = OxmlElement("w:t"); t.text = text
    run.append(t); link.append(run); paragraph._p.append(link)

def links_and_picture():
    png = b"\x89PNG\r\n\x1a\n"
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(b"\x00\xff\x00\x00")) + chunk(b"IEND", b"")
    with open(out + "/dot.png", "wb") as f: f.write(png)
    d = Document()
    p = d.add_paragraph("see ")
    add_link(p, "https://example.org/a", "site")
    add_link(p, "javascript:alert(1)", "bad")
    d.add_paragraph().add_run().add_picture(out + "/dot.png")
    xfrm = d.element.body.findall(".//" + qn("a:xfrm"))[0]
    xfrm.set("rot", "-5400000")
    d.add_paragraph("VIDEO: ")
    add_link(d.paragraphs[-1], "https://example.org/film", "Film")
    d.save(out + "/links.docx")

def numbering():
    d = Document()
    part = d.part.numbering_part
    numbering = part.element
    abstract = parse_xml('<w:abstractNum %s w:abstractNumId="90"><w:lvl w:ilvl="0"><w:start w:val="3"/>'
                         '<w:numFmt w:val="decimal"/></w:lvl></w:abstractNum>' % nsdecls("w"))
    numbering.insert(0, abstract)
    numbering.append(parse_xml('<w:num %s w:numId="90"><w:abstractNumId w:val="90"/><w:lvlOverride w:ilvl="0">'
                               '<w:lvl w:ilvl="0"><w:start w:val="7"/><w:numFmt w:val="bullet"/></w:lvl>'
                               '</w:lvlOverride></w:num>' % nsdecls("w")))
    for text in ("first", "second"):
        p = d.add_paragraph(text)
        p._p.get_or_add_pPr().append(parse_xml('<w:numPr %s><w:ilvl w:val="0"/><w:numId w:val="90"/></w:numPr>' % nsdecls("w")))
    rpr = d.styles.element.find(qn("w:docDefaults")).find(qn("w:rPrDefault")).find(qn("w:rPr"))
    rpr.append(OxmlElement("w:b"))
    d.save(out + "/lists.docx")

def chapters():
    d = Document()
    d.styles.add_style("C", WD_STYLE_TYPE.PARAGRAPH)
    d.add_paragraph("1", style="C")
    d.add_paragraph("In the beginning")
    d.add_paragraph().add_run().add_break(WD_BREAK.PAGE)
    d.add_paragraph("5", style="C")
    d.add_paragraph("Later")
    d.save(out + "/chapters.docx")

def notes():
    d = Document()
    p = d.add_paragraph("text")
    run = OxmlElement("w:r"); ref = OxmlElement("w:footnoteReference"); ref.set(qn("w:id"), "1")
    run.append(ref); p._p.append(run)
    d.save(out + "/notes.docx")
    body = ('<w:footnotes %s><w:footnote w:id="0" w:type="separator"><w:p><w:r><w:separator/></w:r></w:p></w:footnote>'
            '<w:footnote w:id="1"><w:p><w:r><w:t xml:space="preserve"> First part. </w:t></w:r></w:p>'
            '<w:p><w:r><w:t>Second part.</w:t></w:r></w:p></w:footnote></w:footnotes>' % nsdecls("w"))
    with zipfile.ZipFile(out + "/notes.docx", "a") as z:
        z.writestr("word/footnotes.xml", body)

def empty():
    d = Document()
    for p in list(d.element.body.iter(qn("w:p"))): p.getparent().remove(p)
    d.save(out + "/empty.docx")

def bomb():
    with zipfile.ZipFile(out + "/bomb.docx", "w", zipfile.ZIP_DEFLATED) as z:
        with z.open("word/document.xml", "w", force_zip64=True) as f:
            block = b" " * (1 << 20)
            for _ in range(70): f.write(block)

def lying_bomb():
    # The same kind of part, its headers claiming 200 KB: only the limit on what is read stops it.
    path = out + "/lying-bomb.docx"
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        with z.open("word/document.xml", "w") as f:
            block = b" " * (1 << 20)
            for _ in range(65): f.write(block)
    data = bytearray(open(path, "rb").read())
    claimed = struct.pack("<I", 200000)
    local = data.find(b"PK\x03\x04"); data[local + 22:local + 26] = claimed
    central = data.rfind(b"PK\x01\x02"); data[central + 24:central + 28] = claimed
    open(path, "wb").write(data)

for make in (runs, table, links_and_picture, numbering, chapters, notes, empty, bomb, lying_bomb):
    make()

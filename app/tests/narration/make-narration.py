#!/usr/bin/env python3
"""Narration for the tests: the book of Jonah of the sample publication read aloud.

espeak-ng speaks each verse of each chapter, sox joins the verses with a known pause between
them (and a short lead-in), and each chapter's timing file is computed here from the lengths of
the spoken verses, read from their WAV headers: outside the app's own code. The output folder
gets an assets folder with the sample's files, the narration, the timing files and a
Config.xml that gives Jonah its audio and starts the reader there, and timings.json with the
timings in milliseconds for the tests to compare with.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

BOOK_FILE = "AaA33-JONeng-web.usfm"
SPEED_WPM = "600"     # fast, so that a chapter plays in a few seconds; nobody listens
LEAD_IN = 0.20        # seconds of silence before the first verse
PAUSE = 0.25          # seconds of silence between verses


def verses_by_chapter(usfm):
    """{chapter: [(verse label, plain text)]}: footnotes and cross references left out, the
    other markers removed and their text kept."""
    text = re.sub(r"\\f .*?\\f\*", " ", usfm, flags=re.S)
    text = re.sub(r"\\x .*?\\x\*", " ", text, flags=re.S)
    chapters = {}
    chapter = 0
    for token in re.split(r"(\\c \d+|\\v \d+[a-z]?)", text):
        if token.startswith("\\c "):
            chapter = int(token[3:])
            chapters[chapter] = []
        elif token.startswith("\\v "):
            chapters[chapter].append([token[3:], ""])
        elif chapter and chapters[chapter]:
            plain = re.sub(r"\\[a-z0-9]+\*?", " ", token)
            plain = re.sub(r"\|[^ ]*", "", plain)
            chapters[chapter][-1][1] += " " + plain
    return {c: [(label, " ".join(words.split())) for label, words in verses] for c, verses in chapters.items()}


def frames_seconds(path):
    with wave.open(path, "rb") as audio:
        return audio.getnframes(), audio.getframerate()


def run(argv):
    subprocess.run(argv, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def narrate(chapter, verses, work, assets):
    pieces = []
    for label, words in verses:
        piece = os.path.join(work, f"{chapter}_{label}.wav")
        run(["espeak-ng", "-v", "en", "-s", SPEED_WPM, "-w", piece, words])
        pieces.append((label, piece))
    rate = frames_seconds(pieces[0][1])[1]
    lead = os.path.join(work, "lead.wav")
    pause = os.path.join(work, "pause.wav")
    run(["sox", "-n", "-r", str(rate), "-c", "1", "-b", "16", lead, "trim", "0", str(LEAD_IN)])
    run(["sox", "-n", "-r", str(rate), "-c", "1", "-b", "16", pause, "trim", "0", str(PAUSE)])
    joined = [lead]
    for index, (_, piece) in enumerate(pieces):
        if index:
            joined.append(pause)
        joined.append(piece)
    audio = os.path.join(assets, f"JON_{chapter}.wav")
    run(["sox"] + joined + [audio])
    # Every length counted in samples, as sox joins them.
    position = frames_seconds(lead)[0]
    pause_frames = frames_seconds(pause)[0]
    timings = []
    for index, (label, piece) in enumerate(pieces):
        if index:
            position += pause_frames
        frames = frames_seconds(piece)[0]
        timings.append((label, position / rate, (position + frames) / rate))
        position += frames
    total_frames = frames_seconds(audio)[0]
    if total_frames != position:
        sys.exit(f"chapter {chapter}: {total_frames} samples joined, {position} counted")
    with open(os.path.join(assets, f"JON_{chapter}.txt"), "w", encoding="utf-8") as out:
        for label, start, end in timings:
            out.write(f"{start:.6f}\t{end:.6f}\t{label}\n")
    return {"file": os.path.basename(audio), "durationMs": round(1000 * total_frames / rate),
            "timings": [{"label": l, "startMs": round(1000 * s), "endMs": round(1000 * e)} for l, s, e in timings]}


def definition(sample_config, chapters):
    text = open(sample_config, encoding="utf-8").read()
    text = text.replace('<trait name="has-verse-numbers" value="true"/>',
                        '<trait name="has-verse-numbers" value="true"/>\n    <trait name="has-audio" value="true"/>')
    text = text.replace('<feature name="start-at-reference" value="GEN.1"/>',
                        '<feature name="start-at-reference" value="JON.1"/>\n'
                        '    <feature name="audio-turn-on-at-startup" value="true"/>')
    sources = ('  <audio-sources>\n    <audio-source id="a1" type="assets" default="true">\n'
               '      <name>Narration</name>\n    </audio-source>\n  </audio-sources>\n\n')
    first_books = text.index('  <books id="C01"')
    text = text[:first_books] + sources + text[first_books:]
    book = text.index('<book id="JON"', first_books)
    close = text.index("</book>", book)
    audio = "".join(f'      <audio chapter="{c}">\n        <filename src="a1">JON_{c}.wav</filename>\n'
                    f'        <timing-filename>JON_{c}.txt</timing-filename>\n      </audio>\n' for c in chapters)
    return text[:close] + audio + "    " + text[close:]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sample", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    assets = os.path.join(args.out, "assets")
    if os.path.exists(args.out):
        shutil.rmtree(args.out)
    os.makedirs(assets)
    for name in os.listdir(args.sample):
        if name != "Config.xml":
            os.symlink(os.path.abspath(os.path.join(args.sample, name)), os.path.join(assets, name))
    chapters = verses_by_chapter(open(os.path.join(args.sample, BOOK_FILE), encoding="utf-8").read())
    manifest = {}
    with tempfile.TemporaryDirectory() as work:
        for chapter, verses in sorted(chapters.items()):
            manifest[str(chapter)] = narrate(chapter, verses, work, assets)
    with open(os.path.join(assets, "Config.xml"), "w", encoding="utf-8") as out:
        out.write(definition(os.path.join(args.sample, "Config.xml"), sorted(chapters)))
    with open(os.path.join(args.out, "timings.json"), "w", encoding="utf-8") as out:
        json.dump(manifest, out, indent=1)


if __name__ == "__main__":
    main()

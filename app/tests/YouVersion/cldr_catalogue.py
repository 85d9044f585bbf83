#!/usr/bin/env python3
"""The language catalogue of one territory as the Bible platform would page it, made from CLDR.

usage: cldr_catalogue.py TERRITORY PAGE_SIZE  ->  JSON {"pages": [[language, ...], ...],
"by_population": [id, ...]}
Speaking populations are the territory's population times CLDR's languagePopulation percent;
names come from each language's own locale file and from English. by_population is the oracle
of the client's sort of a country's languages: population descending, then id.
"""
import json
import os
import re
import sys
import xml.etree.ElementTree as ET

CLDR = "/usr/share/unicode/cldr/common"


def names_in(locale):
    path = os.path.join(CLDR, "main", locale + ".xml")
    if not os.path.exists(path):
        return {}
    root = ET.parse(path).getroot()
    return {e.get("type"): e.text for e in root.iter("language") if e.get("alt") is None}


def main():
    territory, page_size = sys.argv[1], int(sys.argv[2])
    root = ET.parse(os.path.join(CLDR, "supplemental", "supplementalData.xml")).getroot()
    node = next(t for t in root.iter("territory") if t.get("type") == territory and t.get("population"))
    people = float(node.get("population"))
    english = names_in("en")
    languages = []
    seen = set()
    for entry in node.iter("languagePopulation"):
        code = entry.get("type")
        if code in seen:
            continue
        seen.add(code)
        population = int(people * float(entry.get("populationPercent")) / 100)
        names = {"en": english.get(code.split("_")[0], code)}
        own = names_in(code).get(code)
        if own:
            names[code] = own
        languages.append({"id": code, "display_names": names, "speaking_population": population})
    pages = [languages[i:i + page_size] for i in range(0, len(languages), page_size)]
    by_population = [l["id"] for l in sorted(languages, key=lambda l: (-l["speaking_population"], l["id"]))]
    print(json.dumps({"pages": pages, "by_population": by_population}))


if __name__ == "__main__":
    main()

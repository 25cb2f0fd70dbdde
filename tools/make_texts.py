#!/usr/bin/env python3
"""Builds data/Data/Texts/localization.asset.json, the game's text tables, from the table the
text authors edit, data/Data/Texts/texts.csv: a header "Key", "Specialization", then one column
per language; one row per text. Rows with a specialisation override the common text of their key
for that specialisation only. Each item carries the hash of its key, made as the framework's
string hash makes it (lookups compare only the hash). Run it after editing the table; a test
checks that the asset matches the table, and `--check` exits 1 when it does not."""
import csv
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
TABLE = os.path.join(ROOT, "data", "Data", "Texts", "texts.csv")
ASSET = os.path.join(ROOT, "data", "Data", "Texts", "localization.asset.json")


def key_hash(text):
    """Two djb2 accumulators over alternate UTF-16 code units, joined as h1 + h2 * 1566083941,
    wrapping as signed 32-bit."""
    units = text.encode("utf-16-le")
    units = [units[i] | (units[i + 1] << 8) for i in range(0, len(units), 2)]
    h1 = h2 = 5381
    for i in range(0, len(units), 2):
        if units[i] == 0:
            break
        h1 = ((h1 * 33) & 0xFFFFFFFF) ^ units[i]
        if i + 1 >= len(units) or units[i + 1] == 0:
            break
        h2 = ((h2 * 33) & 0xFFFFFFFF) ^ units[i + 1]
    value = (h1 + h2 * 1566083941) & 0xFFFFFFFF
    return value - (1 << 32) if value >= (1 << 31) else value


def main():
    with open(TABLE, encoding="utf-8-sig", newline="") as table:
        rows = list(csv.reader(table))
    header = rows[0]
    if header[:2] != ["Key", "Specialization"] or len(header) < 3:
        sys.exit("texts.csv: the header must be Key, Specialization, then the languages")
    languages = header[2:]
    items, specialized = [], []
    seen = set()
    for number, row in enumerate(rows[1:], start=2):
        if not row or not row[0]:
            continue
        key, specialization, values = row[0], row[1] if len(row) > 1 else "", row[2:]
        if len(values) != len(languages) or any(value == "" for value in values):
            sys.exit(f"texts.csv line {number}: `{key}` needs a text in each of the {len(languages)} languages")
        if (key, specialization) in seen:
            sys.exit(f"texts.csv line {number}: `{key}` is listed twice")
        seen.add((key, specialization))
        item = {"key": key, "keyHash": key_hash(key), "specialization": specialization, "values": values}
        (specialized if specialization else items).append(item)
    asset = {
        "type": "LocalizationAsset",
        "fields": {
            "languages": [{"index": i, "name": name} for i, name in enumerate(languages)],
            "items": items,
            "specializedItems": specialized,
            "selectedLanguage": 0,
        },
    }
    text = json.dumps(asset, ensure_ascii=False, indent=1) + "\n"
    if "--check" in sys.argv[1:]:
        with open(ASSET, encoding="utf-8") as current:
            if current.read() != text:
                sys.exit(f"{ASSET}: differs from texts.csv; run tools/make_texts.py")
        return
    with open(ASSET, "w", encoding="utf-8") as out:
        out.write(text)
    print(f"{ASSET}: {len(items)} texts, {len(specialized)} specialised, languages {', '.join(languages)}")


if __name__ == "__main__":
    main()

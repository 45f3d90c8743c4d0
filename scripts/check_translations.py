#!/usr/bin/python3
"""Checks the translations of the tables' texts against their English.

Every translation must hold the same placeholders ("{0}", "{0:D2}", "%s1"), tags (colour, size,
bold, links, quads) and escapes as its English, in any order. It must not be left as its English,
unless all its words are names or words that the language writes alike; one English text reads
one way in each language; and a text that opens with a stat's name and its amount ("Attack speed
+20%") opens with that stat's own name. Prints how many texts each language still lacks in each
file; with --complete a missing text is a failure too.
"""

import argparse
import re
import sys
from collections import Counter
from pathlib import Path

from compile_tables import LANGUAGE_COLUMN, TRANSLATIONS, english_of, lines_of

LANGUAGES = list(TRANSLATIONS.values())
MARKUP = re.compile(r"\{[0-9]+(?::[^{}]*)?\}|%s[0-9]*|%d|<[^<>]*>|\\(?:x[0-9a-fA-F]{2}|u[0-9a-fA-F]{4}|.)")
WORD = re.compile(r"[^\W\d_]{3,}")

# Words that a translation may keep as English has them: the game's own names and those of other
# services in every language, and the words that each language has taken from English.
NAMES = {"Alder", "Cinder", "Wren", "Shuriken", "Zorvan", "Facebook", "Google", "Twitter",
         "Alipay", "WeChat", "Pay", "min"}
KEPT = {
    "ID": NAMES | {"Level", "Set", "Slot"},
    "PT_BR": NAMES | {"Chances", "Elite"},
    "ES_ES": NAMES,
}
# English texts that stand for two things, which a language may tell apart: a state or a deed
# ("Open"), a word that takes the gender or number of what it describes ("Rare", "All").
TWOFOLD = {"All", "Caught", "Linked", "Next", "Open", "Rare", "Working"}
# Where the players read the name of each stat, beside its key.
STATS = "CommonAttrText.tsv"


def markup_of(text):
    return Counter(MARKUP.findall(text))


def rows_of(path):
    """The header and the rows of a file, each row with its place."""
    header, rows = None, []
    for place, cells in lines_of(path):
        if not isinstance(cells, list):
            continue  # the compiler reports it
        if header is None:
            header = cells
        else:
            rows.append((place, dict(zip(header, cells))))
    return header or [], rows


class Report:
    def __init__(self):
        self.missing = Counter()  # (file, language): texts without a translation
        self.faults = []
        self.texts = []  # (place, language, English, translation) of every translated text
        self.stats = {}  # language: the English name of each stat and its names there

    def check_file(self, path, translations):
        header, rows = rows_of(path)
        texts = [name.removeprefix("sEN_") for name in header if name.startswith("sEN_")]
        if not texts:
            return
        joined = {}  # language: the key's column and the translated rows by key
        for file in translations:
            language = english_of(file)[1]
            file_header, file_rows = rows_of(file)
            if file_header:
                key = file_header[0]
                joined[language] = (key, {cells.get(key, ""): (place, cells)
                                          for place, cells in file_rows})
        for place, cells in rows:
            for column in texts:
                english = cells.get(f"sEN_{column}", "")
                if not english:
                    continue
                for language in LANGUAGES:
                    name = f"s{language}_{column}"
                    where, translated = place, cells.get(name, "")
                    if not translated and language in joined:
                        key, by_key = joined[language]
                        where, other = by_key.get(cells.get(key, ""), (place, {}))
                        translated = other.get(name, "")
                    if not translated:
                        self.missing[str(path), language] += 1
                        continue
                    self.texts.append((where, language, english, translated))
                    if path.name == STATS and column == "Name":
                        self.stats.setdefault(language, {}).setdefault(english, set()).add(
                            translated)
                    if markup_of(translated) != markup_of(english):
                        self.faults.append(
                            f"{where}: the {language} text of {name[len(language) + 2:]} holds "
                            f"{sorted(markup_of(translated).elements())}, its English "
                            f"{sorted(markup_of(english).elements())}")

    def check_words(self):
        """Holds the translations to their words, once every file is read."""
        readings = {}  # (language, English): its first translation and where that stands
        for where, language, english, translated in self.texts:
            words = WORD.findall(MARKUP.sub(" ", english))
            if translated == english and not set(words) <= KEPT[language]:
                self.faults.append(f"{where}: the {language} text reads as its English "
                                   f"'{english}'")
            first = readings.setdefault((language, english), (translated, where))
            if first[0] != translated and english not in TWOFOLD:
                self.faults.append(f"{where}: '{english}' reads '{translated}' in {language}, "
                                   f"and '{first[0]}' at {first[1]}")
            for stat, names in sorted(self.stats.get(language, {}).items(),
                                      key=lambda item: -len(item[0])):
                if re.match(re.escape(stat) + r" ?[+-]", english):
                    if not any(translated.startswith(name) for name in names):
                        self.faults.append(f"{where}: the {language} text names the stat "
                                           f"'{stat}' otherwise than its own name "
                                           f"'{' or '.join(sorted(names))}'")
                    break

    def print(self, root):
        totals = Counter()
        for (file, language), count in sorted(self.missing.items()):
            totals[language] += count
            print(f"{Path(file).relative_to(root)}: {count} texts without {language}")
        for language in LANGUAGES:
            print(f"{language}: {totals[language]} texts to translate")
        for fault in self.faults:
            print(fault, file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("tables", type=Path)
    parser.add_argument("--complete", action="store_true",
                        help="fail while any text lacks a translation")
    options = parser.parse_args()

    paths = sorted(options.tables.rglob("*.tsv"))
    translations = {}
    for path in paths:
        if found := english_of(path):
            translations.setdefault(found[0], []).append(path)
    report = Report()
    for path in paths:
        if not english_of(path):
            report.check_file(path, translations.get(path, []))
    report.check_words()
    report.print(options.tables)
    if report.faults or (options.complete and report.missing):
        sys.exit(1)


if __name__ == "__main__":
    main()

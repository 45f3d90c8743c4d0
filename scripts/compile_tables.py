#!/usr/bin/python3
"""Compiles the TSV files under a folder into the table file that the game loads.

docs/content.md describes the sources. Every mistake in them is reported with its file and line.
"""

import argparse
import re
import sys
from pathlib import Path

from google.protobuf import descriptor_pool, message_factory

from generate_schema import Field, read_schema

CONTAINER = "QELGameDataConfig.TAllGameCfg"
LINE_BREAK = "↵"
INT32 = range(-(2**31), 2**31)

# `X.pt_br.tsv` beside `X.tsv` holds the Portuguese texts of its rows, and so on: each translator
# writes files of their own.
TRANSLATIONS = {"id": "ID", "pt_br": "PT_BR", "es_es": "ES_ES"}
LANGUAGE_COLUMN = re.compile("s(CN|EN|ID|PT_BR|ES_ES)_(.+)")

# Tables that the game searches by a column other than their first. That column must be unique
# too, and a row without an `iID` takes its value if it is a number.
LOOKUP_KEYS = {
    "Buff_alone": "iBuffID",
    "Character_Baby": "sBabyID",
    "Character_Fighting": "sAttribute",
    "CommonAttrText": "sTID",
    "EquipPrefix": "sAttributeName",
    "Event_Body": "iEventID",
    "Event_Custom_Angel": "iEventID",
    "Event_Custom_Demon": "iEventID",
    "Event_Custom_Task": "iEventID",
    "Event_Custom_Turn": "iEventID",
    "Goods_Food": "iGoodID",
    "Goods_Goods": "iGoodID",
    "Goods_Water": "sCheckID",
    "Room_eventangelskill": "iEventID",
    "Room_eventdemontext2skill": "iEventID",
    "Room_eventgameturn": "iEventID",
    "Room_room": "iRoomID",
    "Skill_alone": "iSkillID",
    "Skill_skill": "iSkillID",
    "Skill_super": "iSkillID",
    "Stage_Multi_Mode_Level": "sRoomID",
    "Weapon_weapon": "iWeaponID",
}

# Tables whose `iID` means nothing. A row without one is given its position.
NUMBERED = {
    "Advertising_table",
    "BossDialog",
    "DialogLihui",
    "EquipAtlasAttribute",
    "EquipBreak",
    "EquipUpgrade",
    "Hero_Break",
    "Hero_Strengthen",
    "Multi_Mode_DropSkill",
    "PktItem",
    "Skill_slotfirst",
    "Skill_slotin",
    "Skin_Lvl",
    "Task_Medal_Level",
    *(f"Stage_Level_chapter{chapter}" for chapter in range(1, 14)),
    *(table for table, key in LOOKUP_KEYS.items() if key.startswith("s")),
}

# The texts of table X are in CommonText_X, but for these.
TEXT_TABLES = {
    "Character_Char": "CommonText_Char",
    "Event_Custom_Demon": "CommonText_Event",
    "Relique_Draw": "CommonText_ReliqueDraw",
    "Relique_Relique": "CommonText_Relique",
    "Relique_Suit": "CommonText_ReliqueSuit",
    "Relique_Tab": "CommonText_ReliqueTab",
    "Skill_skill": "CommonText_Skill",
    "Soldier_slave": "CommonText_slave",
}


class SourceError(Exception):
    """A mistake in the line that is being read."""


class Table:
    """One list of the container while it is being filled."""

    def __init__(self, field, rows):
        self.name = field.name.removeprefix("rept")
        self.rows = rows
        self.columns = field.message_type.fields_by_name
        self.id_column = field.message_type.fields[0].name
        self.lookup_key = LOOKUP_KEYS.get(self.name, self.id_column)
        self.texts = None
        self.first_seen = {}

    def column(self, name):
        """A table's file may also hold the language columns of its text table."""
        if name in self.columns:
            return self.columns[name]
        if self.texts and LANGUAGE_COLUMN.match(name) and name in self.texts.columns:
            return self.texts.columns[name]
        raise SourceError(f"{self.name} has no column '{name}'; it has {', '.join(self.columns)}")

    def add(self, cells, place):
        values = {name: value for name, value in cells.items() if name in self.columns}
        self.fill_id(values)
        self.fill_languages(values)
        for key in dict.fromkeys([self.lookup_key, self.id_column]):
            self.claim(key, values.get(key), place)
        self.rows.add(**{name: value for name, value in values.items() if value})

        if texts := {name: value for name, value in cells.items() if name not in self.columns}:
            self.texts.add(texts | {self.texts.id_column: values[self.id_column]}, place)

    def fill_id(self, values):
        if self.name in NUMBERED:
            values.setdefault(self.id_column, len(self.rows) + 1)
        elif self.lookup_key in values:
            values.setdefault(self.id_column, values[self.lookup_key])

    def fill_languages(self, values):
        """The China edition shows an empty cell as it is, so English stands in for its texts. The
        game itself falls back to English where another translation is missing, and says so."""
        for name, english in list(values.items()):
            if name.startswith("sEN_"):
                # Achievement levels keep their Chinese title in a column without a prefix.
                for prefix in ("sCN_", "s"):
                    other = prefix + name.removeprefix("sEN_")
                    if other in self.columns:
                        values.setdefault(other, english)

    def claim(self, key, value, place):
        if value is None:
            raise SourceError(f"the row has no {key}")
        first = self.first_seen.setdefault((key, value), place)
        if first != place:
            raise SourceError(f"{key} {value} is already used at {first}")


def parse_cell(column, cell):
    if column.type == Field.TYPE_STRING:
        return cell.replace(LINE_BREAK, "\n")
    if not re.fullmatch(r"-?[0-9]+", cell) or int(cell) not in INT32:
        raise SourceError(f"{column.name} needs a 32-bit integer, not '{cell}'")
    return int(cell)


def parse_header(table, cells):
    if repeated := {name for name in cells if cells.count(name) > 1}:
        raise SourceError(f"the header repeats {', '.join(sorted(repeated))}")
    return [table.column(name) for name in cells]


def parse_row(header, cells):
    if len(cells) > len(header):
        raise SourceError(f"the row has {len(cells)} cells, the header only {len(header)}")
    return {column.name: parse_cell(column, cell) for column, cell in zip(header, cells) if cell}


class Translation:
    """The rows of one translation file, waiting for the rows of its English file."""

    def __init__(self, path, language):
        self.path = path
        self.language = language
        self.header = None
        self.rows = {}  # the key's cell: the row's cells and its place
        self.key = 0  # the key's place among the English file's columns
        self.used = set()

    def read(self):
        """Takes the file's rows, and yields what is wrong with them. A wrong header leaves the
        file out."""
        for place, cells in lines_of(self.path):
            if isinstance(cells, SourceError):
                yield f"{place}: {cells}"
            elif not self.header:
                if problem := self.header_problem(cells):
                    yield f"{place}: {problem}"
                    return
                self.header = cells
            elif len(cells) > len(self.header):
                yield f"{place}: the row has {len(cells)} cells, the header only {len(self.header)}"
            elif cells[0] in self.rows:
                yield f"{place}: {self.header[0]} {cells[0]} is already at {self.rows[cells[0]][1]}"
            else:
                self.rows[cells[0]] = (dict(zip(self.header[1:], cells[1:])), place)

    def header_problem(self, cells):
        if repeated := {name for name in cells if cells.count(name) > 1}:
            return f"the header repeats {', '.join(sorted(repeated))}"
        for name in cells[1:]:
            found = LANGUAGE_COLUMN.fullmatch(name)
            if not found or found.group(1) != self.language:
                return f"'{name}' is no {self.language} text column"
        return None

    def meet(self, english):
        """Takes the English header: the key must be one of its columns, and each text column
        must translate one of its own."""
        if self.header[0] not in english:
            raise SourceError(f"{self.path} is keyed by {self.header[0]}, which this file lacks")
        for name in self.header[1:]:
            if f"sEN_{LANGUAGE_COLUMN.fullmatch(name).group(2)}" not in english:
                raise SourceError(f"{self.path} translates {name}, which this file has no text for")
        self.key = english.index(self.header[0])

    def texts_of(self, cells, table):
        """The translated cells of an English row."""
        key = cells[self.key] if self.key < len(cells) else ""
        if key not in self.rows:
            return {}
        if key in self.used:
            raise SourceError(f"{self.header[0]} {key} is shared, so {self.path} names two rows")
        self.used.add(key)
        texts, _ = self.rows[key]
        return {name: parse_cell(table.column(name), cell) for name, cell in texts.items() if cell}

    def unused(self):
        for key, (_, place) in self.rows.items():
            if key not in self.used:
                yield f"{place}: no row of the English file has {self.header[0]} {key}"


def english_of(path):
    """The English file that a translation file belongs to, and its language, or None."""
    base, _, suffix = path.stem.rpartition(".")
    if base and suffix in TRANSLATIONS:
        return path.with_name(base + ".tsv"), TRANSLATIONS[suffix]
    return None


def lines_of(path):
    """The place and the cells of every line that is not empty or a comment; the cells of a line
    that is no UTF-8 are its error."""
    for number, line in enumerate(path.read_bytes().splitlines(), 1):
        if not line.strip() or line.startswith(b"#"):
            continue
        try:
            yield f"{path}:{number}", line.decode("utf-8-sig").rstrip("\t").split("\t")
        except UnicodeDecodeError as error:
            yield f"{path}:{number}", SourceError(error)


def cells_of(cells):
    if isinstance(cells, SourceError):
        raise cells
    return cells


def read_file(path, table, translations=()):
    """Adds the file's rows, with their translations, to the table, and yields what is wrong."""
    header = None
    for place, cells in lines_of(path):
        try:
            cells = cells_of(cells)
            if header:
                row = parse_row(header, cells)
                for translation in translations:
                    row |= translation.texts_of(cells, table)
                table.add(row, place)
            else:
                header = parse_header(table, cells)
                for translation in translations:
                    translation.meet(cells)
        except SourceError as error:
            yield f"{place}: {error}"
            if not header:
                return
    for translation in translations:
        yield from translation.unused()


def read_folder(folder, container):
    """Fills the container, and yields what is wrong with the sources."""
    tables = {}
    for field in container.DESCRIPTOR.fields:
        table = Table(field, getattr(container, field.name))
        tables[table.name] = table
    for name, table in tables.items():
        table.texts = tables.get(TEXT_TABLES.get(name, f"CommonText_{name}"))

    paths = sorted(folder.rglob("*.tsv"))
    translations = {}
    for path in paths:
        if found := english_of(path):
            english, language = found
            if english not in paths:
                yield f"{path}:1: there is no {english.name} beside it to translate"
                continue
            translation = Translation(path, language)
            yield from translation.read()
            if translation.header:
                translations.setdefault(english, []).append(translation)

    for path in paths:
        if english_of(path):
            continue
        if table := tables.get(path.parent.name) or tables.get(path.stem):
            yield from read_file(path, table, translations.get(path, []))
        else:
            yield f"{path}:1: neither the file nor its folder is named after a table"


def make_container(source_root, protoc):
    pool = descriptor_pool.DescriptorPool()
    for file in read_schema(source_root, sorted(source_root.glob("config/schema/*.proto")), protoc):
        pool.Add(file)
    return message_factory.MessageFactory(pool).GetPrototype(pool.FindMessageTypeByName(CONTAINER))()


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--protoc", default="protoc")
    parser.add_argument("tables", type=Path)
    parser.add_argument("output", type=Path)
    options = parser.parse_args()

    container = make_container(Path(__file__).resolve().parent.parent / "src", options.protoc)
    if errors := list(read_folder(options.tables, container)):
        sys.exit("\n".join(errors))
    options.output.parent.mkdir(parents=True, exist_ok=True)
    options.output.write_bytes(container.SerializeToString())


if __name__ == "__main__":
    main()

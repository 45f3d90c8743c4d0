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
        if self.texts and re.match("s(CN|EN|ID)_", name) and name in self.texts.columns:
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
        """The game shows an empty cell as it is, so English stands in for missing translations."""
        for name, english in list(values.items()):
            if name.startswith("sEN_"):
                # Achievement levels keep their Chinese title in a column without a prefix.
                for prefix in ("sCN_", "sID_", "s"):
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


def read_file(path, table):
    """Adds the file's rows to the table, and yields what is wrong with them."""
    header = None
    for number, line in enumerate(path.read_bytes().splitlines(), 1):
        if not line.strip() or line.startswith(b"#"):
            continue
        place = f"{path}:{number}"
        try:
            cells = line.decode("utf-8-sig").rstrip("\t").split("\t")
            if header:
                table.add(parse_row(header, cells), place)
            else:
                header = parse_header(table, cells)
        except (SourceError, UnicodeDecodeError) as error:
            yield f"{place}: {error}"
            if not header:
                return


def read_folder(folder, container):
    """Fills the container, and yields what is wrong with the sources."""
    tables = {}
    for field in container.DESCRIPTOR.fields:
        table = Table(field, getattr(container, field.name))
        tables[table.name] = table
    for name, table in tables.items():
        table.texts = tables.get(TEXT_TABLES.get(name, f"CommonText_{name}"))

    for path in sorted(folder.rglob("*.tsv")):
        if table := tables.get(path.parent.name) or tables.get(path.stem):
            yield from read_file(path, table)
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

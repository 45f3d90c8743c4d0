#!/usr/bin/python3
"""Has protoc encode two samples of every message type, and prints them for contracts_test.cpp.

A line is the type's name, then in hexadecimal and each behind a colon: a sample with every member
set to an awkward value, and one that spells out every default.
"""

import subprocess
import sys
import tempfile
from pathlib import Path

from google.protobuf import descriptor_pb2, empty_pb2, unknown_fields

ROOT = Path(__file__).resolve().parents[3]
sys.path.insert(0, str(ROOT / "scripts"))
import generate_schema  # noqa: E402

Field = descriptor_pb2.FieldDescriptorProto

AWKWARD = {
    Field.TYPE_INT32: "-2",
    Field.TYPE_UINT32: "4294967295",
    Field.TYPE_INT64: "-9000000000",
    Field.TYPE_UINT64: "18446744073709551615",
    Field.TYPE_BOOL: "true",
    Field.TYPE_FLOAT: "1.5",
    Field.TYPE_DOUBLE: "-0.1",
    Field.TYPE_STRING: '"h\\303\\251"',
    Field.TYPE_BYTES: '"\\000\\377"',
}

FILES = generate_schema.read_schema(ROOT / "src", sorted((ROOT / "src").rglob("*.proto")))
MESSAGES = {f".{f.package}.{m.name}": m for f in FILES for m in f.message_type}
ENUMS = {f".{f.package}.{e.name}": e for f in FILES for e in f.enum_type}


def full(message):
    members = []
    for field in message.field:
        if field.type == Field.TYPE_MESSAGE:
            value = f"{{{full(MESSAGES[field.type_name])}}}"
        elif field.type == Field.TYPE_ENUM:
            value = ENUMS[field.type_name].value[-1].name
        else:
            value = AWKWARD[field.type]
        members += [f"{field.name}: {value}"] * (2 if generate_schema.is_list(field) else 1)
    return " ".join(members)


def defaults(message):
    members = []
    for field in message.field:
        if generate_schema.is_list(field) or generate_schema.may_be_absent(field):
            continue
        if field.type == Field.TYPE_STRING:
            value = f'"{field.default_value}"'
        elif field.type == Field.TYPE_ENUM:
            value = field.default_value or ENUMS[field.type_name].value[0].name
        else:
            value = field.default_value or "0"
        members.append(f"{field.name}: {value}")
    return " ".join(members)


def encode_all(sample):
    """One run of protoc encodes them all, as the members of one wrapper."""
    numbered = list(enumerate(MESSAGES.items(), 1))
    wrapper = ['syntax = "proto2";']
    wrapper += [f'import "{file.name}";' for file in FILES if file.message_type]
    wrapper += ["message All {", *(f"optional {name} m{n} = {n};" for n, (name, _) in numbered), "}"]
    text = " ".join(f"m{n} {{{sample(message)}}}" for n, (_, message) in numbered)
    with tempfile.TemporaryDirectory() as folder:
        Path(folder, "all.proto").write_text("\n".join(wrapper), encoding="utf-8")
        command = ["protoc", f"-I{ROOT / 'src'}", f"-I{folder}", "--encode=All", "all.proto"]
        encoded = subprocess.check_output(command, input=text.encode())
    members = unknown_fields.UnknownFieldSet(empty_pb2.Empty.FromString(encoded))
    return [member.data.hex() for member in members]


for row in zip(MESSAGES, encode_all(full), encode_all(defaults), strict=True):
    print(":".join(row).removeprefix("."))

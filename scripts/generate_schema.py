#!/usr/bin/python3
"""Turns .proto files into plain C++ structs and their codec.

SOURCE_ROOT/x/y.proto gives OUTPUT_ROOT/x/y.h and y.cpp. A file is rewritten only when its text
changes, so editing one topic rebuilds only the code that includes it. The wire rules themselves
are in src/base/wire.
"""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from google.protobuf import descriptor_pb2

Field = descriptor_pb2.FieldDescriptorProto
File = descriptor_pb2.FileDescriptorProto

SCALAR_TYPES = {
    Field.TYPE_INT32: "int32_t",
    Field.TYPE_UINT32: "uint32_t",
    Field.TYPE_INT64: "int64_t",
    Field.TYPE_UINT64: "uint64_t",
    Field.TYPE_BOOL: "bool",
    Field.TYPE_FLOAT: "float",
    Field.TYPE_DOUBLE: "double",
    Field.TYPE_STRING: "std::string",
    Field.TYPE_BYTES: "std::string",
}


def read_schema(source_root, protos, protoc="protoc", import_roots=()):
    """The descriptors of the given files and their imports, comments included, from protoc."""
    with tempfile.NamedTemporaryFile() as output:
        command = [protoc, f"-o{output.name}", "--include_imports", "--include_source_info"]
        command += [f"-I{root}" for root in (source_root, *import_roots)]
        if subprocess.run(command + [str(path) for path in protos], check=False).returncode:
            sys.exit(1)
        return list(descriptor_pb2.FileDescriptorSet.FromString(output.read()).file)


def write_if_changed(path, lines):
    text = "\n".join(lines) + "\n"
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text, encoding="utf-8")


def header_of(proto_name):
    return proto_name.removesuffix(".proto") + ".h"


def is_list(field):
    return field.label == Field.LABEL_REPEATED


def may_be_absent(field):
    return not is_list(field) and field.type in (Field.TYPE_MESSAGE, Field.TYPE_BYTES)


class Generator:
    """Writes the header and the source of one .proto file."""

    def __init__(self, file, enums):
        self.file = file
        self.enums = enums
        self.namespace = file.package.replace(".", "::")
        self.comments = {
            tuple(place.path): (place.leading_comments + place.trailing_comments).splitlines()
            for place in file.source_code_info.location
        }

    def header(self):
        lines = [self.notice(), "#pragma once", "", '#include "base/wire/wire.h"']
        lines += [f'#include "{header_of(name)}"' for name in self.file.dependency]
        lines += ["", f"namespace {self.namespace} {{", ""]
        for index, enum in enumerate(self.file.enum_type):
            lines += self.enum_declaration(enum, (File.ENUM_TYPE_FIELD_NUMBER, index))
        for index, message in self.messages_in_dependency_order():
            lines += self.struct(message, (File.MESSAGE_TYPE_FIELD_NUMBER, index))
        return lines + [f"}}  // namespace {self.namespace}"]

    def source(self):
        lines = [self.notice(), f'#include "{header_of(self.file.name)}"', ""]
        lines += [f"namespace {self.namespace} {{", ""]
        for enum in self.file.enum_type:
            lines += self.is_listed(enum)
        for message in self.file.message_type:
            lines += self.read(message) + self.write(message)
        return lines + [f"}}  // namespace {self.namespace}"]

    def notice(self):
        return f"// Generated from {self.file.name}. Do not edit."

    def refuse(self, name, reason):
        sys.exit(f"{self.file.name}: {name}: {reason}")

    def comment(self, path, indent=""):
        return [f"{indent}///{line}" for line in self.comments.get(path, [])]

    def messages_in_dependency_order(self):
        """A struct holds its nested messages by value, so those must be declared first."""
        waiting = {
            f".{self.file.package}.{message.name}": (index, message)
            for index, message in enumerate(self.file.message_type)
        }
        ordered = []

        def place(name):
            if name in waiting:
                index, message = waiting.pop(name)
                for field in message.field:
                    place(field.type_name)
                ordered.append((index, message))

        for name in list(waiting):
            place(name)
        return ordered

    def enum_declaration(self, enum, path):
        lines = self.comment(path) + [f"enum {enum.name} : int32_t {{"]
        for index, value in enumerate(enum.value):
            lines += self.comment(path + (enum.VALUE_FIELD_NUMBER, index), "    ")
            lines.append(f"    {value.name} = {value.number},")
        return lines + ["};", f"bool IsListed({enum.name} value);", ""]

    def struct(self, message, path):
        if message.nested_type or message.enum_type or message.oneof_decl:
            self.refuse(message.name, "inner types, maps and oneofs are not supported")
        lines = self.comment(path) + [f"struct {message.name} {{"]
        for index, field in enumerate(message.field):
            lines += self.comment(path + (message.FIELD_FIELD_NUMBER, index), "    ")
            lines.append(f"    {self.member_type(field)} {field.name}{{{self.default(field)}}};")
        return lines + [
            "",
            f'    static constexpr const char* kTypeName = "{self.file.package}.{message.name}";',
            "    void Read(wire::Reader& in);",
            "    void Write(wire::Writer& out) const;",
            f"    bool operator==(const {message.name}&) const = default;",
            "};",
            "",
        ]

    def element_type(self, field):
        if field.type in (Field.TYPE_MESSAGE, Field.TYPE_ENUM):
            return field.type_name.removeprefix(f".{self.file.package}.").replace(".", "::")
        if field.type not in SCALAR_TYPES:
            self.refuse(field.name, f"{Field.Type.Name(field.type)} is not supported")
        return SCALAR_TYPES[field.type]

    def member_type(self, field):
        element = self.element_type(field)
        if is_list(field):
            return f"std::vector<{element}>"
        return f"wire::Optional<{element}>" if may_be_absent(field) else element

    def default(self, field):
        """The member's initialiser; empty where that is the type's own zero."""
        if is_list(field) or may_be_absent(field):
            return ""
        if field.type == Field.TYPE_ENUM:
            name = field.default_value or self.enums[field.type_name].value[0].name
            return f"{self.element_type(field)}::{name}"
        if field.type == Field.TYPE_STRING and field.default_value:
            return json.dumps(field.default_value, ensure_ascii=False)
        return field.default_value

    @staticmethod
    def is_listed(enum):
        numbers = sorted({value.number for value in enum.value})
        return [
            f"bool IsListed({enum.name} value) {{",
            "    switch (static_cast<int32_t>(value)) {",
            *(f"        case {number}:" for number in numbers),
            "            return true;",
            "        default:",
            "            return false;",
            "    }",
            "}",
            "",
        ]

    @staticmethod
    def read(message):
        return [
            f"void {message.name}::Read(wire::Reader& in) {{",
            "    while (in.Next()) {",
            "        switch (in.Tag()) {",
            *(f"            case {f.number}: in.Read({f.name}); break;" for f in message.field),
            "            default: break;",
            "        }",
            "    }",
            "}",
            "",
        ]

    def write(self, message):
        lines = [f"void {message.name}::Write([[maybe_unused]] wire::Writer& out) const {{"]
        for field in sorted(message.field, key=lambda field: field.number):
            if field.label == Field.LABEL_OPTIONAL and not may_be_absent(field):
                kind = self.element_type(field).replace("std::string", "std::string_view")
                default = f"{kind}{{{self.default(field)}}}"
                lines.append(f"    out.WriteUnless({field.number}, {field.name}, {default});")
            else:
                lines.append(f"    out.Write({field.number}, {field.name});")
        return lines + ["}", ""]


def catalog(files):
    """Names every message type, for the test that checks them all against protoc."""
    lines = ["// Generated. Do not edit.", "#pragma once", ""]
    lines += [f'#include "{header_of(file.name)}"' for file in files]
    lines += ["", "#define FOR_EACH_SCHEMA_MESSAGE(X) \\"]
    for file in files:
        lines += [f"    X({file.package}::{message.name}) \\" for message in file.message_type]
    return lines + [""]


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--protoc", default="protoc")
    parser.add_argument("--import-root", type=Path, action="append", default=[])
    parser.add_argument("--catalog", type=Path, help="also write the list of message types here")
    parser.add_argument("source_root", type=Path)
    parser.add_argument("output_root", type=Path)
    parser.add_argument("protos", type=Path, nargs="+")
    options = parser.parse_args()

    known = read_schema(options.source_root, options.protos, options.protoc, options.import_root)
    enums = {f".{file.package}.{enum.name}": enum for file in known for enum in file.enum_type}
    files = [file for file in known if options.source_root / file.name in options.protos]
    for file in files:
        generator = Generator(file, enums)
        header = options.output_root / header_of(file.name)
        write_if_changed(header, generator.header())
        write_if_changed(header.with_suffix(".cpp"), generator.source())
    if options.catalog:
        write_if_changed(options.catalog, catalog(files))


if __name__ == "__main__":
    main()

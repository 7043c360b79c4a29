#!/usr/bin/env python3
"""Writes the notices of the third-party code built into Qt's libraries for Windows: for each
component named, its name, version, copyright and licence from Qt's attribution files, then the
text of its licence file. Fails when a component or a licence file is missing.

Usage: qt-notices.py <Qt source folder> <component id>...
"""
import glob
import json
import os
import sys


def attributions(source):
    found = {}
    for path in glob.glob(os.path.join(source, "src", "**", "qt_attribution.json"), recursive=True):
        with open(path, encoding="utf-8") as file:
            entries = json.loads(file.read(), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            found[entry["Id"]] = (os.path.dirname(path), entry)
    return found


def main():
    source, wanted = sys.argv[1], sys.argv[2:]
    known = attributions(source)
    missing = [name for name in wanted if name not in known]
    if missing:
        sys.exit("no attribution for: " + ", ".join(missing))
    out = sys.stdout
    out.write("Third-party code in Qt's libraries as shipped with this program\n")
    out.write("(from Qt's attribution files; Qt itself is under the LGPL-3.0, LGPL-3.0.txt)\n")
    for name in wanted:
        folder, entry = known[name]
        files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
        out.write("\n" + "=" * 78 + "\n")
        out.write(f"{entry['Name']} {entry.get('Version', '')}".rstrip() + "\n")
        if entry.get("Description"):
            out.write(entry["Description"].strip() + "\n")
        out.write("Copyright: " + entry.get("Copyright", "").strip() + "\n")
        out.write("Licence: " + entry["License"] + "\n")
        for licence in files:
            if licence is None:
                continue
            with open(os.path.join(folder, licence), encoding="utf-8", errors="replace") as file:
                out.write("-" * 78 + "\n" + file.read().rstrip() + "\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes po/pintalo.pot, the template of the message catalogue `pintalo`, from the sources.

The messages are:
- every literal the code passes to `tr(...)` (platform/, frame/, activities/, shell/, app/);
- the text of every <text> in the asset packages (assets/*.svg) that holds a word: a package's
  text is looked up by its English text at run time, so its English text is the message id
  (numbers and single letters, such as the logo's, are drawn as they are);
- the desktop entry's and the AppStream metainfo's names, summaries and description.

    python3 tools/i18n/template.py            # rewrite po/pintalo.pot and merge it into po/*.po
    python3 tools/i18n/template.py --check    # fail when the template is out of date or a
                                              # language lacks a translation

Needs xgettext, msgcat, msgmerge and msgattrib (Debian's gettext).
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
PO = os.path.join(ROOT, "po")
TEMPLATE = os.path.join(PO, "pintalo.pot")
CODE_DIRS = ["platform", "frame", "activities", "shell", "app"]
DESKTOP = "app/desktop/com.pintalo.Pintalo.desktop"
METAINFO = "app/desktop/com.pintalo.Pintalo.metainfo.xml.in"
SVG_NS = "{http://www.w3.org/2000/svg}"


def run(args):
    subprocess.run(args, cwd=ROOT, check=True)


def svg_text(node):
    """A <text>'s content as the package reader reads it: tspans in document order, joined by
    a space, white space runs as one space, none at the ends."""
    parts = []

    def walk(n, depth):
        if depth > 8:
            return
        if n.text:
            parts.append(n.text)
        for child in n:
            if child.tag == SVG_NS + "tspan":
                if "".join(parts):
                    parts.append(" ")
                walk(child, depth + 1)
            if child.tail:
                parts.append(child.tail)

    walk(node, 0)
    return re.sub(r"[ \t\r\n]+", " ", "".join(parts)).strip()


def holds_a_word(text):
    return sum(1 for c in text if c.isalpha()) >= 2


def quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def package_messages(out):
    found = {}
    for path in sorted(glob.glob(os.path.join(ROOT, "assets", "*.svg"))):
        rel = os.path.relpath(path, ROOT)
        for node in ET.parse(path).getroot().iter(SVG_NS + "text"):
            text = svg_text(node)
            if holds_a_word(text):
                found.setdefault(text, [])
                if rel not in found[text]:
                    found[text].append(rel)
    with open(out, "w", encoding="utf-8") as fh:
        fh.write('msgid ""\nmsgstr ""\n"Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        for text in sorted(found):
            fh.write("#. The text in an asset package.\n")
            fh.write("#: " + " ".join(found[text]) + "\n")
            fh.write("msgid " + quote(text) + "\nmsgstr \"\"\n\n")


def code_files():
    files = []
    for d in CODE_DIRS:
        for ext in ("*.cpp", "*.h"):
            files += glob.glob(os.path.join(ROOT, d, "**", ext), recursive=True)
    return sorted(os.path.relpath(f, ROOT) for f in files)


def write_template(out):
    with tempfile.TemporaryDirectory() as tmp:
        code = os.path.join(tmp, "code.pot")
        run(["xgettext", "--from-code=UTF-8", "--language=C++", "--keyword=", "--keyword=tr",
             "--add-comments=Translators:", "--add-location=file", "--omit-header", "-o", code] + code_files())
        desktop = os.path.join(tmp, "desktop.pot")
        run(["xgettext", "--from-code=UTF-8", "--language=Desktop", "--keyword=",
             "--keyword=GenericName", "--keyword=Comment", "--keyword=Keywords", "--add-location=file", "--omit-header",
             "-o", desktop, DESKTOP])
        metainfo = os.path.join(tmp, "metainfo.pot")
        run(["xgettext", "--from-code=UTF-8", "--its=/usr/share/gettext/its/metainfo.its",
             "--add-location=file", "--omit-header", "-o", metainfo, METAINFO])
        packages = os.path.join(tmp, "packages.pot")
        package_messages(packages)
        merged = os.path.join(tmp, "all.pot")
        parts = [p for p in (code, desktop, metainfo) if os.path.exists(p)] + [packages]
        run(["msgcat", "--use-first", "--sort-output", "--add-location=file", "-o", merged] + parts)
        with open(merged, encoding="utf-8") as fh:
            body = fh.read()
    # msgcat keeps the header of the package part; the template's own header replaces it.
    body = re.sub(r'\Amsgid ""\nmsgstr (".*"\n)+\n', "", body)
    header = ('# The message catalogue template of Pintalo. Written by tools/i18n/template.py; do not edit.\n'
              'msgid ""\nmsgstr ""\n'
              '"Project-Id-Version: pintalo\\n"\n'
              '"MIME-Version: 1.0\\n"\n'
              '"Content-Type: text/plain; charset=UTF-8\\n"\n'
              '"Content-Transfer-Encoding: 8bit\\n"\n\n')
    with open(out, "w", encoding="utf-8") as fh:
        fh.write(header + body)


def languages():
    with open(os.path.join(PO, "LINGUAS"), encoding="utf-8") as fh:
        return [w for line in fh for w in line.split("#")[0].split()]


def message_ids(text):
    """The message ids of a PO text, continuation lines joined; the header's empty id left out."""
    ids, current = [], None
    for line in text.splitlines():
        if line.startswith("msgid "):
            current = [line[len("msgid "):]]
        elif current is not None and line.startswith('"'):
            current.append(line)
        elif current is not None:
            ids.append("".join(po_unquote(part) for part in current))
            current = None
    if current is not None:
        ids.append("".join(po_unquote(part) for part in current))
    return [i for i in ids if i]


def po_unquote(part):
    return part.strip()[1:-1].replace('\\"', '"').replace("\\n", "\n").replace("\\\\", "\\")


def untranslated(po):
    """The message ids of `po` that have no translation or only a fuzzy one."""
    missing = []
    for flag in ("--untranslated", "--only-fuzzy"):
        out = subprocess.run(["msgattrib", flag, "--no-obsolete", po], cwd=ROOT, check=True,
                             capture_output=True, text=True).stdout
        missing += message_ids(out)
    return missing


def check():
    ok = True
    with tempfile.TemporaryDirectory() as tmp:
        fresh = os.path.join(tmp, "pintalo.pot")
        write_template(fresh)
        with open(fresh, encoding="utf-8") as a, open(TEMPLATE, encoding="utf-8") as b:
            if a.read() != b.read():
                subprocess.run(["diff", "-u", TEMPLATE, fresh])
                print("po/pintalo.pot is out of date: run python3 tools/i18n/template.py and translate the new texts")
                ok = False
        ids = set(message_ids(open(fresh, encoding="utf-8").read()))
        for lang in languages():
            po = os.path.join(PO, lang + ".po")
            merged = os.path.join(tmp, lang + ".po")
            run(["msgmerge", "--quiet", "--no-fuzzy-matching", "-o", merged, po, fresh])
            missing = untranslated(merged)
            have = set(message_ids(open(po, encoding="utf-8").read()))
            missing += sorted(ids - have - set(missing))
            for m in missing:
                print("po/%s.po: no translation of \"%s\"" % (lang, m))
            ok = ok and not missing
    print("the message catalogue is up to date" if ok else "the message catalogue is not up to date")
    return 0 if ok else 1


def main():
    if "--check" in sys.argv[1:]:
        return check()
    write_template(TEMPLATE)
    for lang in languages():
        po = os.path.join(PO, lang + ".po")
        if os.path.exists(po):
            run(["msgmerge", "--quiet", "--update", "--backup=none", "--no-fuzzy-matching", po, TEMPLATE])
        else:
            run(["msginit", "--no-translator", "-l", lang, "-i", TEMPLATE, "-o", po])
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks the demo course source before it is packed.

  check_course.py [DIR]           report faults, exit 1 if there are any
  check_course.py --speech [DIR]  print "sound file<TAB>text to speak" per item,
                                  with the name placeholders filled in
"""
import os
import re
import sys
import xml.etree.ElementTree as ET

NATIVE = ["en", "de", "fr", "es", "jp", "ko", "cn", "it", "ar", "ru", "pt", "po"]
COLUMNS = ["eng", "ger", "fra", "spa", "jpn", "kor", "cma", "ita", "ara", "rus", "por", "pol"]
# Items whose picture carries the target code in its name.
OWN_PICTURE = {"1-2-1-2", "1-2-2-3", "1-2-2-4", "1-2-3-2", "1-2-3-3", "1-3-3-3",
               "1-4-1-1", "1-4-1-2", "1-4-1-3", "1-4-1-4", "1-4-2-5"}
# The only items in which the application fills in these placeholders.
PLACEHOLDER_IDS = {
    "@LANGUAGE@": {"1-2-1-2", "1-2-2-3", "1-2-3-2", "1-2-3-3"},
    "@COUNTRY@": {"1-3-3-3", "1-4-1-1", "1-4-1-3", "1-4-1-4"},
}
# What the application puts in place of them in Thai script.
SPOKEN_NAMES = {"tha": {"@LANGUAGE@": "ไทย", "@COUNTRY@": "ไทย"}}
LANGUAGE_ROWS = ["tha", "cma", "tga", "vie", "kor", "hin", "ara", "jpn", "mly", "mya", "ids",
                 "esp", "spa", "ger", "ita", "fra", "eng", "ukr", "pol", "por", "rus", "srp"]

errors = []


def fault(msg):
    errors.append(msg)


def read_conf(path):
    conf = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.strip()
            if not line:
                continue
            if "=" not in line:
                fault(f"course.conf:{n}: not key=value")
                continue
            k, v = line.split("=", 1)
            conf[k.strip()] = v.strip()
    return conf


def parse(path):
    try:
        return ET.parse(path).getroot()
    except (OSError, ET.ParseError) as e:
        fault(f"{os.path.basename(path)}: {e}")
        return None


def text(el, name):
    return (el.findtext(name) or "").strip()


def picture_name(target, item_id):
    return (target + "-" + item_id if item_id in OWN_PICTURE else item_id) + ".jpg"


def check_conf(conf):
    for key in ("app_id", "target", "lesson_version", "espeak_voice", "asset_key"):
        if not conf.get(key):
            fault(f"course.conf: {key} missing")
    app, target, lv = conf.get("app_id", ""), conf.get("target", ""), conf.get("lesson_version", "")
    if app[11:14] != target or app[14:15] != "_" or app[15:18] != lv or app[18:19] != "_":
        fault(f"course.conf: app_id {app!r} does not carry target {target!r} at 11 and version {lv!r} at 15")
    if not re.fullmatch(r"[0-9a-fA-F]{32}", conf.get("asset_key", "")):
        fault("course.conf: asset_key is not 32 hexadecimal digits")


def check_languages(root, target):
    if root.tag != "languages":
        fault(f"languages.xml: root is <{root.tag}>")
    rows = root.findall("language")
    if [r for r in root if r.tag != "language"]:
        fault("languages.xml: rows other than <language>")
    if len(rows) != len(LANGUAGE_ROWS):
        fault(f"languages.xml: {len(rows)} rows, want {len(LANGUAGE_ROWS)}")
    for i, r in enumerate(rows, 1):
        for field in ["language_name_en", "phonetics"] + ["grammar_" + n for n in NATIVE]:
            if r.find(field) is None:
                fault(f"languages.xml row {i}: no <{field}>")
        for field in ["phonetics"] + ["grammar_" + n for n in NATIVE]:
            if r.find(field) is not None and text(r, field) not in ("true", "false"):
                fault(f"languages.xml row {i}: <{field}> is not true or false")
    if target not in LANGUAGE_ROWS or len(rows) <= LANGUAGE_ROWS.index(target):
        fault(f"languages.xml: no row for {target}")
        return None
    return rows[LANGUAGE_ROWS.index(target)]


def check_lessons(root):
    if root.tag != "lessons":
        fault(f"lesson list: root is <{root.tag}>")
    rows = root.findall("lesson")
    if not rows:
        fault("lesson list: no <lesson> rows")
    for p, r in enumerate(rows):
        if text(r, "lesson_sorting") != str(p + 1):
            fault(f"lesson list row {p + 1}: lesson_sorting is {text(r, 'lesson_sorting')!r}")
        for n in NATIVE:
            if not text(r, "lesson_Name_" + n):
                fault(f"lesson list row {p + 1}: lesson_Name_{n} empty")
    return len(rows)


def check_items(root, target, lessons):
    items, seen, order = [], set(), []
    for e in root:
        item_id = text(e, "id")
        where = f"qv_content.xml item {item_id or '?'}"
        if not re.fullmatch(r"\d+-\d+-\d+-\d+", item_id):
            fault(f"{where}: id is not four numbers joined by '-'")
        if item_id in seen:
            fault(f"{where}: id repeated")
        seen.add(item_id)
        lesson, cluster = text(e, "l"), text(e, "c")
        if cluster not in ("1", "2", "3"):
            fault(f"{where}: cluster {cluster!r}")
        if not lesson.isdigit() or not 1 <= int(lesson) <= lessons or lesson != str(int(lesson)):
            fault(f"{where}: lesson {lesson!r} not in the lesson list")
        for col in [target, target + "1"] + COLUMNS:
            value = text(e, col)
            if not value:
                fault(f"{where}: <{col}> empty")
            for ph, ids in PLACEHOLDER_IDS.items():
                if ph in value and item_id not in ids:
                    fault(f"{where}: {ph} is never filled in for this item")
            if "@" in value and not any(ph in value for ph in PLACEHOLDER_IDS):
                fault(f"{where}: unknown placeholder in <{col}>")
        if not order or order[-1] != (lesson, cluster):
            order.append((lesson, cluster))
        items.append((item_id, lesson, cluster, text(e, target)))
    if len(order) != len(set(order)):
        fault("qv_content.xml: the items of one lesson and cluster do not stand together")
    for lesson in range(1, lessons + 1):
        for cluster in "123":
            n = sum(1 for _, l, c, _ in items if l == str(lesson) and c == cluster)
            if n != 6:
                fault(f"qv_content.xml: lesson {lesson} cluster {cluster} has {n} items, want 6")
    return items


def check_html(where, html):
    try:
        body = ET.fromstring("<body>" + html + "</body>")
    except ET.ParseError as e:
        fault(f"{where}: HTML not well formed: {e}")
        return
    for el in body.iter():
        if el.tag not in ("body", "h1", "h2", "p"):
            fault(f"{where}: <{el.tag}> is not one of h1, h2, p")


def check_grammar(root, language_row, lessons):
    if root.tag != "languages":
        fault(f"grammar file: root is <{root.tag}>")
    rows = root.findall("item")
    if len(rows) > lessons:
        fault(f"grammar file: {len(rows)} rows for {lessons} lessons")
    with_notes = [n for n in NATIVE if language_row is not None and text(language_row, "grammar_" + n) == "true"]
    if with_notes and len(rows) != lessons:
        fault(f"grammar file: {len(rows)} rows, want one per lesson ({lessons})")
    for i, r in enumerate(rows, 1):
        for n in with_notes:
            html = text(r, "grammar_" + n)
            if not html:
                fault(f"grammar file row {i}: no notes in {n}")
            else:
                check_html(f"grammar file row {i} {n}", html)


def check_pictures(path, target, items):
    wanted = {picture_name(target, i) for i, _, _, _ in items} | {"missing.jpg"}
    got = {}
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    if not lines or lines[0] != "image_url\temoji":
        fault("pictures.tsv: first line is not the header 'image_url<TAB>emoji'")
    for n, line in enumerate(lines[1:], 2):
        parts = line.split("\t")
        if len(parts) != 2 or not parts[1]:
            fault(f"pictures.tsv:{n}: want picture name and emoji")
            continue
        if parts[0] in got:
            fault(f"pictures.tsv:{n}: {parts[0]} repeated")
        got[parts[0]] = parts[1]
    for name in sorted(wanted - got.keys()):
        fault(f"pictures.tsv: no picture for {name}")
    for name in sorted(got.keys() - wanted):
        fault(f"pictures.tsv: {name} belongs to no item")


def main(argv):
    speech = "--speech" in argv
    args = [a for a in argv if a != "--speech"]
    folder = args[0] if args else os.path.dirname(os.path.abspath(__file__))
    conf = read_conf(os.path.join(folder, "course.conf"))
    target, lv = conf.get("target", ""), conf.get("lesson_version", "")

    items_root = parse(os.path.join(folder, "qv_content.xml"))
    if speech:
        if items_root is None:
            print("\n".join(errors), file=sys.stderr)
            return 1
        names = SPOKEN_NAMES.get(target, {})
        for e in items_root:
            spoken = text(e, target)
            for ph, value in names.items():
                if text(e, "id") in PLACEHOLDER_IDS[ph]:
                    spoken = spoken.replace(ph, value)
            print(f"{target}-{text(e, 'id')}.mp3\t{spoken}")
        return 0

    check_conf(conf)
    lang_root = parse(os.path.join(folder, "languages.xml"))
    lesson_root = parse(os.path.join(folder, f"lesson_content_{lv}.xml"))
    grammar_root = parse(os.path.join(folder, f"grammar_{target}.xml"))
    language_row = check_languages(lang_root, target) if lang_root is not None else None
    lessons = check_lessons(lesson_root) if lesson_root is not None else 0
    items = check_items(items_root, target, lessons) if items_root is not None else []
    if grammar_root is not None:
        check_grammar(grammar_root, language_row, lessons)
    check_pictures(os.path.join(folder, "pictures.tsv"), target, items)
    if language_row is not None:
        sounds = {f"{target}-{i}.mp3" for i, _, _, _ in items}
        if text(language_row, "audio_example") not in sounds:
            fault("languages.xml: audio_example is not the sound of an item")

    for e in errors:
        print(e, file=sys.stderr)
    if not errors:
        print(f"ok: {lessons} lessons, {len(items)} items")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))

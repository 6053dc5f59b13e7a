#!/usr/bin/env python3
"""Builds the shipped program folder data from the readable UTF-8 sources.

  tools/collection/*.txt  -> data/Txt/NewImia.txt (grid file) and data/Box.txt
  tools/sections/*.txt    -> data/Txt/*.txt
  tools/lists/*.txt       -> data/*.txt
  tools/help/*.htm        -> data/Help/*.htm
  tools/dictionary/*.txt  -> data/Txt/Slovar.txt (upper case, sorted, one word a line)
  tools/dictionary/NOTICE -> data/Txt/NOTICE (the licence of the word list, as is)

tools/dictionary/hunspell-ru.txt is itself derived by tools/make_dictionary.py;
the other word lists there are typed by hand.

Everything the program reads is Windows-1251 with CR LF line ends; the sources
stay UTF-8 so that reviews and diffs are readable. With --check nothing is
written and every fault is listed.
"""
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SRC = ROOT / "tools"
DATA = ROOT / "data"

HEADER = ["Имя", "Значение", "Именины (старый стиль, в скобках новый)",
          "Происхождение", "Метка (N: новое или изменённое имя)"]

MONTHS = ["января", "февраля", "марта", "апреля", "мая", "июня", "июля",
          "августа", "сентября", "октября", "ноября", "декабря"]
MONTH_DAYS = [31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]
DATE_PAIR = re.compile(r"^(\d{1,2}) (\w+) \((\d{1,2}) (\w+)\)$")
NAME = re.compile(r"^[А-ЯЁ]+(?:[- ][А-ЯЁ]+)*$")

errors = []


def fail(where, text):
    errors.append(f"{where}: {text}")


def cp1251(text, where):
    try:
        return text.encode("cp1251")
    except UnicodeEncodeError as e:
        fail(where, f"character {text[e.start]!r} has no Windows-1251 code")
        return text.encode("cp1251", errors="replace")


def day_of_year(day, month):
    # Counted in a common year: the calendars give Feb 16 (Mar 1), not Feb 16 (Feb 29).
    return sum(MONTH_DAYS[:month]) - (1 if month > 1 else 0) + day


def check_name_days(days, where):
    for pair in days.split(", "):
        m = DATE_PAIR.match(pair)
        if not m or m.group(2) not in MONTHS or m.group(4) not in MONTHS:
            fail(where, f"name day {pair!r} is not 'D месяца (D месяца)'")
            continue
        d1, m1, d2, m2 = int(m.group(1)), MONTHS.index(m.group(2)), int(m.group(3)), MONTHS.index(m.group(4))
        if d1 > MONTH_DAYS[m1] or d2 > MONTH_DAYS[m2] or d1 < 1 or d2 < 1:
            fail(where, f"name day {pair!r} names no real date")
            continue
        diff = (day_of_year(d2, m2) - day_of_year(d1, m1)) % 365
        leap_day = (d1, m1, d2, m2) == (29, 1, 13, 2)  # 29 февраля (13 марта), kept in leap years
        if diff != 13 and not leap_day:
            fail(where, f"name day {pair!r}: new style is not old style + 13 days")


def parse_collection(path):
    records = []
    text = path.read_text(encoding="utf-8")
    blocks = re.split(r"\n\s*\n", text)
    line_no = 1
    for block in blocks:
        lines = [l for l in block.split("\n") if not l.startswith("#")]
        lines = [l.rstrip() for l in lines if l.strip()]
        start = line_no
        line_no += block.count("\n") + 2
        if not lines:
            continue
        where = f"{path.name}:{start} {lines[0]}"
        name = lines[0].strip()
        if not NAME.match(name):
            fail(where, "the name is not upper-case Cyrillic")
        origin, days, meaning = "", "", []
        for line in lines[1:]:
            if line.startswith("Происхождение:"):
                origin = line[len("Происхождение:"):].strip()
            elif line.startswith("Именины:"):
                days = line[len("Именины:"):].strip()
            else:
                meaning.append(line.strip())
        if not origin:
            fail(where, "no origin")
        if not meaning:
            fail(where, "no meaning")
        if days:
            check_name_days(days, where)
        for part in meaning:
            if "\t" in part:
                fail(where, "a tab in the meaning")
        for text in [name, origin, days] + meaning:
            cp1251(text, where)
        records.append((name, "\n".join(meaning), days, origin, where))
    return records


def collation_key(text):
    # The program's list order: letters by the alphabet, Ё right after Е, case ignored.
    key = []
    for b in text.upper().encode("cp1251"):
        if b == 0xA8:
            key.append(0xC5 * 2 + 1)
        else:
            key.append(b * 2)
    return key


def prefer_yo(words):
    # A word typed with Е where another list has it with Ё is the same word, kept as Russian writes it.
    spelled_with_yo = {w.replace("Ё", "Е") for w in words if "Ё" in w}
    return {w for w in words if "Ё" in w or w not in spelled_with_yo}


def crlf_lines(lines, where):
    return b"".join(cp1251(l, where) + b"\r\n" for l in lines)


def main():
    check_only = "--check" in sys.argv[1:]
    records = []
    for path in sorted((SRC / "collection").glob("*.txt")):
        records += parse_collection(path)
    seen = {}
    for name, *_rest, where in records:
        if name in seen:
            fail(where, f"the name is already held by {seen[name]}")
        seen.setdefault(name, where)

    cells = list(HEADER)
    for name, meaning, days, origin, where in records:
        cells += [name, meaning, days, origin, ""]
    grid = [b"5\r\n", f"{len(cells) // 5}\r\n".encode()]
    grid += [cp1251(c, "collection") + b"\r\n" for c in cells]
    origins = sorted({r[3] for r in records}, key=collation_key)

    outputs = {DATA / "Txt" / "NewImia.txt": b"".join(grid),
               DATA / "Box.txt": crlf_lines(origins, "Box.txt")}
    for folder, target in (("sections", DATA / "Txt"), ("lists", DATA), ("help", DATA / "Help")):
        for path in sorted((SRC / folder).glob("*")):
            text = path.read_text(encoding="utf-8")
            if "\r" in text:
                fail(path.name, "CR inside the source")
            lines = text.split("\n")
            if lines and lines[-1] == "":
                lines.pop()
            outputs[target / path.name] = crlf_lines(lines, path.name)

    words = set()
    for path in sorted((SRC / "dictionary").glob("*.txt")):
        for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
            word = line.strip()
            if not word or word.startswith("#"):
                continue
            if not re.fullmatch(r"[а-яё]+(-[а-яё]+)*", word):
                fail(f"{path.name}:{number}", f"{word!r} is not a lower-case Russian word")
                continue
            words.add(word.upper())
    words = prefer_yo(words)
    if words:
        outputs[DATA / "Txt" / "Slovar.txt"] = crlf_lines(sorted(words, key=collation_key), "Slovar.txt")
        outputs[DATA / "Txt" / "NOTICE"] = (SRC / "dictionary" / "NOTICE").read_bytes()

    for e in errors:
        print(e)
    if check_only or errors:
        print(f"{len(records)} names, {len(errors)} faults")
        return 1 if errors else 0
    for path, content in outputs.items():
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)
    print(f"{len(records)} names, {len(origins)} origins, {len(words)} dictionary words, {len(outputs)} files written")
    return 0


if __name__ == "__main__":
    sys.exit(main())

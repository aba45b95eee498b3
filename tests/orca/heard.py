"""What Orca said at each moment of the trials, and whether the expected words were among it.

    heard.py ORCA_DEBUG_LOG MARKS EXPECTED_JSON TIMELINE
writes the keys, marks and utterances in time order to TIMELINE and prints, for each moment, OK or
MISSING with the words missing and what was said; the status is 1 when any moment missed its words.
"""
import json, re, sys

debug, marks, expected_file, timeline = sys.argv[1:5]
stamp = re.compile(r"^(\d\d:\d\d:\d\d\.\d+) - ")
rows, current = [], None
for line in open(debug, encoding="utf-8", errors="replace"):
    line = line.rstrip("\n")
    m = stamp.match(line)
    if m:
        if current:
            rows.append(current)
        # What Orca reads everything with goes to speech without its output line.
        said = re.search(r" - (?:SPEECH OUTPUT: |DEFAULT SAY ALL: \[[^]]*\] )(.*)$", line)
        current = [m.group(1), 1, said.group(1)] if said else None
    elif current:
        current[2] += " " + line.strip()
if current:
    rows.append(current)
for r in rows:
    r[2] = re.sub(r" ?\{'established'.*$", "", r[2])
    r[2] = re.sub(r" \(\d+-\d+, current: \d+\)$", "", r[2])
for line in open(marks, encoding="utf-8"):
    t, _, rest = line.rstrip("\n").partition(" ")
    rows.append([t, 0, rest])
rows.sort(key=lambda r: (r[0], r[1]))
with open(timeline, "w", encoding="utf-8") as out:
    for t, said, text in rows:
        out.write("%s %s%s\n" % (t, "  SAY " if said else "", text))

expected = json.load(open(expected_file, encoding="utf-8"))
said_at, moment = {}, None
for t, said, text in rows:
    if not said and text.startswith("=== SECTION"):
        moment = text.split(None, 2)[2]
        said_at[moment] = []
    elif not said and text.startswith("=== START"):
        moment = None
    elif said and moment is not None:
        said_at[moment].append(text)


def plain(text):
    return " ".join(text.split())


failed = 0
for name, words in expected.items():
    heard = said_at.get(name, [])
    all_heard = plain(" ".join(heard))
    missing = [w for w in words if plain(w) not in all_heard]
    failed += bool(missing)
    print("%-8s %s" % ("OK" if not missing else "MISSING", name))
    if missing:
        print("         missing: %s" % " | ".join(missing))
    for h in heard:
        print("         said: %s" % h)
sys.exit(1 if failed else 0)

#!/usr/bin/env bash
# Packs the browser build's resources beside the game in build/web/bin: the
# shipped assets, the pictures and sounds a native build generated, and the
# fonts the desktop reads from the system (the Chinese one cut down to the
# characters the game's texts use). Then the page is index.html.
# fontTools is Debian's (python3-fonttools), hence /usr/bin/python3.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
OUT="$ROOT/build/web/bin"
GENERATED="${1:-$ROOT/build/release/generated}"
STAGE="$ROOT/build/web/fonts"
DEJAVU=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
CJK=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
# shellcheck source=scripts/web-env.sh
source "$ROOT/scripts/web-env.sh"

mkdir -p "$STAGE"
# Every character of the Chinese column of the shipped text tables.
python3 - "$ROOT/assets" "$STAGE/cjk-text.txt" <<'PY'
import csv, pathlib, sys
chars = set()
for table in pathlib.Path(sys.argv[1]).rglob("*.tsv"):
    with open(table, encoding="utf-8", newline="") as rows:
        reader = csv.reader(rows, delimiter="\t", quoting=csv.QUOTE_NONE)
        header = next(reader, [])
        if "China" not in header:
            continue
        column = header.index("China")
        for row in reader:
            if column < len(row):
                chars.update(row[column])
pathlib.Path(sys.argv[2]).write_text("".join(sorted(chars)), encoding="utf-8")
PY
if [ "$STAGE/cjk-text.txt" -nt "$STAGE/wqy-microhei.ttf" ] || [ ! -f "$STAGE/wqy-microhei.ttf" ]; then
  /usr/bin/python3 -m fontTools.subset "$CJK" --font-number=0 --text-file="$STAGE/cjk-text.txt" --output-file="$STAGE/wqy-microhei.ttf"
fi

# The game finds its resources beside its executable, which is "/" here, and
# the fonts at the paths the desktop has them.
python3 /usr/share/emscripten/tools/file_packager.py "$OUT/brimble.data" \
  --preload "$ROOT/assets@/assets" "$GENERATED@/generated" "$DEJAVU@$DEJAVU" "$STAGE/wqy-microhei.ttf@$CJK" \
  --exclude '*.stamp' 'contact_sheet*' --js-output="$OUT/brimble-data.js" >/dev/null
cp "$OUT/brimble.html" "$OUT/index.html"

#!/usr/bin/env bash
# Packs the browser build's resources beside the game in build/web/bin: the
# shipped assets, the pictures and sounds a native build generated, and the
# fonts the desktop reads from the system (the Chinese one cut down to the
# characters the game's texts use), and the page.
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
  /usr/bin/python3 -m fontTools.subset "$CJK" --font-number=0 --text-file="$STAGE/cjk-text.txt" --output-file="$STAGE/wqy-microhei.ttf" \
    --drop-tables+=FFTM
fi

# The first data file holds what the first screens need: everything but the
# level pictures of the chapters after the first. Those come in a second
# file that the page fetches once the game runs.
SPLIT="$ROOT/build/web/split"
rm -rf "$SPLIT"
mkdir -p "$SPLIT/start" "$SPLIT/more/Cat0000"
cp -al "$GENERATED" "$SPLIT/start/generated"
first_levels=$(awk -F'\t' 'NR > 3 && $2 > 0 { printf "lv_%04d\n", $2 }' "$ROOT/assets/Categories/Cat0001.tsv")
for level in "$SPLIT/start/generated/Cat0000"/lv_*; do
  grep -qx "$(basename "$level")" <<<"$first_levels" || mv "$level" "$SPLIT/more/Cat0000/"
done
# The bots' avatars show only in the race, which opens after a won level.
mv "$SPLIT/start/generated/flag" "$SPLIT/more/flag"
# The music is most of the sounds' size: Vorbis instead of WAV (the game
# reads either) makes it an eighth.
for music in "$SPLIT/start/generated/Sounds"/bg_*.wav; do
  rm "$music"
  sox "$GENERATED/Sounds/$(basename "$music")" -C 4 "${music%.wav}.ogg"
done

# The game finds its resources beside its executable, which is "/" here, and
# the fonts at the paths the desktop has them.
pack() {
  python3 /usr/share/emscripten/tools/file_packager.py "$OUT/$1.data" --preload "${@:2}" \
    --exclude '*.stamp' '*/contact_sheet*' --js-output="$OUT/$1.js" 2>&1 >/dev/null |
    { grep -v 'FORCE_FILESYSTEM' >&2 || true; }
}
pack brimble-data "$ROOT/assets@/assets" "$SPLIT/start/generated@/generated" \
  "$DEJAVU@$DEJAVU" "$STAGE/wqy-microhei.ttf@$CJK"
pack brimble-more "$SPLIT/more/Cat0000@/generated/Cat0000" "$SPLIT/more/flag@/generated/flag"
rm -f "$OUT/brimble.data"
cp "$ROOT/packaging/web/index.html" "$OUT/index.html"

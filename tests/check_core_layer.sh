#!/usr/bin/env bash
# Fails when a core source (anything in a folder of src/ outside a widgets/ folder; the files
# of src/ itself are the composition root)
# includes a Qt Widgets or Qt PrintSupport header, or a header of a widgets/ folder.
set -u
src=$1; shift
names=$(mktemp); trap 'rm -f "$names"' EXIT
for dirs in "$@"; do
  for d in $(echo "$dirs" | tr ';' ' '); do
    for sub in "$d" "$d/QtWidgets" "$d/QtPrintSupport"; do
      case "$sub" in *QtWidgets*|*QtPrintSupport*) ;; *) continue ;; esac
      [ -d "$sub" ] && ls "$sub" >> "$names"
    done
  done
done
echo QtWidgets >> "$names"; echo QtPrintSupport >> "$names"
sort -u -o "$names" "$names"
bad=0
while IFS= read -r f; do
  while IFS= read -r inc; do
    base=${inc##*/}
    case "$inc" in
      */widgets/*|widgets/*) echo "$f: includes window header $inc"; bad=1 ;;
    esac
    first=${inc%%/*}
    if grep -qxF "$base" "$names" || { [ "$first" != "$inc" ] && grep -qxF "$first" "$names"; }; then
      echo "$f: includes $inc"; bad=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]+)[>"].*/\1/p' "$f")
done < <(find "$src" -mindepth 2 -type f \( -name '*.h' -o -name '*.cpp' \) ! -path '*/widgets/*')
[ $bad = 0 ] && echo "core layer clean"
exit $bad

#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a Linux desktop gets from it, with
# the desktop's own tools: the entry and the metainfo pass their validators, a ZEB font is known
# by its ending and by its content, the editor opens it, and the thumbnailer draws it when run as
# a file manager runs it. Usage: DesktopInstall.sh BUILD_FOLDER
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
share=$prefix/share

fail() {
  echo "FAIL: $*" >&2
  exit 1
}
expect() {  # what, got, wanted
  [ "$2" = "$3" ] || fail "$1: got '$2', wanted '$3'"
  echo "ok: $1: $2"
}

# A desktop of its own: the user's settings, data and caches are neither read nor changed.
export HOME=$work/home
export XDG_CONFIG_HOME=$HOME/.config XDG_DATA_HOME=$HOME/.local/share XDG_CACHE_HOME=$HOME/.cache
export XDG_DATA_DIRS=$share:/usr/share
export GIO_USE_VFS=local  # gio reads local files without a session bus
mkdir -p "$HOME"

cmake --install "$build" --prefix "$prefix" >"$work/install.log" ||
  { cat "$work/install.log"; fail "cmake --install"; }
entry=$share/applications/zebedit.desktop
thumbnailer=$share/thumbnailers/zebedit.thumbnailer
metainfo=$share/metainfo/org.example.zebfont.zebedit.metainfo.xml
for file in "$prefix/bin/zebedit" "$prefix/bin/zebtool" "$entry" "$thumbnailer" "$metainfo" \
  "$share/mime/packages/zebedit.xml" "$share/pixmaps/zebedit.xpm" \
  "$share/icons/hicolor/scalable/apps/zebedit.svg"; do
  [ -f "$file" ] || fail "not installed: $file"
done

# Not even a hint from the validators.
report=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $report"
[ -z "$report" ] || fail "desktop-file-validate: $report"
echo "ok: desktop-file-validate"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli validate"; }
echo "ok: appstreamcli validate --no-net"

# The scalable icon draws at any size a desktop asks for.
rsvg-convert -w 256 -h 256 "$share/icons/hicolor/scalable/apps/zebedit.svg" -o "$work/icon.png" ||
  fail "rsvg-convert of the scalable icon"
# A PNG's width and height are the big-endian words at bytes 16 and 20.
expect "scalable icon drawn, width and height" "$(od -An -tx1 -j16 -N8 "$work/icon.png" | tr -d ' \n')" \
  "0000010000000100"

update-mime-database "$share/mime"
update-desktop-database "$share/applications"

# A font of 256 glyphs of 2 x 2 pixels, each a diagonal, in a folder with a space in its name;
# the same bytes without the ending; and a text file without an ending.
fonts="$work/My fonts"
mkdir -p "$fonts"
{
  printf 'ZEB1.0\002'
  for ((i = 0; i < 256; ++i)); do printf '\002'; done
  for ((i = 0; i < 256; ++i)); do printf '\377\000\000\377'; done
} >"$fonts/sample.zeb"
cp "$fonts/sample.zeb" "$fonts/sample"
echo "not a font" >"$fonts/notes"

# xdg-mime asks mimetype on a desktop it does not know and gio on GNOME; both read the
# shared-mime-info database.
for desktop in generic GNOME; do
  query() {
    if [ "$desktop" = generic ]; then
      env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION xdg-mime query "$@"
    else
      XDG_CURRENT_DESKTOP=GNOME xdg-mime query "$@"
    fi
  }
  expect "$desktop: type of sample.zeb" "$(query filetype "$fonts/sample.zeb")" \
    application/x-zeb-font
  expect "$desktop: type of sample, by its content" "$(query filetype "$fonts/sample")" \
    application/x-zeb-font
  [ "$(query filetype "$fonts/notes")" != application/x-zeb-font ] ||
    fail "$desktop: a text file is taken for a ZEB font"
  for type in application/x-zeb-font application/x-font-linux-psf application/x-font-bdf; do
    expect "$desktop: program for $type" "$(query default "$type")" zebedit.desktop
  done
done

# The entry starts the installed editor with the file, and the editor answers.
expect "entry's Exec" "$(sed -n 's/^Exec=//p' "$entry")" "$prefix/bin/zebedit %f"
version=$(QT_QPA_PLATFORM=offscreen "$prefix/bin/zebedit" --version 2>/dev/null)
[[ $version =~ ^zebedit\ [0-9]+(\.[0-9]+)+$ ]] || fail "installed zebedit --version: '$version'"
echo "ok: installed $version"

# As GNOME's thumbnail factory does: the first thumbnailer in the data folders that lists the
# file's type, its TryExec found, its Exec with %i, %u, %o and %s filled in, run with a bare
# environment; the picture at most %s pixels on its longest side.
type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$fonts/sample.zeb")
chosen=
IFS=: read -ra folders <<<"$XDG_DATA_DIRS"
for folder in "${folders[@]}"; do
  for candidate in "$folder"/thumbnailers/*.thumbnailer; do
    if [ -f "$candidate" ] && grep -q "^MimeType=\(.*;\)\?$type;" "$candidate"; then
      chosen=$candidate
      break 2
    fi
  done
done
expect "thumbnailer for $type" "$chosen" "$thumbnailer"
tryexec=$(sed -n 's/^TryExec=//p' "$chosen")
[ -x "$tryexec" ] || fail "thumbnailer's TryExec is no program: $tryexec"
# The file manager runs the thumbnailer for every file of the type, with or without the ending.
for name in sample.zeb sample; do
  thumbnail=$work/thumbnail.png
  rm -f "$thumbnail"
  read -ra words <<<"$(sed -n 's/^Exec=//p' "$chosen")"
  command=()
  for word in "${words[@]}"; do
    case $word in
      %i) command+=("$fonts/$name") ;;
      %u) command+=("file://${fonts// /%20}/$name") ;;
      %o) command+=("$thumbnail") ;;
      %s) command+=(256) ;;
      *) command+=("$word") ;;
    esac
  done
  env -i PATH=/usr/bin:/bin "${command[@]}" || fail "thumbnailer: ${command[*]}"
  read -ra header <<<"$(od -An -tu1 -w24 -N24 "$thumbnail")"
  expect "$name: thumbnail's PNG signature" "${header[*]:0:8}" "137 80 78 71 13 10 26 10"
  width=$(((header[16] << 24) | (header[17] << 16) | (header[18] << 8) | header[19]))
  height=$(((header[20] << 24) | (header[21] << 16) | (header[22] << 8) | header[23]))
  # "Aa" of two 2 x 2 glyphs, 64 times enlarged.
  expect "$name: thumbnail's size" "${width}x${height}" 256x128
done
echo "All desktop checks passed."

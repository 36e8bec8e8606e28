#!/usr/bin/env bash
# scripts/install into a temporary HOME: the program folder with every program, qorwin, the
# launcher files and the icon; the menu and autostart entries; the autostart entry's command
# runs the installed Qor, which updates its own folder and starts the installed QorMain; a
# second install keeps the user's launcher picture; --remove leaves nothing behind.
set -euo pipefail
top=$1 build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export HOME=$tmp/home QOR_BUILD_DIR=$build
unset XDG_DATA_HOME XDG_CONFIG_HOME QOR_PREFIX
mkdir -p "$HOME"
"$top/scripts/install" --no-build >/dev/null || fail "install failed"

prefix=$HOME/.local/lib/moruka
for p in Qor QorABbs QorBbs QorBord QorCale QorChat QorIBord QorISche QorMail QorMain QorMemo \
         QorMsg QorRList QorRMail QorRMsg QorRTel QorSList QorSMail QorSTel QorTel qorwin; do
  [ -x "$prefix/$p" ] || fail "$p is not installed"
  cmp -s "$prefix/$p" "$build/bin/$p" || fail "$p differs from the build's"
done
for f in qor.bmp menu.qor; do cmp -s "$prefix/$f" "$build/bin/$f" || fail "$f not installed"; done
cmp -s "$prefix/moruka.png" "$build/share/moruka.png" || fail "the icon is not installed"
[ "$(head -c 8 "$prefix/moruka.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the icon is no PNG"

menu=$HOME/.local/share/applications/moruka.desktop
autostart=$HOME/.config/autostart/moruka.desktop
for entry in "$menu" "$autostart"; do
  [ -f "$entry" ] || fail "no $entry"
  [ "$(head -1 "$entry")" = "[Desktop Entry]" ] || fail "$entry: no [Desktop Entry] group"
  grep -qx 'Type=Application' "$entry" || fail "$entry: no Type"
  grep -qx 'Name=ＭＯＲＵＫＡ' "$entry" || fail "$entry: no Name"
  grep -qx "Icon=$prefix/moruka.png" "$entry" || fail "$entry: not the suite's icon"
done
grep -qx "Exec=\"$prefix/QorMain\"" "$menu" || fail "the menu entry does not start QorMain"

# The autostart command, unquoted as a desktop environment does, started with a share whose
# update list names one file, and a stand-in main program that tells where it was started.
exec_line=$(sed -n 's/^Exec=//p' "$autostart")
[[ $exec_line =~ ^\"([^\"]*)\"$ ]] || fail "Exec is not one quoted program: $exec_line"
program=${BASH_REMATCH[1]}
[ "$program" = "$prefix/Qor" ] || fail "autostart starts $program"
mkdir -p "$tmp/net" "$tmp/win" "$tmp/run"
printf 'probe\r\n' > "$tmp/net/file.txt"
printf 'update\n' > "$tmp/net/probe"
printf '[Environment]\r\nNetDir=%s\r\n' "$tmp/net" > "$tmp/win/qor.ini"
cp "$prefix/QorMain" "$tmp/QorMain.installed"
printf '#!/bin/sh\necho "$0" > "%s"\n' "$tmp/started" > "$prefix/QorMain"
QOR_WINDIR=$tmp/win QOR_RUNDIR=$tmp/run "$program" || fail "Qor failed"
for _ in $(seq 100); do [ -s "$tmp/started" ] && break; sleep 0.05; done
[ "$(cat "$tmp/started" 2>/dev/null)" = "$prefix/QorMain" ] ||
  fail "Qor did not start the installed QorMain: $(cat "$tmp/started" 2>/dev/null)"
cmp -s "$tmp/net/probe" "$prefix/probe" || fail "Qor did not update its own folder"
rm "$prefix/probe"
cp "$tmp/QorMain.installed" "$prefix/QorMain"

# Installed again: the programs anew, the user's launcher picture kept.
printf 'own picture' > "$prefix/qor.bmp"
"$top/scripts/install" --no-build >/dev/null || fail "second install failed"
[ "$(cat "$prefix/qor.bmp")" = "own picture" ] || fail "the launcher picture was replaced"

"$top/scripts/install" --remove >/dev/null || fail "remove failed"
left=$(find "$HOME" -type f)
[ -z "$left" ] || fail "left after --remove: $left"
[ ! -e "$prefix" ] || fail "the program folder is left"
echo "installed into a temporary HOME and removed again"

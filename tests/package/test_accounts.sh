#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# The journal as a school deploys it: pupils with accounts of their own, a
# teacher in the group schooltests, the helper set-group-ID to that group,
# the journal folder and the spool root:schooltests 2770. Each pupil presses
# through the helper (and, with the package installed, through both
# programs); then each way a pupil could read, add to or rewrite the
# teacher's records is tried as a pupil, and must fail.
#
# Needs root. With the package installed (test_installed.sh runs it then) it
# uses the installed helper and programs; otherwise it makes the group, the
# spool and a set-group-ID copy of the ci build's helper itself, and removes
# them again. The machine's settings file is kept aside and put back.
set -euo pipefail
cd "$(dirname "$0")/../.."
[ "$(id -u)" = 0 ] || { echo "test_accounts.sh needs root" >&2; exit 1; }

settings=/etc/xdg/schooltests/schooltests.conf
spool=/var/spool/schooltests
installed=/usr/libexec/schooltests/schooltests-journal
driver=$PWD/build/ci/tests/programs/libprogram_driver.so
work=$(mktemp -d)
chmod 755 "$work"
journal=$work/journal
pupils=(stpupil1 stpupil2)
teacher=stteacher
made=()

cleanup() {
  set +e
  for account in "${pupils[@]}" "$teacher"; do
    pkill -KILL -u "$account" 2> /dev/null
    userdel -r "$account" 2> /dev/null
  done
  if [ -e "$work/settings.kept" ]; then
    mv "$work/settings.kept" "$settings"
  else
    rm -f "$settings"
  fi
  for thing in "${made[@]}"; do
    case $thing in
      group) groupdel schooltests ;;
      spool) rm -rf "$spool" ;;
      settings) rmdir "$(dirname "$settings")" ;;
    esac
  done
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }

if ! getent group schooltests > /dev/null; then
  addgroup --system --quiet schooltests
  made+=(group)
fi
if [ "$(stat -c '%a %U %G' "$installed" 2> /dev/null)" = "2755 root schooltests" ]; then
  helper=$installed
else
  helper=$work/schooltests-journal
  install -m 755 build/ci/results/helper/schooltests-journal "$helper"
  chgrp schooltests "$helper"
  chmod 2755 "$helper"
fi
if [ ! -d "$spool" ]; then
  mkdir -p "$spool"
  made+=(spool)
fi
chown root:schooltests "$spool"
chmod 2770 "$spool"
install -d -o root -g schooltests -m 2770 "$journal"
if [ ! -d "$(dirname "$settings")" ]; then
  mkdir -p "$(dirname "$settings")"
  made+=(settings)
fi
[ -e "$settings" ] && mv "$settings" "$work/settings.kept"
printf '[schooltests]\njournal = %s   # the school'"'"'s share\n' "$journal" > "$settings"

for account in "${pupils[@]}"; do
  useradd -m -s /bin/sh "$account"
done
useradd -m -s /bin/sh -G schooltests "$teacher"
as() { local account=$1; shift; runuser -u "$account" -- "$@"; }

# A record as a pupil would forge it: another seat, another account, the
# helper's own mark, every answer right.
record() {
  printf '{"program":"%s","version":"1.0","attempt":"%s","press":%s,"started":"2026-09-01T08:30:00+03:00",' \
    "$1" "$2" "$3"
  printf '"pressed":"2020-01-01T00:00:00+00:00","seat":"teacher-pc","account":"%s","uid":0,"writer":"helper",' \
    "$teacher"
  printf '"right":14,"total":14,"wrong":[],"answers":[{"number":1,"name":"1","answer":"x","right":true}]}\n'
}

tried=0
declare -A expected=()
for account in "${pupils[@]}"; do
  for press in 1 2; do
    attempt=$(cat /proc/sys/kernel/random/uuid)
    tried=$((tried + 1))
    said=$(record algotest "$attempt" "$press" | as "$account" "$helper" press --stay || true)
    [ "$said" = spooled ] || fail "$account's press: $said"
    expected[$attempt]=$account
  done
done

if [ "$helper" = "$installed" ] && [ -x /usr/bin/algotest ] && [ -e "$driver" ]; then
  for account in "${pupils[@]}"; do
    for program in algotest logictest; do
      tried=$((tried + 1))
      as "$account" env HOME="/home/$account" QT_QPA_PLATFORM=offscreen SCHOOLTESTS_DRIVE=chain \
        LD_PRELOAD="$driver" "/usr/bin/$program" > "$work/$account-$program.log" 2>&1 ||
        fail "$program as $account: $(tail -n 3 "$work/$account-$program.log")"
      grep -q 'journal:' "$work/$account-$program.log" && fail "$program as $account: $(grep journal: "$work/$account-$program.log")"
    done
  done
  # The programs' helpers deliver on their own; the delivery lock is free
  # once the last of them is done.
  as "${pupils[0]}" "$helper" deliver || fail "delivery after the programs"
  flock "$spool/.deliver-lock" true
else
  echo "(the package is not installed: the programs are not run as the pupils)"
fi

# What the teacher sees: every press, stamped by the helper, none altered.
as "$teacher" python3 - "$journal" "$(hostname)" > "$work/seen" << 'EOF' || fail "the teacher cannot read the journal"
import json, os, pwd, sys
folder, host = sys.argv[1], sys.argv[2]
for day in sorted(os.listdir(folder)):
    for name in sorted(os.listdir(os.path.join(folder, day))):
        path = os.path.join(folder, day, name)
        owner = pwd.getpwuid(os.stat(path).st_uid).pw_name
        for line in open(path, encoding="utf-8"):
            r = json.loads(line)
            print(r["attempt"], r["account"], r["uid"], r["seat"], r["writer"], r["program"], r["pressed"][:4], owner, name)
EOF
delivered=$(wc -l < "$work/seen")
for attempt in "${!expected[@]}"; do
  account=${expected[$attempt]}
  lines=$(grep -c "^$attempt $account $(id -u "$account") " "$work/seen" || true)
  [ "$lines" = 1 ] || fail "attempt $attempt of $account delivered $lines time(s) with its own account"
done
grep -v " helper " "$work/seen" && fail "a record not written by the helper"
grep -E " teacher-pc | $teacher " "$work/seen" && fail "a forged seat or account kept"
grep " 2020 " "$work/seen" && fail "a forged press time kept"
for account in "${pupils[@]}"; do
  for program in algotest logictest; do
    if [ "$helper" = "$installed" ] && [ -x /usr/bin/algotest ] && [ -e "$driver" ]; then
      grep -q " $account .* $program " "$work/seen" || fail "no record of $program as $account"
    fi
  done
done

# Each attack, as a pupil.
# An attempt of the first pupil, attacked by the second.
victim=$(awk -v who="${pupils[0]}" '$2 == who { print $1; exit }' "$work/seen")
day=$(ls "$journal" | head -n 1)
attack() {
  local what=$1; shift
  if as "${pupils[1]}" "$@" > /dev/null 2>&1; then fail "$what: allowed"; else ok "$what: refused"; fi
}
attack "list the journal folder" ls "$journal"
attack "read a delivered file" cat "$journal/$day/$(ls "$journal/$day" | head -n 1)"
attack "create another seat's file first" touch "$journal/other-seat_$victim.jsonl"
attack "append to an attempt's file" sh -c "echo '{}' >> '$journal/$day/$(ls "$journal/$day" | head -n 1)'"
attack "delete a delivered file" rm -f "$journal/$day/$(ls "$journal/$day" | head -n 1)"
attack "read the spool" ls "$spool"
attack "write the spool" touch "$spool/x"
# Adding to another pupil's attempt (the attempt id is in the file names a
# teacher sees) is refused by the helper.
said=$(record algotest "$victim" 9 | as "${pupils[1]}" "$helper" press --stay || true)
case $said in
  "refused: "*"another account"*) ok "add to another pupil's attempt: $said" ;;
  *) fail "add to another pupil's attempt: $said" ;;
esac
# A folder of the pupil's choosing: written with the pupil's own rights,
# marked so, and never the real journal.
said=$(record algotest "$(cat /proc/sys/kernel/random/uuid)" 1 |
  as "${pupils[1]}" "$helper" press --stay --journal="$journal" --spool="/tmp/${pupils[1]}-spool" || true)
[ "$(grep -c . "$work/seen")" = "$(as "$teacher" find "$journal" -type f | xargs cat | grep -c .)" ] ||
  fail "--journal= reached the real journal"
ok "the helper with --journal= ($said) left the real journal alone"
attack "deliver the pupil's own spool into the real journal" "$helper" deliver --journal="$journal" \
  --spool="/tmp/${pupils[1]}-spool"
rm -rf "/tmp/${pupils[1]}-spool"
as "$teacher" "$helper" check > "$work/check" || true
grep -q 'set-group-ID' "$work/check" || fail "check says nothing of the helper's bit: $(cat "$work/check")"

echo "presses tried: $tried, records delivered: $delivered, lost: $((tried - delivered))"
[ "$delivered" = "$tried" ] || fail "records lost"
[ "$failures" = 0 ]

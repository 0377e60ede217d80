#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The algotest and logictest developers
#
# Installs the package that scripts/package.sh made (or CI's clean root, see
# test_clean_root.sh), as an administrator
# would (apt-get install ./<file>.deb), checks what it installed and runs the
# installed programs through the same start-up test as the built ones, then
# removes it with apt-get purge, together with anything apt pulled in for it,
# so that the machine is left with the packages it had. Needs root, and the
# ci build of scripts/test.sh for the test program.
set -euo pipefail
cd "$(dirname "$0")/../.."

deb=$(ls "$PWD"/build/package/schooltests_*_"$(dpkg --print-architecture)".deb)
package=$(dpkg-deb --field "$deb" Package)
# The programs know the upstream version, without the Debian revision.
version=$(dpkg-deb --field "$deb" Version)
version=${version%-*}
suite=build/ci/tests/programs/tst_programs
[ -x "$suite" ] || { echo "no $suite: run scripts/test.sh first" >&2; exit 1; }
if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'ok installed'; then
  echo "$package is installed already; this test installs and removes it itself" >&2
  exit 1
fi

apt=(apt-get -y -q -o DPkg::Lock::Timeout=600)
export DEBIAN_FRONTEND=noninteractive
installed() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 == "ii" { print $2 }' | sort; }
before=$(installed)
restore() {
  local extra
  mapfile -t extra < <(comm -13 <(echo "$before") <(installed) | grep -vx "$package")
  "${apt[@]}" purge "$package" "${extra[@]}" > /dev/null
  if [ "$(installed)" != "$before" ]; then
    echo "the machine's packages differ from before the test:" >&2
    diff <(echo "$before") <(installed) >&2 || true
    exit 1
  fi
  echo "$package removed; packages as before"
  dpkg-statoverride --list /usr/libexec/schooltests/schooltests-journal && echo "an override outlived the package" >&2 && exit 1
  [ ! -e /var/spool/schooltests ] || { echo "the spool outlived the purge" >&2; exit 1; }
}
trap restore EXIT

"${apt[@]}" install "$deb"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
while IFS= read -r entry; do
  sh tests/package/validate_desktop_files.sh "$entry" || fail "$entry does not validate"
  program=$(sed -n 's/^Exec=//p' "$entry")
  icon=$(sed -n 's/^Icon=//p' "$entry")
  [ "$(command -v "$program")" = "/usr/bin/$program" ] || fail "$entry starts '$program', not /usr/bin/$program"
  # Every size the build drew (cmake/ProgramFiles.cmake names them) is
  # installed in the icon theme. The teacher's window is built in teacher/.
  drawn=(build/ci/*/data/icons/*/"$icon".png)
  [ -e "${drawn[0]}" ] || fail "the ci build drew no icons of $program"
  for png in "${drawn[@]}"; do
    size=$(basename "$(dirname "$png")")
    [ -s "/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png" ] || fail "no ${size}px icon $icon"
  done
  [ -s "/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon $icon"
  [ -s "/usr/share/metainfo/$icon.metainfo.xml" ] || fail "no AppStream metadata for $icon"
  man -w "$program" > /dev/null || fail "no manual page for $program"
  LANGUAGE=ru man -w -L ru "$program" | grep -q '/ru/' || fail "no Russian manual page for $program"
  said=$("$program" --version | head -n 1)
  [ "$said" = "$program $version" ] || fail "$program --version says '$said', the package is $version"
done < <(dpkg -L "$package" | grep '^/usr/share/applications/.*\.desktop$')
[ "$(dpkg -L "$package" | grep -c '^/usr/share/applications/.*\.desktop$')" = 3 ] || fail "not three menu entries"

# The journal's helper and spool, as the package sets them up.
helper=/usr/libexec/schooltests/schooltests-journal
getent group schooltests > /dev/null || fail "no group schooltests"
[ "$(stat -c '%a %U %G' "$helper")" = "2755 root schooltests" ] || fail "$helper is $(stat -c '%a %U %G' "$helper")"
[ "$(stat -c '%a %U %G' /var/spool/schooltests)" = "2770 root schooltests" ] ||
  fail "/var/spool/schooltests is $(stat -c '%a %U %G' /var/spool/schooltests)"
dpkg-statoverride --list "$helper" > /dev/null || fail "no override of $helper"
# Linked with nothing but the C and C++ runtimes.
ldd "$helper" | grep -Ev 'linux-vdso|ld-linux|libc\.so|libstdc\+\+|libm\.so|libgcc_s' && fail "$helper links more"
bash tests/package/test_accounts.sh || fail "the journal with pupils' own accounts"

SCHOOLTESTS_PROGRAM_DIR=/usr/bin QT_QPA_PLATFORM=offscreen "$suite" || fail "the installed programs fail $suite"
[ "$failures" = 0 ]

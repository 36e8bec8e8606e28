#!/usr/bin/env bash
# ./scripts/start builds the suite's target, which holds every program, qorwin, the launcher
# picture and the icon, and nothing of a test or a benchmark.
set -euo pipefail
top=$1 build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
grep -qxF '"$top/scripts/build" qor_suite' "$top/scripts/start" || fail "scripts/start does not build qor_suite"
[ -f "$build/build.ninja" ] || { echo "not a Ninja build: skipped"; exit 0; }
direct=$(ninja -C "$build" -t query qor_suite)
for p in Qor QorABbs QorBbs QorBord QorCale QorChat QorIBord QorISche QorMail QorMain QorMemo \
         QorMsg QorRList QorRMail QorRMsg QorRTel QorSList QorSMail QorSTel QorTel qorwin; do
  grep -qx "    bin/$p" <<<"$direct" || fail "qor_suite lacks bin/$p"
done
grep -q 'qor_default_launcher_files$' <<<"$direct" || fail "qor_suite lacks the launcher picture"
grep -q 'qor_suite_icon_file$' <<<"$direct" || fail "qor_suite lacks the icon"
extra=$(ninja -C "$build" -t inputs qor_suite | grep -E '^(tests|bench)/|gtest|gmock|benchmark' || true)
[ -z "$extra" ] || fail "qor_suite builds tests or benchmarks: $(head -3 <<<"$extra")"
echo "qor_suite builds the programs only"

#!/bin/sh
# read_only_course.sh COURSEBOOK_BUILD COURSEBOOK_REPLAY DEMO_SOURCE SCENARIO WORK_DIR: a new
# learner registers and reaches the lesson screen on a course folder nobody may write, and the
# records land in the learner's own folder under XDG_DATA_HOME. Root writes anywhere, so as
# root the program runs as the user "nobody" (setpriv, from util-linux).
set -eu
build=$1 replay=$2 source=$3 scenario=$4 work=$5
[ -d "$work/course" ] && chmod -R u+w "$work/course"
rm -rf "$work"
mkdir -p "$work/data"
"$build" "$source" "$work/course" --language russian --fresh >/dev/null
chmod -R a-w "$work/course"
chmod 777 "$work" "$work/data"
cp "$scenario" "$work/scenario.scn"
chmod 644 "$work/scenario.scn"
as_user=""
if [ "$(id -u)" -eq 0 ]; then
    as_user="setpriv --reuid=65534 --regid=65534 --clear-groups"
fi
cd "$work"
$as_user env XDG_DATA_HOME="$work/data" "$replay" "$work/course" "$work/scenario.scn"
records="$work/data/coursebook/course"
test -s "$records/user.dbf"
test -s "$records/traektory.dbf"
grep -q reader "$records/user.dbf"
echo "records written to $records"

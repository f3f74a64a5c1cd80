#!/bin/sh
# cp1251_course_pages.sh COURSEBOOK_BUILD COURSEBOOK_REPLAY DEMO_SOURCE SCENARIO WORK_DIR: the
# Russian demo course in a folder whose name is not valid UTF-8 (cp1251 bytes, as unzipped from
# a Windows archive): its pages, its lesson and the question of its unit test must show, read
# from that folder.
set -eu
build=$1 replay=$2 source=$3 scenario=$4 work=$5
rm -rf "$work"
mkdir -p "$work"
folder="$work/$(printf '\317\360\350\354\345\360')" # "Пример" in cp1251
"$build" "$source" "$folder" --language russian --fresh >/dev/null
COURSEBOOK_TEST_SEED=1 "$replay" "$folder" "$scenario"

#!/bin/sh
# cp1251_course_folder.sh COURSEBOOK MAKE_FIXTURE_COURSE WORK_DIR: coursebook opens a course
# folder whose name is not valid UTF-8 (cp1251 bytes, as unzipped from a Windows archive).
# The course is switched off (base false), so a run that reads it ends by itself with status
# 0; one that cannot open it stops at a message box and is ended by the time-out.
set -eu
exe=$1 make=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
"$make" "$work/course" kaz=false base=false
# Files every course needs that the small fixture course leaves out: only their presence counts.
for file in video.dbf user.dbf test1.dbf Spravochnik/Spravochnik.htm Theory/U.00.00.00.htm \
            russian/help.htm russian/Regrab.htm russian/Traektory.htm An.htm; do
    mkdir -p "$(dirname "$work/course/$file")"
    [ -e "$work/course/$file" ] || : >"$work/course/$file"
done
folder="$work/$(printf '\317\360\350\354\345\360')" # "Пример" in cp1251
mv "$work/course" "$folder"
timeout 60 "$exe" "$folder"

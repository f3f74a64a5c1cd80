#!/bin/sh
# Plays a learner scenario with the learners' records on the test cluster's server store:
#   server_scenario.sh STATE DATABASE fresh|kept REPLAY COURSE_DIR SCENARIO
# `fresh` makes DATABASE afresh first (`kept` goes on with what an earlier scenario left). The
# scenario's expectations about the learner tables (traektory, journal: .dbf and .cpg) become
# expectations that they are NOT made: the server store never falls back to files. Ends 77
# (skipped) with the reason when the cluster did not start.
set -eu
state=$1 database=$2 fresh=$3 replay=$4 course=$5 scenario=$6
here=$(dirname "$0")
if [ -f "$state/skip" ]; then
    echo "skipped: $(cat "$state/skip")"
    exit 77
fi
if [ ! -f "$state/uri-template" ]; then
    echo "skipped: the test cluster has not started ($state)"
    exit 77
fi
[ "$fresh" = fresh ] && "$here/pg_cluster.sh" database "$state" "$database"
uri=$(sed "s/DATABASE/$database/" "$state/uri-template")
played=$(mktemp)
trap 'rm -f "$played"' EXIT
sed -E 's/^expect (no-)?file (traektory|journal)\.(dbf|cpg)$/expect no-file \2.\3/' "$scenario" > "$played"
"$replay" --records "$uri" "$course" "$played"

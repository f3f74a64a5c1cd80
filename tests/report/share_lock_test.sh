#!/bin/sh
# The learner tables' locks across a share.
#
#   share_lock_test.sh local CHECK_SCRIPT
#       The check a technician runs (tools/report/share_lock_check.py) on a local folder reached
#       by two paths: the locks are seen; and with no holder, a probe says they are not.
#   share_lock_test.sh nfs CHECK_SCRIPT APPEND_HELPER MAKE_FIXTURE_COURSE
#       A real NFSv4 export of a temporary folder, mounted twice over 127.0.0.1 (two clients to
#       the server: nosharecache), in a network and mount namespace of the test's own. The check
#       passes from one mount to the other, and two processes appending to user.dbf through the
#       two mounts lose no record. Skipped (exit 77) with the reason where the kernel has no NFS
#       server or client, or the test does not run as root.
set -eu

skip() {
    echo "SKIPPED: $*"
    exit 77
}

check_locally() {
    folder=$(mktemp -d)
    trap 'rm -rf "$folder"' EXIT
    head -c 64 /dev/zero >"$folder/user.dbf"
    ln -s "$folder" "$folder/alias"
    python3 "$1" pair "$folder/user.dbf" "$folder/alias/user.dbf"
    if python3 "$1" probe "$folder/user.dbf"; then
        echo "FAILED: a probe with no holder said the locks were seen"
        exit 1
    fi
}

# Counts the records of a dBASE table and checks that its header and length agree, then prints
# the logins, one a line.
list_logins() {
    python3 - "$1" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], "rb").read()
count, header, length = struct.unpack_from("<IHH", data, 4)
assert len(data) in (header + count * length, header + count * length + 1), "length and header disagree"
offset, field = 1, 32
while data[field] != 0x0D:
    name = data[field:field + 11].split(b"\0")[0].decode().lower()
    size = data[field + 16]
    if name == "login":
        break
    offset, field = offset + size, field + 32
for i in range(count):
    start = header + i * length + offset
    print(data[start:start + size].decode("cp1251").strip())
PYTHON
}

inside_namespaces() {
    check=$1 helper=$2 make_course=$3 work=$4
    ip link set lo up
    mount -t tmpfs tmpfs /var/lib/nfs 2>/dev/null || mkdir -p /var/lib/nfs
    mount -t nfsd nfsd /proc/fs/nfsd || skip "the nfsd file system cannot be mounted"
    mkdir -p "$work/export" "$work/a" "$work/b"
    "$make_course" "$work/export/course" >/dev/null
    exportfs -o rw,no_root_squash,insecure,no_subtree_check,fsid=0 "127.0.0.1:$work/export"
    rpc.mountd -N 2 -N 3 || skip "rpc.mountd does not start"
    rpc.nfsd -N 2 -N 3 4 || skip "rpc.nfsd does not start"
    for side in a b; do
        mount -t nfs4 -o vers=4.2,nosharecache,hard,timeo=50 127.0.0.1:/ "$work/$side" ||
            skip "the export cannot be mounted over NFSv4"
    done
    python3 "$check" pair "$work/a/course/user.dbf" "$work/b/course/user.dbf"

    before=$(list_logins "$work/export/course/user.dbf" | wc -l)
    "$helper" "$work/a/course/user.dbf" first 200 &
    first=$!
    "$helper" "$work/b/course/user.dbf" second 200
    wait "$first"
    logins=$(list_logins "$work/export/course/user.dbf")
    test "$(echo "$logins" | wc -l)" -eq $((before + 400))
    for i in $(seq 1 200); do
        echo "$logins" | grep -qx "first$i"
        echo "$logins" | grep -qx "second$i"
    done
    umount "$work/a" "$work/b"
    rpc.nfsd 0
    echo "the locks hold across two NFSv4 clients"
}

check_over_nfs() {
    [ "$(id -u)" -eq 0 ] || skip "an NFS server needs root"
    for command in exportfs rpc.nfsd rpc.mountd mount.nfs4 unshare ip; do
        command -v "$command" >/dev/null ||
            skip "$command is missing (apt-get install nfs-kernel-server nfs-common iproute2)"
    done
    grep -qw nfsd /proc/filesystems || modprobe nfsd 2>/dev/null ||
        skip "this kernel has no NFS server (nfsd)"
    grep -qw nfs4 /proc/filesystems || modprobe nfs 2>/dev/null ||
        skip "this kernel has no NFS client"
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
    unshare --net --mount --fork sh "$0" inside "$1" "$2" "$3" "$work"
}

case "${1:-}" in
local) check_locally "$2" ;;
nfs) check_over_nfs "$2" "$3" "$4" ;;
inside) shift && inside_namespaces "$@" ;;
*)
    echo "usage: share_lock_test.sh local CHECK_SCRIPT | nfs CHECK_SCRIPT APPEND_HELPER MAKE_COURSE"
    exit 2
    ;;
esac

#!/usr/bin/env bash
# A maintainer's check, not part of CI: the set-up as a newcomer meets it. Builds fresh Debian 12
# roots with debootstrap (minbase, plus git and ca-certificates to clone) and, in each, with an
# empty environment (no locale, no PATH) and no input, clones the current commit and runs
#   .ci/run                                      in one clone,
#   scripts/run.sh, then scripts/test.sh         in another clone,
# first as root, then, in a second fresh root, as a user who has sudo without a password.
# run.sh starts the program on Qt's offscreen platform; once it runs, it is stopped.
#
#   sudo scripts/fresh-root-check.sh [folder]    (default /work/fresh-root; it is replaced)
#
# Needs root, debootstrap, unshare (util-linux) and access to deb.debian.org; about an hour on
# two cores. Mounts live in a private mount namespace, so none outlives the script.
set -euo pipefail
export PATH

mirror=http://deb.debian.org/debian
dir=${1:-/work/fresh-root}
repo=$(cd "$(dirname "$0")/.." && pwd)

fail() {
    echo "fresh-root-check: $*" >&2
    exit 1
}
[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, chroot, mounts)"
for tool in debootstrap unshare chroot git; do
    command -v "$tool" >/dev/null || fail "needs $tool"
done
case $dir in
/ | "$repo" | "$repo"/*) fail "refusing to use $dir" ;;
esac
commit=$(git -C "$repo" rev-parse HEAD)
[ -z "$(git -C "$repo" status --porcelain --untracked-files=no)" ] ||
    echo "note: uncommitted changes are not checked, only commit $commit"

# Nothing may be mounted below the folder before it is removed.
if awk -v d="$dir/" 'index($2 "/", d) == 1 { found = 1 } END { exit !found }' /proc/self/mounts; then
    fail "something is mounted below $dir"
fi
rm -rf "$dir"
mkdir -p "$dir/logs" "$dir/apt-archives"
started=$SECONDS
phase() {
    echo "== $1 (at $((SECONDS - started)) s)"
}

# Runs a command inside a root, as root or as the user given, with /proc, /dev (with /dev/pts and
# /dev/shm), /sys and the shared package cache mounted for it alone.
in_root() { # root, user, command
    local root=$1 user=$2 command=$3
    unshare --mount --propagation private /bin/bash -euc '
        root=$1 archives=$2 user=$3 command=$4
        mount -t proc proc "$root/proc"
        mount --rbind /dev "$root/dev"
        mount -t sysfs sysfs "$root/sys"
        mount --bind "$archives" "$root/var/cache/apt/archives"
        if [ "$user" = root ]; then
            exec chroot "$root" /usr/bin/env -i /bin/bash -euc "$command"
        fi
        exec chroot "$root" /usr/sbin/runuser -u "$user" -- /usr/bin/env -i /bin/bash -euc "$command"
    ' in_root "$root" "$dir/apt-archives" "$user" "$command" </dev/null
}

# Logs a step and shows its end when it fails.
logged() { # name, root, user, command
    local name=$1 begin=$SECONDS
    phase "$name"
    if ! in_root "$2" "$3" "$4" >"$dir/logs/$name.log" 2>&1; then
        tail -n 40 "$dir/logs/$name.log" >&2
        fail "$name failed (log: $dir/logs/$name.log)"
    fi
    echo "   passed in $((SECONDS - begin)) s"
}

phase "debootstrap bookworm"
debootstrap --variant=minbase --include=git,ca-certificates bookworm "$dir/base" "$mirror" \
    >"$dir/logs/debootstrap.log" 2>&1 || { tail -n 20 "$dir/logs/debootstrap.log" >&2; fail "debootstrap failed"; }
[ -s "$dir/base/etc/resolv.conf" ] || cp /etc/resolv.conf "$dir/base/etc/resolv.conf"

# The commit to check, as a bare repository inside a root, owned by the one who clones it.
publish() { # root, owner
    local bare=$1/srv/dpartition.git
    git init --quiet --bare "$bare"
    git -C "$repo" push --quiet "$bare" "$commit:refs/heads/check"
    git -C "$bare" symbolic-ref HEAD refs/heads/check
    chown -R "$2" "$bare"
}

# run.sh builds and then becomes the program; it counts as started once that process runs the
# program for five seconds, and is then stopped by its process id.
run_and_stop='
    export QT_QPA_PLATFORM=offscreen
    scripts/run.sh &
    pid=$!
    while kill -0 "$pid" 2>/dev/null; do
        if [ "$(readlink "/proc/$pid/exe" || true)" = "$PWD/build/run/app/dpartition" ]; then
            sleep 5
            kill -0 "$pid" || { echo "the program ended by itself" >&2; exit 1; }
            kill "$pid"
            wait "$pid" || true
            echo "the program ran; stopped"
            exit 0
        fi
        sleep 1
    done
    wait "$pid" || echo "run.sh failed with status $?" >&2
    exit 1'

checks() { # label, root, user, home
    local label=$1 root=$2 user=$3 home=$4
    logged "$label-ci-run" "$root" "$user" \
        "cd $home && git clone --quiet /srv/dpartition.git ci && CI=true bash ci/.ci/run"
    logged "$label-run" "$root" "$user" \
        "cd $home && git clone --quiet /srv/dpartition.git clone && cd clone
        $run_and_stop"
    logged "$label-test-after-run" "$root" "$user" "cd $home/clone && scripts/test.sh"
}

phase "copying the root"
cp -a "$dir/base" "$dir/as-user"
mv "$dir/base" "$dir/as-root"

publish "$dir/as-root" root:root
checks root "$dir/as-root" root /root

# The user gets sudo as a new machine's administrator would give it.
logged user-setup "$dir/as-user" root "
    apt-get update -qq
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo >/dev/null
    useradd --create-home --shell /bin/bash tester
    echo 'tester ALL=(ALL) NOPASSWD: ALL' >/etc/sudoers.d/tester
    chmod 0440 /etc/sudoers.d/tester"
publish "$dir/as-user" "$(chroot "$dir/as-user" id -u tester):$(chroot "$dir/as-user" id -g tester)"
checks user "$dir/as-user" tester /home/tester

phase "all checks passed"

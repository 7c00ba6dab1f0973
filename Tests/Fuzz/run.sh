#!/bin/bash
# Runs the fuzz targets, each in this one process.
#
#   Tests/Fuzz/run.sh KIND [SECONDS] [LIBFUZZER OPTIONS...]   one target, ten minutes unless told
#   Tests/Fuzz/run.sh --ci [SECONDS]                          every target in turn, 10 seconds each unless told
#
# The corpus grows in build-fuzz/corpus/KIND. It starts from Tests/Fuzz/Corpus/KIND and from the files of the same kind
# that the default build packs into build/content (set CONTENT to take them from elsewhere), or from their sources in
# Content/. A fault leaves its input in build-fuzz/findings/KIND. The short mode prints one line a target and fails when
# any target found a fault or is missing; its output is kept in build-fuzz/logs/KIND.log.
set -euo pipefail
cd "$(dirname "$0")/../.."

content=${CONTENT:-build/content}

# The files that each target reads, as patterns under the content folder; those under Content/ are sources. The sample's
# Terrain.json is not among them: at 270 KB it makes every input as long, and each load six times slower. A corner of
# it in Tests/Fuzz/Corpus/Terrain holds the same kinds of tiles, cliffs, road, water and props.
declare -A seeds=(
    [DataImage]="Levels/*/data.bytes"
    [Replay]=""
    [NavigationData]="Levels/*/Pathfinding.bytes"
    [Terrain]=""
    [BakedAnimation]="Assets/BakedAssets/Models/*.bytes"
    [UiXml]="Levels/*/UI.xml"
    [MessageJson]="Content/Levels/*/Definitions/*.json"
    [TcpPackages]=""
    [Datagram]=""
    [GameServerStream]=""
    [PatchCache]=""
    [PatchReply]=""
    [Image]="Assets/Ui/Hud/Icons/*.png Levels/*/Assets/Images/*.png Levels/*/Assets/Images/*.jpg"
    [ProjectArchive]=""
    [SignInRequest]=""
    [AccountJson]=""
    [LevelJson]="Levels/*/Waypoints.json Levels/*/GameEntityList.json Levels/*/ProjectSettings.json"
)

# Options of one kind. The PNG decoder writes its warnings straight to standard error, thousands a second; with that
# closed, libFuzzer's own report and the sanitizers' still show.
declare -A options=([Image]="-close_fd_mask=2")

# Fills the corpus of one kind with its seeds.
seed_corpus() {
    local kind=$1 corpus=build-fuzz/corpus/$1 pattern file
    local -a patterns files
    mkdir -p "$corpus" "build-fuzz/findings/$kind"
    if [[ -d Tests/Fuzz/Corpus/$kind ]]; then
        cp -n Tests/Fuzz/Corpus/"$kind"/* "$corpus"/ 2>/dev/null || true
    fi
    read -ra patterns <<<"${seeds[$kind]}"
    shopt -s nullglob
    for pattern in "${patterns[@]}"; do
        [[ $pattern == Content/* ]] && files=($pattern) || files=("$content"/$pattern)
        for file in "${files[@]}"; do
            # Copies of one file are one seed.
            cp -n "$file" "$corpus/$(sha1sum <"$file" | cut -c1-16)"
        done
    done
    shopt -u nullglob

    # A replay is recorded, since none is packed: a short game of the sample that plays itself.
    if [[ $kind == Replay && -x build/bin/zevo && ! -e $corpus/SampleAutoplay.replay ]]; then
        # The game's data folder is of this one game, and goes with it.
        local data
        data=$(mktemp -d)
        build/bin/zevo --level "$content/Levels/SampleAutoplay" --headless --frames 120 \
            --record "$corpus/SampleAutoplay.replay" --data-dir "$data" >/dev/null || { rm -rf "$data"; return 1; }
        rm -rf "$data"
        # The same record bare, after the odd byte that asks the target to pack it.
        if command -v unzip >/dev/null; then
            (printf '\x01' && unzip -p "$corpus/SampleAutoplay.replay" record.bytes) >"$corpus/SampleAutoplay.record"
        fi
    fi
}

export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/Tests/Fuzz/lsan.supp}
# Names the frames of a report.
[[ -z ${ASAN_SYMBOLIZER_PATH:-} && -x /usr/bin/llvm-symbolizer ]] && export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer

# Runs one kind for a number of seconds, with further options for libFuzzer.
fuzz() {
    local kind=$1 seconds=$2
    local -a own
    shift 2
    read -ra own <<<"${options[$kind]:-}"
    build-fuzz/bin/Fuzz"$kind" "build-fuzz/corpus/$kind" -artifact_prefix="build-fuzz/findings/$kind/" \
        -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=1 "${own[@]}" "$@"
}

if [[ ${1:-} == --ci ]]; then
    seconds=${2:-10}
    failed=0
    mkdir -p build-fuzz/logs
    # A target that is built but has no seeds here would be left out without a word.
    for program in build-fuzz/bin/Fuzz*; do
        name=${program#build-fuzz/bin/Fuzz}
        [[ -v seeds[$name] ]] || { echo "$name: not in Tests/Fuzz/run.sh" >&2; failed=1; }
    done
    for kind in $(printf '%s\n' "${!seeds[@]}" | sort); do
        log=build-fuzz/logs/$kind.log
        if [[ ! -x build-fuzz/bin/Fuzz$kind ]]; then
            echo "$kind: not built" >&2
            failed=1
            continue
        fi
        seed_corpus "$kind"
        if fuzz "$kind" "$seconds" >"$log" 2>&1; then
            speed=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
            coverage=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
            echo "$kind: ok, $speed inputs a second, $coverage"
        else
            echo "$kind: FAILED, see $log and build-fuzz/findings/$kind" >&2
            failed=1
        fi
    done
    exit $failed
fi

kind=${1:?usage: Tests/Fuzz/run.sh KIND [SECONDS] [OPTIONS...] or Tests/Fuzz/run.sh --ci [SECONDS]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
if [[ ! -v seeds[$kind] ]]; then
    echo "unknown kind $kind; one of: ${!seeds[*]}" >&2
    exit 2
fi
seed_corpus "$kind"
fuzz "$kind" "$seconds" "$@"

#!/bin/bash
# Runs one fuzz target in this one process: Tests/Fuzz/run.sh KIND [SECONDS] [LIBFUZZER OPTIONS...]
#
# The corpus grows in build-fuzz/corpus/KIND. It starts from Tests/Fuzz/Corpus/KIND and from the files of the same kind
# that the default build packs into build/content (set CONTENT to take them from elsewhere), or from their sources in
# Content/. A fault leaves its input in build-fuzz/findings/KIND.
set -euo pipefail
cd "$(dirname "$0")/../.."

kind=${1:?usage: Tests/Fuzz/run.sh KIND [SECONDS] [OPTIONS...]}
seconds=${2:-600}
shift $(($# < 2 ? $# : 2))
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
if [[ ! -v seeds[$kind] ]]; then
    echo "unknown kind $kind; one of: ${!seeds[*]}" >&2
    exit 2
fi

corpus=build-fuzz/corpus/$kind
findings=build-fuzz/findings/$kind
mkdir -p "$corpus" "$findings"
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

# A replay is recorded, since none is packed: a short game of the sample that plays itself.
if [[ $kind == Replay && -x build/bin/zevo && ! -e $corpus/SampleAutoplay.replay ]]; then
    build/bin/zevo --level "$content/Levels/SampleAutoplay" --headless --frames 120 \
        --record "$corpus/SampleAutoplay.replay" --data-dir "$(mktemp -d)" >/dev/null
    # The same record bare, after the odd byte that asks the target to pack it.
    if command -v unzip >/dev/null; then
        (printf '\x01' && unzip -p "$corpus/SampleAutoplay.replay" record.bytes) >"$corpus/SampleAutoplay.record"
    fi
fi

export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/Tests/Fuzz/lsan.supp}
# Names the frames of a report.
[[ -z ${ASAN_SYMBOLIZER_PATH:-} && -x /usr/bin/llvm-symbolizer ]] && export ASAN_SYMBOLIZER_PATH=/usr/bin/llvm-symbolizer
exec build-fuzz/bin/Fuzz"$kind" "$corpus" -artifact_prefix="$findings/" -max_total_time="$seconds" \
    -rss_limit_mb=2048 -print_final_stats=1 "$@"

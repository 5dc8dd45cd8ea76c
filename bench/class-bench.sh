#!/usr/bin/env bash
# class-bench.sh [TOOL [FOLDER]]: quorvel-class on a made class of 40
# students, 6 keys each, on 4 pictures, one student's key crashing and one
# never returning, as make class runs it: on 2 cores (taskset -c 0,1,
# --jobs 2) and on all of them, each from an empty output; then again with
# nothing changed (the kept results), and the floor: the reference and one
# student alone, on one core. TOOL is build-asan/class/quorvel-class (make
# class builds it), FOLDER build/class-bench. Linux only (taskset).
set -euo pipefail
project=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$project/build-asan/class/quorvel-class}
folder=${2:-$project/build/class-bench}
fixtures=$project/tests/class/fixtures
[ -x "$tool" ] || { echo "class-bench.sh: no $tool: build it with make class, or name it" >&2; exit 2; }
command -v taskset >/dev/null || { echo "class-bench.sh: taskset (util-linux) is needed to pin the run" >&2; exit 2; }
cores=$(nproc)
[ "$cores" -ge 2 ] || { echo "class-bench.sh: this machine has one core; the bench wants two at least" >&2; exit 2; }
rm -rf "$folder"
mkdir -p "$folder/class" "$folder/one" "$folder/pictures"

# bmp FILE WIDTH HEIGHT AWK-EXPRESSION: a 24-bit BMP whose pixel (x, y)
# has red, green and blue r, g, b as the expression sets them.
bmp() {
    LC_ALL=C awk -v w="$2" -v h="$3" "
    function le(v, n,   i) { for (i = 0; i < n; ++i) { printf \"%c\", v % 256; v = int(v / 256) } }
    BEGIN {
        pad = (4 - w * 3 % 4) % 4; size = (w * 3 + pad) * h
        printf \"BM\"; le(54 + size, 4); le(0, 4); le(54, 4)
        le(40, 4); le(w, 4); le(h, 4); le(1, 2); le(24, 2); le(0, 4); le(size, 4); le(2835, 4); le(2835, 4)
        le(0, 4); le(0, 4)
        for (y = 0; y < h; ++y) {
            for (x = 0; x < w; ++x) { $4; printf \"%c%c%c\", b, g, r }
            for (i = 0; i < pad; ++i) printf \"%c\", 0
        }
    }" >"$1"
}
# The eagle; every value; a picture one pixel wide; an odd size of thin lines.
cp "$project/data/EAGLE.BMP" "$folder/pictures/1-eagle.bmp"
bmp "$folder/pictures/2-every-value.bmp" 256 256 'r = x; g = y; b = int((x + y) / 2)'
bmp "$folder/pictures/3-one-wide.bmp" 1 97 'r = g = b = y * 2'
bmp "$folder/pictures/4-odd-size.bmp" 101 67 'r = g = b = (x % 3 == 0 || y % 5 == 0) ? 255 : 30'

# Each student the fixture's right one with their own brighten and darken
# (so that each file is their own), and four more keys; student 13's
# mirror reads past its row, student 27's negative never returns.
student() {
    local number=$1 mirror='row[x]' negative='++y'
    [ "$number" -ne 13 ] || mirror='row[x + 1]'
    [ "$number" -ne 27 ] || negative=''
    sed -n '/^const OperationKey kOperationKeys/q;p' "$fixtures/right/ImageOperations.cpp" |
        sed "s/kBrighter = 100;/kBrighter = $((90 + number % 20));/"
    cat <<EOF
void Escurecer()
{
    for (int x = 0; x < Image->SizeX(); ++x) {
        for (int y = 0; y < Image->SizeY(); ++y) {
            unsigned char r, g, b;
            Image->ReadPixel(x, y, r, g, b);
            NovaImagem->DrawPixel(x, y, Clamp(r - $number), Clamp(g - $number), Clamp(b - $number));
        }
    }
}

void Cinza()
{
    for (int x = 0; x < Image->SizeX(); ++x) {
        for (int y = 0; y < Image->SizeY(); ++y) {
            const unsigned char v = Clamp(int(Image->GetPointIntensity(x, y)));
            NovaImagem->DrawPixel(x, y, v, v, v);
        }
    }
}

void Espelho()
{
    std::vector<unsigned char> row(Image->SizeX());
    for (int y = 0; y < Image->SizeY(); ++y) {
        for (int x = 0; x < Image->SizeX(); ++x)
            row[Image->SizeX() - 1 - x] = Clamp(int(Image->GetPointIntensity(x, y)));
        for (int x = 0; x < Image->SizeX(); ++x)
            NovaImagem->DrawPixel(x, y, $mirror, $mirror, $mirror);
    }
}

void Negativo()
{
    for (int x = 0; x < Image->SizeX(); ++x) {
        for (int y = 0; y < Image->SizeY(); $negative) {
            unsigned char r, g, b;
            Image->ReadPixel(x, y, r, g, b);
            NovaImagem->DrawPixel(x, y, 255 - r, 255 - g, 255 - b);
        }
    }
}

const OperationKey kOperationKeys[] = {
    {'2', ConvertBlackAndWhite, "black and white"}, {'3', Clarear, "brighter"}, {'4', Escurecer, "darker"},
    {'5', Cinza, "grey"}, {'6', Espelho, "mirrored"}, {'7', Negativo, "the negative"},
};

OperationKeyTable OperationKeys()
{
    return {std::begin(kOperationKeys), std::end(kOperationKeys)};
}
EOF
}
for number in $(seq 1 40); do
    mkdir -p "$folder/class/Student $number"
    student "$number" | sed 's/#include <iterator>/#include <iterator>\n#include <vector>/' \
        >"$folder/class/Student $number/ImageOperations.cpp"
done
mkdir -p "$folder/one/Student 1"
cp "$folder/class/Student 1/ImageOperations.cpp" "$folder/one/Student 1/"

# run NAME CPUS JOBS CLASS: the tool pinned to CPUS, from an empty output
# unless NAME is "again"; its time in seconds, its output kept.
run() {
    local out=$folder/out-$4 start
    [ "$1" = again ] || rm -rf "$out"
    start=$(date +%s.%N)
    if ! taskset -c "$2" "$tool" --class "$folder/$4" --reference "$fixtures/reference" --pictures "$folder/pictures" \
        --out "$out" --jobs "$3" >"$folder/$1.log" 2>&1; then
        tail -n 20 "$folder/$1.log" >&2
        echo "class-bench.sh: the $1 run failed (its log: $folder/$1.log)" >&2
        exit 1
    fi
    awk -v start="$start" -v end="$(date +%s.%N)" 'BEGIN { print end - start }'
}
floor=$(run floor 0 1 one)
two=$(run two-cores 0,1 2 class)
every=$(run all-cores "0-$((cores - 1))" "$cores" class)
again=$(run again "0-$((cores - 1))" "$cores" class)
rows=$(($(wc -l <"$folder/out-class/class.csv") - 1))
printf 'the class: 40 students, 6 keys, 4 pictures (%d rows of class.csv)\n' "$rows"
printf '  on 2 cores (taskset -c 0,1, --jobs 2): %6.1f s   goal at most 180 s\n' "$two"
printf '  on %2d cores (--jobs %d):              %6.1f s   goal at most 60 s\n' "$cores" "$cores" "$every"
printf '  again, nothing changed, on %2d cores:  %6.1f s\n' "$cores" "$again"
# The floor builds and runs two (the reference and a student): half of it
# is one student's, and 40 of those over 2 cores take 10 floors.
printf 'the floor: the reference and one student alone, on one core: %.1f s\n' "$floor"
printf '  40 students at half the floor each, over 2 cores: %.1f s\n' "$(awk -v f="$floor" 'BEGIN { print f * 10 }')"

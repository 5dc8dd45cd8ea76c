#!/usr/bin/env bash
# class-page-browser.sh TOOL FIXTURES FOLDER: the class page that TOOL
# (quorvel-class) makes of a small class (the fixtures' right student and one
# with markup in their name, beside the reference), opened from the disk in
# headless Chromium (Debian's package chromium) with no network and a profile
# of its own under FOLDER: every thumbnail loaded, and drawn where the page
# puts it. Skipped (77) where Chromium is not installed.
#
# Three runs of the browser, each bounded. The page's DOM cannot tell a
# broken image from a loaded one, so a copy of the page beside it, with a
# script of its own added (the page itself has none), lists each image's
# natural size (0 where it did not load) and its place on the screen; then a
# screenshot of that copy; then a page of the test's own draws the
# screenshot and each thumbnail into canvases and compares, at each image's
# place, the screenshot's pixels with the thumbnail's: a broken-image icon,
# or nothing drawn, is far from the thumbnail it stands for.
set -u
tool=${1:?usage: class-page-browser.sh TOOL FIXTURES FOLDER}
fixtures=${2:?usage: class-page-browser.sh TOOL FIXTURES FOLDER}
folder=${3:?usage: class-page-browser.sh TOOL FIXTURES FOLDER}
say=$(cd "$(dirname "$0")/../.." && pwd)/scripts/say.sh
browser=$(command -v chromium || true)
if [ -z "$browser" ]; then
    "$say" kSkipNoChromium
    echo "[  SKIPPED ]"
    exit 77
fi
rm -rf "$folder"
mkdir -p "$folder/home" "$folder/class" || exit 2
folder=$(cd "$folder" && pwd)
hostile='<b>Zé & "Ana"'
for student in "right:Ana Lima" "extra-key:$hostile"; do
    mkdir -p "$folder/class/${student#*:}"
    cp "$fixtures/${student%%:*}/ImageOperations.cpp" "$folder/class/${student#*:}/" || exit 2
done
out=$folder/out
if ! timeout 300 "$tool" --class "$folder/class" --reference "$fixtures/reference" --out "$out" --jobs 2 \
    --seconds 10 >"$folder/tool.log" 2>&1; then
    cat "$folder/tool.log"
    echo "FAILED: quorvel-class did not make the class page"
    exit 1
fi

width=1600 height=3000
# Chromium's temporary files hold its socket, whose path must fit a Unix
# socket's 108 bytes: a build in a folder such as "Computação
# Gráfica/quorvel" is too deep for it, so they go in a short folder of their
# own, removed at the end.
sockets=$(mktemp -d /tmp/quorvel-chromium.XXXXXX) || exit 2
trap 'rm -rf "$sockets"' EXIT
# browse ARGUMENT...: Chromium on a file of the disk, its home, profile and
# temporary files the test's, every host name unresolvable, its page's own
# time run out; timeout stops its whole process group.
browse() {
    HOME=$folder/home XDG_CONFIG_HOME=$folder/home XDG_CACHE_HOME=$folder/home TMPDIR=$sockets \
        timeout 120 "$browser" --headless --disable-gpu --no-sandbox --disable-dev-shm-usage --no-first-run \
        --user-data-dir="$folder/profile" --host-resolver-rules='MAP * ~NOTFOUND' --allow-file-access-from-files \
        --force-device-scale-factor=1 --hide-scrollbars --window-size=$width,$height \
        --run-all-compositor-stages-before-draw --virtual-time-budget=15000 "$@" 2>>"$folder/chromium.log"
}
# The <pre> a page of the test's fills in, its lines.
listed() {
    sed -n "/<pre id=\"$1\">/,/<\/pre>/p" | sed -e "s/^.*<pre id=\"$1\">//" -e 's/<\/pre>.*$//' -e '/^$/d' \
        -e 's/&lt;/</g' -e 's/&gt;/>/g' -e 's/&quot;/"/g' -e 's/&amp;/\&/g'
}

check=$out/browser-check.html
{
    cat "$out/index.html"
    cat <<'SCRIPT'
<script>
addEventListener('load', function () {
    var lines = [];
    for (var i = 0; i < document.images.length; ++i) {
        var image = document.images[i], place = image.getBoundingClientRect();
        lines.push([image.complete && image.naturalWidth > 0 ? 'loaded' : 'broken', image.naturalWidth,
            image.naturalHeight, Math.round(place.left), Math.round(place.top), Math.round(place.width),
            Math.round(place.height), encodeURI(image.getAttribute('src'))].join(' '));
    }
    var list = document.createElement('pre');
    list.id = 'quorvel-images';
    list.textContent = lines.join('\n');
    document.body.appendChild(list);
    var text = document.createElement('pre');
    text.id = 'quorvel-text';
    text.textContent = document.body.innerText.indexOf('<b>Zé & "Ana"') >= 0 ? 'name shown as text' : 'name lost';
    document.body.appendChild(text);
});
</script>
SCRIPT
} >"$check"
browse --dump-dom "file://$check" >"$folder/check.dom"
images=$(listed quorvel-images <"$folder/check.dom")
failed=0
count=$(printf '%s\n' "$images" | grep -c '^loaded ' || true)
tags=$(grep -o '<img[ >]' "$out/index.html" | wc -l | tr -d ' ')
if [ "$count" -ge 3 ] && [ "$count" -eq "$tags" ]; then
    echo "all $count images of the class page loaded in Chromium"
else
    tail -n 20 "$folder/chromium.log"
    printf '%s\n' "$images"
    echo "FAILED: $count of the page's $tags images loaded (want all, at least 3)"
    failed=1
fi
if [ "$(listed quorvel-text <"$folder/check.dom")" = "name shown as text" ]; then
    echo "the name $hostile is shown as text"
else
    echo "FAILED: the name $hostile is not in the page's text as it was given"
    failed=1
fi

# Where each image is on the screen, the screenshot's pixels are its.
browse --screenshot="$folder/screenshot.png" "file://$check" >/dev/null
cells=$(printf '%s\n' "$images" | awk -v height=$height '$1 == "loaded" && $6 > 0 && $7 > 0 && $5 >= 0 &&
    $5 + $7 <= height { printf "[\"%s\",%d,%d,%d,%d],", $8, $4, $5, $6, $7 }')
cat >"$out/browser-pixels.html" <<PAGE
<!DOCTYPE html><meta charset="utf-8"><body><pre id="quorvel-pixels"></pre><script>
var cells = [${cells%,}];
function load(src) {
    return new Promise(function (done, fail) {
        var image = new Image();
        image.onload = function () { done(image); };
        image.onerror = function () { fail(new Error('cannot load ' + src)); };
        image.src = src;
    });
}
function pixels(image, x, y, w, h, sx, sy, sw, sh) {
    var canvas = document.createElement('canvas');
    canvas.width = w;
    canvas.height = h;
    var context = canvas.getContext('2d');
    context.drawImage(image, sx, sy, sw, sh, 0, 0, w, h);
    return context.getImageData(0, 0, w, h).data;
}
Promise.all([load('../screenshot.png')].concat(cells.map(function (c) { return load(c[0]); }))).then(function (all) {
    var shot = all[0], lines = [];
    cells.forEach(function (c, i) {
        var thumbnail = all[i + 1], w = c[3], h = c[4];
        var drawn = pixels(shot, 0, 0, w, h, c[1], c[2], w, h);
        var own = pixels(thumbnail, 0, 0, w, h, 0, 0, thumbnail.naturalWidth, thumbnail.naturalHeight);
        var sum = 0;
        for (var p = 0; p < drawn.length; p += 4)
            sum += Math.abs(drawn[p] - own[p]) + Math.abs(drawn[p + 1] - own[p + 1]) + Math.abs(drawn[p + 2] - own[p + 2]);
        lines.push((sum / (w * h * 3)).toFixed(1) + ' ' + c[0]);
    });
    document.getElementById('quorvel-pixels').textContent = lines.join('\n');
}).catch(function (error) { document.getElementById('quorvel-pixels').textContent = 'error ' + error; });
</script>
PAGE
compared=$(browse --dump-dom "file://$out/browser-pixels.html" | listed quorvel-pixels)
# Mean difference per component, 0 to 255: the same pixels scaled alike
# come within a few; an icon or the page's background in a thumbnail's
# place is tens away.
far=$(printf '%s\n' "$compared" | awk '$1 !~ /^[0-9.]+$/ || $1 > 8' || true)
near=$(printf '%s\n' "$compared" | awk '$1 ~ /^[0-9.]+$/ && $1 <= 8' | wc -l | tr -d ' ')
if [ -z "$far" ] && [ "$near" -ge 3 ]; then
    echo "the screenshot shows each of the $near thumbnails at its place on the page"
else
    tail -n 20 "$folder/chromium.log"
    printf '%s\n' "$compared"
    echo "FAILED: the screenshot does not show the thumbnails where the page puts them (mean differences above)"
    failed=1
fi
[ $failed -eq 0 ] && rm -rf "$folder"
exit $failed

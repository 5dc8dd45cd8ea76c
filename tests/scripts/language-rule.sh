#!/bin/sh
# language-rule.sh PROJECT VIEWER FOLDER: the viewer (its --help), the
# configure's rule (cmake -P cmake/Sentences.cmake) and say.sh's own reading
# where there is no CMake choose the same language over the same locales,
# malformed names included. None of these locales is installed here but
# C.UTF-8, so that a name's codeset decides.
project=${1:?usage: language-rule.sh PROJECT VIEWER FOLDER} program=${2:?} folder=${3:?}
rm -rf "$folder" && mkdir -p "$folder" || exit 1
printf '#!/bin/sh\nexit 1\n' >"$folder/cmake" && chmod +x "$folder/cmake"
failed=0
# case WANT LC_ALL LC_MESSAGES LANG: WANT en or pt; an empty one is unset.
case_() {
    want=$1 all=$2 messages=$3 lang=$4
    shown=$(printf '%s|%s|%s' "$2" "$3" "$4" | od -An -c | tr -d '\n' | tr -s ' ')
    # under CMD...: CMD in nothing but the case's locale.
    under() { env -i PATH="$PATH" ${all:+"LC_ALL=$all"} ${messages:+"LC_MESSAGES=$messages"} ${lang:+"LANG=$lang"} "$@"; }
    viewer=$(under "$program" --help 2>&1 | head -n 1)
    case $viewer in usage:*) viewer=en ;; uso:*) viewer=pt ;; *) viewer="?$viewer" ;; esac
    configure=$(under cmake -P "$project/cmake/Sentences.cmake")
    case $configure in 0*) configure=en ;; 1*) configure=pt ;; esac
    script=$(PATH="$folder:$PATH" under sh "$project/scripts/say.sh" kUsage)
    case $script in usage:*) script=en ;; uso:*) script=pt ;; esac
    if [ "$viewer $configure $script" = "$want $want $want" ]; then
        printf "%s:%s\n" "$want" "$shown"
    else
        printf "FAILED:%s: the viewer %s, the configure %s, say.sh %s; not %s\n" "$shown" "$viewer" "$configure" "$script" "$want"
        failed=1
    fi
}
newline='pt_BR.UTF-8
x'
case_ pt '' '' pt_BR.UTF-8
case_ pt '' '' pt_PT.utf8@euro
case_ pt pt_BR.UTF-8 '' C                  # LC_ALL first
case_ en C '' pt_BR.UTF-8
case_ pt '' pt_BR.UTF-8 C.UTF-8            # LC_MESSAGES before LANG, C.UTF-8's letters
case_ en '' en_US.UTF-8 pt_BR.UTF-8
case_ en '' '' pt_BR                       # no codeset: no letters known
case_ en '' '' 'pt_BR.UTF-8;x'
case_ en '' '' pt_BR.UTF-80
case_ en '' '' pt_BR.x.UTF-8
case_ en '' '' "$newline"
case_ en '' '' ptx_XX.UTF-8
case_ en '' '' es_AR.UTF-8
rm -rf "$folder"
exit $failed

# Sourced by the scripts that fetch Debian packages for another system or
# processor than this machine's. private_apt FOLDER TYPE [ARCHITECTURE]
# gives apt a configuration of its own under FOLDER, made from the machine's
# package sources (TYPE deb or deb-src; one-line lists and deb822 files
# alike), and sets the array apt to the apt-get that uses it: the machine's
# apt configuration and its list of installed packages stay as they are.
private_apt() {
    local work=$1 type=$2 architecture=${3:-}
    mkdir -p "$work/sources.list.d" "$work/lists/partial" "$work/cache/archives/partial"
    for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
        [ -f "$list" ] || continue
        sed -n "s/^[[:space:]]*deb[[:space:]]/$type /p" "$list"
    done >"$work/sources.list.d/machine.list"
    for sources in /etc/apt/sources.list.d/*.sources; do
        [ -f "$sources" ] || continue
        sed "s/^Types:.*/Types: $type/" "$sources" >"$work/sources.list.d/$(basename "$sources")"
    done
    apt=(apt-get -q
         -o Dir::Etc::SourceList=/dev/null
         -o Dir::Etc::SourceParts="$work/sources.list.d"
         -o Dir::State::Lists="$work/lists"
         -o Dir::Cache="$work/cache"
         -o Debug::NoLocking=1
         -o APT::Sandbox::User=root)
    if [ -n "$architecture" ]; then
        # Packages of that processor alone, resolved as on a machine that has
        # none installed yet.
        : >"$work/status"
        apt+=(-o APT::Architecture="$architecture" -o APT::Architectures::="$architecture"
              -o Dir::State::status="$work/status")
    fi
}

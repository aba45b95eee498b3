#!/usr/bin/env bash
# Installs the Debian packages that a task needs, only those that are
# missing, so a second run costs a second. apt needs root: as another user
# it goes through sudo.
#   scripts/setup.sh programs   building deadlock and deadlock-cli (./run.sh)
#   scripts/setup.sh package    that, and making the Debian package (./package.sh)
#   scripts/setup.sh test       that, and every test and check (./test.sh)
set -euo pipefail

programas=(
    g++                  # the compiler
    cmake                # the build and its presets
    ninja-build          # the presets' generator
    qt6-base-dev         # the window: Qt 6 Widgets, and Print Support for its report
    fonts-liberation2    # the window's face, Liberation Sans
    fonts-dejavu-core    # the graph's face, and sans-serif for the message boxes (Liberation alone gives Mono)
    qt6-translations-l10n  # Qt's own texts in the window (file dialogs, menus) in Portuguese
    nlohmann-json3-dev   # the scenario files are JSON
    qt6-svg-dev          # the graph window and the report draw the graph's SVG
    libgraphviz-dev      # the graph's layout and drawing: Graphviz's headers, and libgvc6 with its plugins
)
pacote=(
    dpkg-dev             # dpkg-shlibdeps finds the package's library dependencies
    file                 # CPack tells the programs from the data files with it
)
testes=(
    clang-14             # the second compiler, the sanitizers and the fuzzers
    libclang-rt-14-dev   # the sanitizer and libFuzzer runtimes
    llvm-14              # the sanitizers' symbolizer: it names the frames that the leak suppressions match
    libgtest-dev         # the core's and deadlock-cli's tests
    libgmock-dev         # the matchers of the graph library's tests
    libbenchmark-dev     # the benchmarks
    xvfb                 # a real X server for the window's start-up benchmark and its late window manager test
    openbox              # a window manager on it
    dbus-daemon          # dbus-run-session: the session bus a desktop has, for the same benchmark and test
    xdotool              # waits for the windows from outside the program
    desktop-file-utils   # desktop-file-validate checks the desktop entry
    appstream            # appstreamcli checks the AppStream metadata
    man-db               # man --warnings renders the manual pages
    lintian              # checks the Debian package
    librsvg2-bin         # renders the icon to compare with its committed PNGs
    graphviz             # dot reads back deadlock-cli's --dot graphs
    jq                   # the README's teacher recipe, whose examples are run as tests
    libxml2-utils        # xmllint reads back the Moodle quizzes of --moodle
    texlive-latex-base   # pdflatex compiles the sheets of --latex
    texlive-lang-portuguese  # their babel in Portuguese
    lmodern              # their face, fonts whose text pdftotext reads back
    poppler-utils        # pdftotext, pdfinfo, pdfimages and pdftoppm read back the sheets and reports
)

case ${1:-} in
    programs) pacotes=("${programas[@]}") ;;
    package) pacotes=("${programas[@]}" "${pacote[@]}") ;;
    test) pacotes=("${programas[@]}" "${pacote[@]}" "${testes[@]}") ;;
    *) echo "Usage: scripts/setup.sh programs|package|test" >&2; exit 2 ;;
esac

faltam=()
for p in "${pacotes[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || faltam+=("$p")
done
[ ${#faltam[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "setup: these Debian packages are missing: ${faltam[*]}" >&2
    echo "setup: run as root or install sudo (apt-get needs root to install them)" >&2
    exit 1
fi
# apt's own lines show the progress: each list read, each package fetched,
# unpacked and set up.
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -q -o Dpkg::Use-Pty=0)
echo "setup: reading the package lists (apt-get update)"
"${apt[@]}" update
echo "setup: installing ${#faltam[@]} packages and what they need: ${faltam[*]}"
"${apt[@]}" install -y --no-install-recommends "${faltam[@]}"
echo "setup: the packages are installed"

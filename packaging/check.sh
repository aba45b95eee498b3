#!/usr/bin/env bash
# Makes the Debian package and checks what it ships, on the files as the
# package holds them: its contents against the install set, the desktop entry
# and the AppStream metadata, the manual pages, the icon's PNGs against the
# SVG, the programs' versions without a display, and lintian.
# It needs the test packages: ./test.sh installs them first, or
# scripts/setup.sh test.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "check: making the Debian package (cmake --workflow --preset package)"
cmake --workflow --preset package
build=build/package
versao=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
deb=$build/deadlock_${versao}_amd64.deb
trabalho=$build/check
rm -rf "$trabalho"
mkdir -p "$trabalho"/{conteudo,instalado,icones}
conteudo=$trabalho/conteudo

falha() {
    echo "check: FAILED: $*" >&2
    exit 1
}

# The package holds what the install rules install, and that is the whole
# set: both programs, the desktop entry, its icon in three sizes, the
# metadata, the manual pages, the copyright and changelog, the sample
# scenarios.
esperado=(
    ./usr/bin/deadlock
    ./usr/bin/deadlock-cli
    ./usr/share/applications/deadlock.desktop
    ./usr/share/icons/hicolor/scalable/apps/deadlock.svg
    ./usr/share/icons/hicolor/48x48/apps/deadlock.png
    ./usr/share/icons/hicolor/128x128/apps/deadlock.png
    ./usr/share/metainfo/org.example.deadlock.metainfo.xml
    ./usr/share/man/man1/deadlock.1.gz
    ./usr/share/man/man1/deadlock-cli.1.gz
    ./usr/share/doc/deadlock/copyright
    ./usr/share/doc/deadlock/changelog.gz
)
for exemplo in exemplos/*.json; do
    if [ -e "$exemplo" ]; then esperado+=("./usr/share/deadlock/$exemplo"); fi
done
dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ {print $6}' | sort >"$trabalho/empacotado.txt"
DESTDIR=$PWD/$trabalho/instalado cmake --install "$build" >/dev/null
(cd "$trabalho/instalado" && find . ! -type d | sort) >"$trabalho/instalado.txt"
printf '%s\n' "${esperado[@]}" | sort >"$trabalho/esperado.txt"
diff -u "$trabalho/instalado.txt" "$trabalho/empacotado.txt" ||
    falha "the package's contents (+) differ from the install set (-)"
diff -u "$trabalho/esperado.txt" "$trabalho/empacotado.txt" ||
    falha "the package's contents (+) differ from what it must ship (-)"
echo "check: the package holds the $(wc -l <"$trabalho/empacotado.txt") installed files"

dpkg-deb --extract "$deb" "$conteudo"
desktop-file-validate "$conteudo/usr/share/applications/deadlock.desktop" ||
    falha "desktop-file-validate refuses the desktop entry"
# validate-tree checks the metadata and that its launchable is there.
appstreamcli validate-tree --no-net "$conteudo" || falha "appstreamcli refuses the AppStream metadata"

for pagina in "$conteudo"/usr/share/man/man1/*.1.gz; do
    avisos=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$pagina" 2>&1 >/dev/null)
    [ -z "$avisos" ] || falha "$(basename "$pagina") renders with warnings: $avisos"
done
echo "check: the manual pages render without warnings"

packaging/icons.sh "$trabalho/icones"
for png in "$trabalho"/icones/*.png; do
    cmp -s "$png" "packaging/$(basename "$png")" ||
        falha "packaging/$(basename "$png") is not the rendering of packaging/deadlock.svg: run packaging/icons.sh"
done
echo "check: the icon's PNGs are renderings of its SVG"

for programa in deadlock deadlock-cli; do
    dita=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$conteudo/usr/bin/$programa" --version)
    [ "$dita" = "$programa $versao" ] || falha "$programa --version says \"$dita\", not \"$programa $versao\""
done
[ "$(dpkg-deb --field "$deb" Version)" = "$versao" ] || falha "the package's version is not $versao"
echo "check: the package and both programs say version $versao"

# The graph is drawn by Graphviz's library, which the package depends on
# without linking it: the shipped deadlock-cli draws a step as SVG.
dpkg-deb --field "$deb" Depends | grep -qw libgvc6 || falha "the package does not depend on libgvc6"
desenho=$("$conteudo/usr/bin/deadlock-cli" --svg --passo 3 "$conteudo/usr/share/deadlock/exemplos/tres_processos.json")
grep -q '<svg' <<<"$desenho" && grep -q 'Passo 3 de 7: 2º processo em execução' <<<"$desenho" ||
    falha "the packaged deadlock-cli --svg draws no graph"
echo "check: the packaged deadlock-cli draws the graph through libgvc6"

# lintian leaves scratch files in TMPDIR: keep them in the build.
TMPDIR=$PWD/$trabalho lintian --fail-on error,warning "$deb" || falha "lintian finds errors or warnings in $deb"
echo "check: lintian accepts $deb"

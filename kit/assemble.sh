#!/usr/bin/env bash
# Builds the installation folder of the site kit at DEST: the kit's own site
# files (support pages, lib/, css/, javascript/, imagens/, assets/) and the web
# asset folders taken from the npm packages pinned in package-lock.json.
#
#   kit/assemble.sh DEST            everything (needs kit/node_modules: scripts/setup)
#   kit/assemble.sh --sem-pacotes DEST   only the kit's own files (tests)
#
# Existing files in DEST are overwritten; nothing else in DEST is touched.
set -euo pipefail
KIT="$(cd "$(dirname "$0")" && pwd)"
pacotes=1
if [ "${1:-}" = "--sem-pacotes" ]; then
  pacotes=0
  shift
fi
if [ $# -ne 1 ]; then
  echo "uso: $0 [--sem-pacotes] DESTINO" >&2
  exit 2
fi
DEST="$1"
mkdir -p "$DEST"

# The kit's own files; the ASP twins of the support pages sit beside the PHP ones.
cp "$KIT"/*.php "$KIT"/*.css "$KIT"/*.js "$DEST"/
cp "$KIT"/asp/*.asp "$DEST"/
for pasta in lib css javascript imagens assets bootstrap-5.1.3-dist tinymce; do
  mkdir -p "$DEST/$pasta"
  cp -R "$KIT/$pasta/." "$DEST/$pasta/"
done
# Raster pictures are drawn by a script rather than kept as binaries.
php "$KIT/tools/imagens.php" "$DEST/imagens"
# The labels print the site's logo from /LOGO.jpg.
php -r '$p = imagecreatefrompng($argv[1]); $j = imagecreatetruecolor(imagesx($p), imagesy($p));
  imagefill($j, 0, 0, imagecolorallocate($j, 255, 255, 255)); imagecopy($j, $p, 0, 0, 0, 0, imagesx($p), imagesy($p));
  imagejpeg($j, $argv[2], 90);' "$DEST/imagens/logo.png" "$DEST/LOGO.jpg"
# The bar picture of the classic chart pages, copied into a site's figuras/.
php "$KIT/tools/grafico_jpg.php" "$DEST/figuras"

[ "$pacotes" -eq 1 ] || exit 0
NM="$KIT/node_modules"
if [ ! -d "$NM/bootstrap" ]; then
  echo "assemble.sh: $NM não existe; rode scripts/setup (npm ci em kit/)" >&2
  exit 1
fi
copia() { mkdir -p "$(dirname "$2")"; cp -R "$1" "$2"; }

B="$DEST/bootstrap-5.1.3-dist"
mkdir -p "$B/css" "$B/js" "$B/bootstrapselect"
cp "$NM"/bootstrap/dist/css/* "$B/css/"
cp "$NM"/bootstrap/dist/js/* "$B/js/"
# Listing and report pages load only bootstrap.min.js; the bundle (with Popper)
# takes its place so that the menus' dropdowns open there too.
cp "$NM/bootstrap/dist/js/bootstrap.bundle.min.js" "$B/js/bootstrap.min.js"
cp "$NM/jquery/dist/jquery.min.js" "$B/js/jquery.min.js"
cp "$NM/bootstrap-select/dist/css/bootstrap-select.min.css" "$B/css/bootstrap-select.css"
cp "$NM/bootstrap-select/dist/css/bootstrap-select.min.css" "$B/bootstrapselect/boostart-select.css"
cp "$NM/bootstrap-select/dist/js/bootstrap-select.min.js" "$B/bootstrapselect/bootstrap-select.min.js"
cp "$NM/bootstrap-select/dist/js/i18n/defaults-pt_BR.min.js" "$B/bootstrapselect/defaults-pt_BR.min.js"

D="$DEST/datatables"
mkdir -p "$D/js" "$D/css" "$D/plug-ins/2.13.1/i18n"
cp "$NM/datatables.net/js/dataTables.min.js" "$D/js/"
cp "$NM/datatables.net-bs5/js/dataTables.bootstrap5.min.js" "$D/js/"
cp "$NM/datatables.net-bs5/css/dataTables.bootstrap5.min.css" "$D/css/"
cp "$NM/datatables.net-plugins/i18n/pt-BR.json" "$D/plug-ins/2.13.1/i18n/pt-BR.json"
cp "$NM/datatables.net-dt/css/dataTables.dataTables.min.css" "$D/css/"
# The editable detail lists of record forms keep DataTables 1.13.
mkdir -p "$D/1.13.4/js"
cp "$NM/datatables.net-1.13/js/jquery.dataTables.min.js" "$NM/datatables.net-bs5-1.13/js/dataTables.bootstrap5.min.js" "$D/1.13.4/js/"
mkdir -p "$D/responsive/js" "$D/responsive/css" "$D/buttons/js" "$D/buttons/css"
cp "$NM/datatables.net-responsive/js/dataTables.responsive.min.js" "$NM/datatables.net-responsive-bs5/js/responsive.bootstrap5.min.js" "$D/responsive/js/"
cp "$NM/datatables.net-responsive-bs5/css/responsive.bootstrap5.min.css" "$D/responsive/css/"
cp "$NM"/datatables.net-buttons/js/{dataTables.buttons,buttons.html5,buttons.print,buttons.colVis}.min.js "$NM/datatables.net-buttons-bs5/js/buttons.bootstrap5.min.js" "$D/buttons/js/"
cp "$NM/datatables.net-buttons-bs5/css/buttons.bootstrap5.min.css" "$D/buttons/css/"

A="$DEST/assets"
copia "$NM/jquery/dist/jquery.min.js" "$A/jquery/jquery.min.js"
mkdir -p "$A/bootstrap-icons"
cp -R "$NM/bootstrap-icons/font/." "$A/bootstrap-icons/"
mkdir -p "$A/flatpickr/l10n"
cp "$NM/flatpickr/dist/flatpickr.min.js" "$NM/flatpickr/dist/flatpickr.min.css" "$A/flatpickr/"
cp "$NM/flatpickr/dist/l10n/pt.js" "$A/flatpickr/l10n/"
mkdir -p "$A/chartjs"
cp "$NM/chart.js/dist/chart.min.js" "$NM/chartjs-plugin-datalabels/dist/chartjs-plugin-datalabels.min.js" "$A/chartjs/"
mkdir -p "$A/fontawesome"
cp -R "$NM/@fortawesome/fontawesome-free/css" "$NM/@fortawesome/fontawesome-free/webfonts" "$A/fontawesome/"
# Export of listings: Excel needs JSZip, PDF needs pdfmake and its fonts.
copia "$NM/jszip/dist/jszip.min.js" "$A/jszip/jszip.min.js"
mkdir -p "$A/pdfmake"
cp "$NM/pdfmake/build/pdfmake.min.js" "$NM/pdfmake/build/vfs_fonts.js" "$A/pdfmake/"
# The rich-text editor's content font, Lato 300/400 (upright and italic), in one sheet.
mkdir -p "$A/lato/files"
cat "$NM"/@fontsource/lato/latin-{300,300-italic,400,400-italic}.css > "$A/lato/lato.css"
cp "$NM"/@fontsource/lato/files/lato-latin-{300,400}-{normal,italic}.woff* "$A/lato/files/"

T="$DEST/tinymce/js/tinymce"
mkdir -p "$T/langs"
cp -R "$NM/tinymce/." "$T/"
rm -f "$T/package.json" "$T/composer.json" "$T/bower.json"
cp "$NM/tinymce-i18n/langs/pt_BR.js" "$T/langs/pt_BR.js"

/*
 * Builds the head section of a PHP record form page. FormHead::lines starts with fixed meta tags,
 * icon, style sheets, Bootstrap and formulario.js. It then adds assets chosen by what FormScan
 * found (select styling, tabs, calendar) and by the page and project (timeline style, the
 * project's start script). A final pass over the active blocks adds the detail dialog script of
 * the first editable detail block, and the rich-text editor at most once. selectPickerScript
 * returns the Bootstrap Select script on its own and is not part of lines.
 */
#include "generation/FormHead.h"

#include "generation/CodeText.h"
#include "generation/DetailDialogPHP.h"
#include "generation/FormFields.h"
#include "generation/FormScan.h"
#include "generation/PageSnapshot.h"
#include "generation/PhpPageText.h"

using namespace FormFields;

namespace {

// TinyMCE is set up for every textarea on the page, in Brazilian Portuguese, with two sample
// templates and the Lato content style.
QStringList tinymce()
{
    return {
        QStringLiteral("<script src=\"/tinymce/js/tinymce/tinymce.min.js\"></script>"),
        QStringLiteral("<script>"),
        QStringLiteral("tinymce.init({"),
        QStringLiteral("    selector: 'textarea',"),
        QStringLiteral("    language: 'pt_BR',"),
        QStringLiteral("    height: 260,"),
        QStringLiteral("    width: \"99%\","),
        QStringLiteral("    theme: 'modern',"),
        QStringLiteral("    plugins: ["),
        QStringLiteral(
            "        'advlist autolink lists link image charmap print preview hr anchor pagebreak',"),
        QStringLiteral("        'searchreplace wordcount visualblocks visualchars code fullscreen',"),
        QStringLiteral("        'insertdatetime media nonbreaking save table contextmenu directionality',"),
        QStringLiteral("        'emoticons template paste textcolor colorpicker textpattern imagetools'"),
        QStringLiteral("    ],"),
        QStringLiteral(
            "    toolbar1: 'undo redo | styleselect | bold italic | alignleft aligncenter alignright "
            "alignjustify | bullist numlist outdent indent | link image | print preview media | "
            "forecolor backcolor emoticons',"),
        QStringLiteral("    image_advtab: true,"),
        QStringLiteral("    templates: ["),
        QStringLiteral("        { title: 'Modelo 1', content: '<p>Modelo 1</p>' },"),
        QStringLiteral("        { title: 'Modelo 2', content: '<p>Modelo 2</p>' }"),
        QStringLiteral("    ],"),
        QStringLiteral("    content_css: ["),
        QStringLiteral("        '/assets/lato/lato.css',"),
        QStringLiteral("        '/tinymce/codepen.min.css'"),
        QStringLiteral("    ]"),
        QStringLiteral("});"),
        QStringLiteral("</script>")};
}

} // namespace

QStringList FormHead::selectPickerScript()
{
    return {QStringLiteral("<!-- Bootstrap Select JS -->"),
            QStringLiteral("<script src=\"/bootstrap-5.1.3-dist/bootstrapselect/bootstrap-select.min.js\"></script>")};
}

QStringList FormHead::lines(const PageSnapshot &page, const FormScan &scan, const QString &extension)
{
    // The page charset is mapped to its PHP form before it is escaped into the meta tag.
    const QString charset = PhpPageText::phpCharset(page.charset());
    // The title is HTML-escaped once and used for both the title tag and the description.
    const QString title = CodeText::html(page.page.text(QStringLiteral("TITULO")));
    QStringList lines{
        QStringLiteral("<!DOCTYPE html>"),
        QStringLiteral("<html lang=\"pt-BR\">"),
        QStringLiteral("<head>"),
        QStringLiteral("<meta charset=\"%1\">").arg(CodeText::html(charset)),
        QStringLiteral("<title>%1</title>").arg(title),
        QStringLiteral(
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, shrink-to-fit=no\">"),
        QStringLiteral("<meta name=\"description\" content=\"%1\">").arg(title),
        QStringLiteral("<meta name=\"author\" content=\"%1\">")
            .arg(CodeText::html(PhpPageText::authorCredit())),
        QStringLiteral("<link rel=\"icon\" href=\"/imagens/icone.png\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/main.css\">"),
        QStringLiteral("<link rel=\"stylesheet\" href=\"/css/telaedicao.css\">"),
    };
    if (isTimeline(page))
        lines << QStringLiteral("<link rel=\"stylesheet\" href=\"/css/linhatempo.css\">");
    lines << QStringLiteral("<link rel=\"stylesheet\" "
                            "href=\"/datatables/css/dataTables.dataTables.min.css\">")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"/css/onoff.css\">")
          << QStringLiteral(
                 "<link rel=\"stylesheet\" href=\"/assets/bootstrap-icons/bootstrap-icons.min.css\">")
          << QStringLiteral("<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap.css\">")
          << QStringLiteral("<script src=\"/bootstrap-5.1.3-dist/js/bootstrap.bundle.min.js\"></script>");
    // The save endpoints' refusals shown under their fields, Brazilian
    // formats typed, detail rows deleted after one confirmation.
    lines << QStringLiteral("<script src=\"/javascript/formulario.js\"></script>");
    if (scan.selectStyling)
        lines << QStringLiteral("<!-- Bootstrap Select CSS -->")
              << QStringLiteral(
                     "<link rel=\"stylesheet\" href=\"/bootstrap-5.1.3-dist/css/bootstrap-select.css\">");
    const QString jquery =
        QStringLiteral("<script src=\"/assets/jquery/jquery.min.js\"></script>");
    // With tabs, the tab style sheet comes before jQuery. Without tabs, colapsar.js is loaded
    // after jQuery. Either way jQuery is included exactly once.
    if (scan.tabs)
        lines << QStringLiteral("<link rel=\"stylesheet\" href=\"/css/tabcontrols.css\">") << jquery;
    else
        lines << jquery << QStringLiteral("<script src=\"/javascript/colapsar.js\"></script>");
    // The flatpickr style, script and Portuguese locale are loaded only when the scan found a
    // calendar field.
    if (scan.calendar)
        lines << QStringLiteral("<link rel=\"stylesheet\" "
                                "href=\"/assets/flatpickr/flatpickr.min.css\">")
              << QStringLiteral("<script src=\"/assets/flatpickr/flatpickr.min.js\"></script>")
              << QStringLiteral("<!-- Opcional: Português -->")
              << QStringLiteral(
                     "<script src=\"/assets/flatpickr/l10n/pt.js\"></script>");
    // SCRIPTINICIAL is pasted in line by line, with its line endings normalised and trailing blank
    // lines removed.
    if (!blank(page.project, "SCRIPTINICIAL"))
        lines << codeLines(text(page.project, "SCRIPTINICIAL"));

    // The rich-text editor once, for the first block that has such a field,
    // and the detail lists' script for the first editable detail block.
    bool editor = false;
    // The pass stops at the first active, editable detail block, so blocks after it are not looked
    // at. That block itself is not checked for a rich-text field.
    for (const PageBlock &block : page.blocks) {
        if (!block.isActive())
            continue;
        if (!block.isMaster() && isEditable(block)) {
            lines << DetailDialogPHP::headScript(page, block, extension);
            break;
        }
        // Passing false makes hasKind look at every field of the block, including those not on the
        // form.
        if (!editor && hasKind(block, "MEMOFORMATADO", false)) {
            lines << tinymce();
            editor = true;
        }
    }
    // Every optional entry is added before the head is closed.
    lines << QStringLiteral("</head>");
    return lines;
}

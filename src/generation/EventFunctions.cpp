/*
 * Turns the events of form fields into standard JavaScript functions stored in the project
 * database's FUNCOESPADROES table. The constructor walks the active blocks once and keeps each
 * distinct event text with the field that first carries it. scriptTags and writeFiles each look
 * every event up again through find, one query per event. scriptTags always asks for an exact
 * CHAMADA and lists each lower-cased file once. writeFiles matches ONFOCUS by prefix, writes the
 * function text and any complement into the output tree, warns about events without a function and
 * reports failed writes.
 */
#include "generation/EventFunctions.h"

#include "generation/CodeText.h"
#include "generation/FormFields.h"
#include "generation/JavaScriptLibraryFiles.h"
#include "generation/OutputTree.h"
#include "generation/PageSnapshot.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <QSet>

using namespace FormFields;

namespace {

// The constructor uses the index into this array to give each text of a combination back its
// column name, so order matters.
const char *const kEventColumns[] = {"ONFOCUS", "ONBLUR", "ONCHANGE", "ONINPUT", "ONCLICK"};

// CHAMADA holds at most 200 characters; a longer event calls no function.
constexpr int kCallWidth = 200;

// A path below the site root whose every piece is a plain file name.
bool isSafePath(const QString &path)
{
    // Backslashes become slashes and empty pieces are dropped, so "js\lib//a.js" gives "js",
    // "lib", "a.js". A path that is empty or only slashes has no pieces and is refused.
    const QStringList pieces = QString(path).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return false;
    for (const QString &piece : pieces) {
        // Every piece goes through the same file-name test as the function files, and one failing
        // piece refuses the whole path.
        if (!JavaScriptLibraryFiles::isSafeFileName(piece))
            return false;
    }
    return true;
}

} // namespace

EventFunctions::EventFunctions(TDados &dados, const PageSnapshot &page) : m_dados(dados)
{
    // The distinct combinations of the five events over the form fields of
    // each active block, each event text once per combination.
    for (const PageBlock &block : page.blocks) {
        // Inactive blocks contribute no events.
        if (!block.isActive())
            continue;
        // The set lives per block, so the same combination in two blocks yields its events twice.
        QSet<QStringList> combinations;
        for (const RepositoryRow &campo : block.fields) {
            if (!onForm(campo))
                continue;
            // The combination keeps the raw texts in column order, so texts that differ only in
            // spaces count as different combinations.
            QStringList combination;
            bool any = false;
            for (const char *column : kEventColumns) {
                combination << text(campo, column);
                any = any || !blank(campo, column);
            }
            // A field with no events, or with the same five texts as an earlier field of the
            // block, adds nothing. For example, two fields with only ONCHANGE "calc()" give one
            // event, credited to the first field.
            if (!any || combinations.contains(combination))
                continue;
            combinations.insert(combination);
            // Only non-blank texts become events, stored trimmed.
            for (int i = 0; i < combination.size(); ++i) {
                if (!combination[i].trimmed().isEmpty())
                    m_events << Event{QString::fromLatin1(kEventColumns[i]), combination[i].trimmed(),
                                      name(campo)};
            }
        }
    }
}

std::optional<EventFunctions::Function> EventFunctions::find(const QString &text, bool prefix)
{
    if (text.size() > kCallWidth)
        return std::nullopt;
    // STARTING WITH matches any CHAMADA beginning with the text. ORDER BY INDICE means the row
    // with the lowest INDICE wins when several match.
    FirebirdStatement query(
        m_dados.TransBancoProjeto(),
        prefix ? QStringLiteral("SELECT ARQUIVO, ARQUIVOCOMPLEMENTO, FUNCAO, LIB FROM FUNCOESPADROES "
                                "WHERE CHAMADA STARTING WITH :CHAMADA ORDER BY INDICE")
               : QStringLiteral("SELECT ARQUIVO, ARQUIVOCOMPLEMENTO, FUNCAO, LIB FROM FUNCOESPADROES "
                                "WHERE CHAMADA = :CHAMADA ORDER BY INDICE"));
    query.setParameter(QStringLiteral("CHAMADA"), text);
    query.execute();
    std::optional<Function> found;
    // Only the first row is read; no row leaves nullopt.
    if (query.next())
        found = Function{query.value(QStringLiteral("ARQUIVO")).toString().trimmed(),
                         query.value(QStringLiteral("ARQUIVOCOMPLEMENTO")).toString().trimmed(),
                         query.value(QStringLiteral("FUNCAO")).toString(),
                         query.value(QStringLiteral("LIB")).toString()};
    // The cursor is closed before returning, whether or not a row was found.
    query.close();
    return found;
}

QStringList EventFunctions::scriptTags(const QString &charset)
{
    QStringList files;
    for (const Event &event : m_events) {
        const std::optional<Function> function = find(event.text, false);
        // The file is written lower-cased; the page asks for that name.
        const QString file = function ? function->arquivo.toLower() : QString();
        // Events without a function, or whose file fails the name test, add no tag. Each file
        // appears once, in the order of its first event.
        if (JavaScriptLibraryFiles::isSafeFileName(file) && !files.contains(file))
            files << file;
    }
    QStringList tags;
    for (const QString &file : files)
        tags << QStringLiteral("<script src=\"/javascript/%1\" charset=\"%2\"></script>")
                    .arg(CodeText::html(file), CodeText::html(charset));
    return tags;
}

bool EventFunctions::writeFiles(OutputTree &tree, const QString &failureMessage)
{
    bool allWritten = true;
    UserInteraction &interaction = m_dados.interaction();
    for (const Event &event : m_events) {
        // Only ONFOCUS looks up by prefix, so its text may be just the start of a longer CHAMADA;
        // scriptTags always asks for an exact match.
        const std::optional<Function> found = find(event.text, event.column == QLatin1String("ONFOCUS"));
        if (!found) {
            interaction.showMessage(QStringLiteral("Não encontrei função ") + event.text +
                                        QStringLiteral(" a ser utilizada pelo campo ") + event.campo +
                                        QStringLiteral(" favor verificar"),
                                    UserInteraction::MessageKind::Warning);
            // A missing function is only a warning and does not make the result false.
            continue;
        }
        const Function &function = *found;
        tree.ensureFolder(QStringLiteral("javascript"));
        // A file name that fails the test is not written and counts as a failure. The function
        // text goes out without a byte order mark.
        const bool fileOk =
            JavaScriptLibraryFiles::isSafeFileName(function.arquivo) &&
            tree.write(tree.bootstrapFile(OutputTree::join({QStringLiteral("javascript"), function.arquivo}),
                                          function.funcao, OutputTree::ByteOrderMark::Without),
                       QString());
        // No complement counts as success; otherwise every piece of its path must pass before LIB
        // is written there.
        const bool complementOk = function.complemento.isEmpty() ||
                                  (isSafePath(function.complemento) &&
                                   tree.write(tree.bootstrapFile(function.complemento, function.lib,
                                                                 OutputTree::ByteOrderMark::Without),
                                              QString()));
        // Each failing event shows the caller's message once and the loop goes on with the rest; a
        // single failure makes the result false.
        if (!fileOk || !complementOk) {
            interaction.showMessage(failureMessage, UserInteraction::MessageKind::Error);
            allWritten = false;
        }
    }
    return allWritten;
}

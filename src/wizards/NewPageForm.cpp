/*
 * Describes the choices and per-type rules of the new-page tab and applies them to one form. The
 * static lookups compare a page type against exact strings. leaveTipo and reset change an instance
 * while it is filled in and after a page is created. fileName checks typed text before it becomes
 * a file name.
 */
#include "wizards/NewPageForm.h"

#include "generation/Global.h"

#include <algorithm>

QStringList NewPageForm::tiposPagina()
{
    return {QStringLiteral("Banco de Dados"),
            QStringLiteral("Ficha (BD)"),
            QStringLiteral("Ficha"),
            QStringLiteral("Login"),
            QStringLiteral("Relatório"),
            QStringLiteral("Grafico"),
            QStringLiteral("Ficha (Relatório)"),
            QStringLiteral("Página Vazia"),
            QStringLiteral("Menu Vertical"),
            QStringLiteral("Etiqueta"),
            QStringLiteral("Ficha Forms"),
            QStringLiteral("Linha do Tempo"),
            QStringLiteral("DashBoard")};
}

QStringList NewPageForm::flags()
{
    return {QStringLiteral("S"), QStringLiteral("N")};
}

bool NewPageForm::usesDefaultTable(const QString &tipo)
{
    // Built once and matched exactly, case included: "Grafico" gives true, "Página Vazia" gives
    // false.
    static const QStringList withTable{
        QStringLiteral("Banco de Dados"), QStringLiteral("Ficha (Banco de Dados)"),
        QStringLiteral("Grafico"),        QStringLiteral("Relatório"),
        QStringLiteral("Login"),          QStringLiteral("DashBoard"),
        QStringLiteral("Ficha"),          QStringLiteral("Ficha Forms")};
    return withTable.contains(tipo);
}

bool NewPageForm::showsColumns(const QString &tipo)
{
    return tipo == QStringLiteral("Relatório");
}

bool NewPageForm::showsHyperlink(const QString &tipo)
{
    return tipo == QStringLiteral("Login");
}

QString NewPageForm::folderFor(const QString &tipo)
{
    // Only the exact "Relatório" goes to "relatorios"; "Ficha (Relatório)" goes to "cadastros".
    return tipo == QStringLiteral("Relatório") ? QStringLiteral("relatorios") : QStringLiteral("cadastros");
}

void NewPageForm::leaveTipo()
{
    // Only an empty hyperlink is filled, so one the user typed survives leaving the box again;
    // senha is set to "N" only in that case too.
    if (tipo == QStringLiteral("Login") && html.isEmpty()) {
        html = QStringLiteral("inicio.asp");
        senha = QStringLiteral("N");
    }
}

// Type, table, flags, hyperlink and system stay as chosen; descricao and arquivo become empty, not
// their initial texts.
void NewPageForm::reset()
{
    paginacao = QStringLiteral("20");
    descricao.clear();
    arquivo.clear();
    colunas = QStringLiteral("1");
    largura = QStringLiteral("780");
}

std::optional<QString> NewPageForm::fileName(const QString &typed)
{
    const QString name = RemoveAcentos(typed);
    const bool unsafe =
        name.trimmed() == u"." || name.trimmed() == u".." ||
        std::any_of(name.begin(), name.end(), [](QChar c) {
            // Checks the accent-free text that is returned: "sub/pagina" and " .. " are refused,
            // "pagina..1" passes, and surrounding spaces are kept in the result.
            return c == u'/' || c == u'\\' || c == u':' || c.category() == QChar::Other_Control;
        });
    return unsafe ? std::nullopt : std::optional<QString>(name);
}

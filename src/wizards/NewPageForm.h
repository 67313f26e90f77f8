#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// What the "Nova Página" tab of the new-page dialog ("Criar Nova Página")
// asks for, as typed, and the rules the tab follows while it is filled in.
struct NewPageForm
{
    QString descricao = QStringLiteral("Minha Página"); // w_Descricao -> TITULO, CONTROLEACESSO
    QString paginacao = QStringLiteral("20");           // w_Pagina -> PAGINACAO
    QString tipo = QStringLiteral("Banco de Dados");    // w_TipoPagina -> TIPO
    QString arquivo = QStringLiteral("pagina1");        // w_Arquivo -> NOMEARQUIVO, accents removed
    QString tabelaPadrao;                               // w_TabelaPadrao -> TABELAPADRAO
    QString largura = QStringLiteral("780");            // w_Largura -> LARGURATAB
    QString colunas = QStringLiteral("1");              // w_Colunas -> COLUNAS
    QString zebra = QStringLiteral("N");                // w_Zebra -> ZEBRA
    QString html;                                       // w_html -> HTML, when it is showing
    QString senha = QStringLiteral("N");                // w_Senha -> SEGURANCA
    QString linhaSuperior = QStringLiteral("N");        // w_LinhaSuperior -> LINHASUPERIOR
    QVariant sistema;                                   // the chosen SISTEMA.INDICE
    QString consultaSql;                                // "Consulta SQL": a first table block's statement

    static QStringList tiposPagina(); // the page types offered
    static QStringList flags();       // "S", "N"

    // The default table is chosen only for the types that read one table.
    static bool usesDefaultTable(const QString &tipo);
    // The columns edit is shown for reports only.
    static bool showsColumns(const QString &tipo);
    // The hyperlink edit is shown for login pages only.
    static bool showsHyperlink(const QString &tipo);
    // The folder of the generated page: "relatorios" for reports, else "cadastros".
    static QString folderFor(const QString &tipo);

    // The file name as stored: accents removed (RemoveAcentos); nothing when
    // it is not a name for a file in the page's folder (a path, "..", a
    // control character), which the generators would otherwise write
    // outside the project.
    static std::optional<QString> fileName(const QString &typed);

    // Leaving the type box with "Login" and no hyperlink: the login page's
    // usual target and no password.
    void leaveTipo();
    // After a page has been created: ready for the next one.
    void reset();
};

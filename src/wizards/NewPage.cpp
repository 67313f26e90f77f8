/*
 * Writes a new page, and possibly its first block, for the new page wizard. create calls addPage,
 * which parses the numeric fields and the file name and then appends to the opened pages row set
 * inside a programmatic write scope. The returned key is made current in Paginas and passed to
 * addBlock as the block's PAGINA. Any exception from the page step becomes the single page
 * message. Only Firebird errors from the block step are caught.
 */
#include "wizards/NewPage.h"

#include "generation/Global.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"
#include "wizards/InsertedRow.h"
#include "wizards/WizardRows.h"

#include <exception>

const QString NewPage::pageError = QStringLiteral("Erro ao Incluir nova Pagina");

namespace {

// StrToInt: the whole text must be a number.
std::optional<int> integer(const QString &text)
{
    // The text is trimmed first, so " 12 " gives 12, while "" or "12a" gives nothing.
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

std::optional<QVariant> NewPage::create(const NewPageForm &form)
{
    std::optional<QVariant> page;
    try {
        page = addPage(form);
    } catch (const std::exception &) {
        page.reset();
    }
    if (!page) {
        m_dados.interaction().showMessage(pageError, UserInteraction::MessageKind::Error);
        return std::nullopt;
    }
    WizardRows::makeCurrent(m_dados.Paginas(), *page);
    // A block left without its page would belong to whichever page was current.
    if (!form.consultaSql.trimmed().isEmpty()) {
        try {
            addBlock(*page, form);
        } catch (const FirebirdError &error) {
            m_dados.interaction().showMessage(error.message(), UserInteraction::MessageKind::Error);
        }
    }
    return page;
}

std::optional<QVariant> NewPage::addPage(const NewPageForm &form)
{
    // All four values are checked before anything is written. If any one fails, no row is written
    // and create reports pageError.
    const std::optional<int> largura = integer(form.largura);
    const std::optional<int> colunas = integer(form.colunas);
    const std::optional<int> paginacao = integer(form.paginacao);
    const std::optional<QString> arquivo = NewPageForm::fileName(form.arquivo);
    if (!largura || !colunas || !paginacao || !arquivo)
        return std::nullopt;

    // PROJETO comes from the current Projeto row. CONTROLEACESSO gets the description, the same as
    // TITULO.
    RowSetWrite::Values values{
        {QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO"))},
        {QStringLiteral("TITULO"), form.descricao},
        {QStringLiteral("CONTROLEACESSO"), form.descricao},
        {QStringLiteral("NOMEARQUIVO"), *arquivo},
        {QStringLiteral("TIPO"), form.tipo},
        {QStringLiteral("TABELAPADRAO"), form.tabelaPadrao},
        {QStringLiteral("SISTEMA"), form.sistema},
        {QStringLiteral("LARGURATAB"), *largura},
        {QStringLiteral("COLUNAS"), *colunas},
        {QStringLiteral("PAGINACAO"), *paginacao},
        {QStringLiteral("ZEBRA"), form.zebra},
        {QStringLiteral("SEGURANCA"), form.senha},
        {QStringLiteral("LINHASUPERIOR"), form.linhaSuperior},
        {QStringLiteral("CAMINHO"), NewPageForm::folderFor(form.tipo)}};
    // The HTML value is added only for types where showsHyperlink returns true.
    if (NewPageForm::showsHyperlink(form.tipo))
        values.append({QStringLiteral("HTML"), form.html});
    RowSet &paginas = WizardRows::openPages(m_dados);
    // The scope object lives until the function returns, so the append runs inside it.
    const auto scope = m_dados.programmaticWrite();
    return InsertedRow::append(paginas, values);
}

// A block must be named; a statement block is named after the page's
// table, or after the page itself when it has none.
void NewPage::addBlock(const QVariant &page, const NewPageForm &form)
{
    // The table name is trimmed, so " CLIENTES " gives "CLIENTES". When it is blank, the name
    // comes from the raw arquivo text with its accents removed.
    const QString nome =
        form.tabelaPadrao.trimmed().isEmpty() ? RemoveAcentos(form.arquivo) : form.tabelaPadrao.trimmed();
    RowSet &tabelas = WizardRows::openBlocks(m_dados, page);
    const auto scope = m_dados.programmaticWrite();
    // The key returned here is discarded, so a block refused by a rule still lets create return
    // the page. The block is always type "M", with MDTI, EDITAVEL and BOTAOEDICAO set to "N".
    InsertedRow::append(tabelas,
                        {{QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO"))},
                         {QStringLiteral("PAGINA"), page},
                         {QStringLiteral("NOME"), nome},
                         {QStringLiteral("STRINGSQL"), form.consultaSql},
                         {QStringLiteral("TIPO"), QStringLiteral("M")},
                         {QStringLiteral("MDTI"), QStringLiteral("N")},
                         {QStringLiteral("EDITAVEL"), QStringLiteral("N")},
                         {QStringLiteral("BOTAOEDICAO"), QStringLiteral("N")}});
}

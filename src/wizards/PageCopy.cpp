#include "wizards/PageCopy.h"

#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/PageLock.h"
#include "repository/TDados.h"
#include "wizards/InsertedRow.h"
#include "wizards/NewPageForm.h"
#include "wizards/WizardRows.h"

#include <exception>
#include <memory>

const QString PageCopy::pageError = QStringLiteral("Erro na copia da Página");
const QString PageCopy::blockError = QStringLiteral("Erro na copia da Tabela");
const QString PageCopy::fieldError = QStringLiteral("Erro na copia de Campos");

namespace {

QStringList names(const char *list)
{
    return QString::fromLatin1(list).split(u' ', Qt::SkipEmptyParts);
}

// The page columns a copy takes from its source. TRAVADO is set last, once
// the blocks and fields are in: a locked page takes none.
constexpr const char *pageColumns =
    "PAGINACAO TIPO TABELAPADRAO LARGURATAB COLUNAS ZEBRA HTML PANODEFUNDO LINGUAGEM SEGURANCA LINHASUPERIOR "
    "CONTROLEACESSO STRINGSQL CABECALHO CAMINHO TIPOGRAFICO FIMDEPAGINA ONLOAD SEMMENU";

// The block columns a copy takes; the link column, the select-only
// statement, the header flag and the destination go along so that a copied
// detail block stays linked the way its source was.
constexpr const char *blockColumns =
    "NOME STRINGSQL TIPO MENUACESSO MDTI EDITAVEL BEFOREINSERT BOTAOEDICAO BOTAOINSERT VINCULOEMPRESA GRUPO "
    "GRAPH_LABEL GRAPH_VALOR ORDEM DESCRICAO NAOADICIONARWHERE NAOMUDARSTRINGSQL TIPOTABELA BOTAOEXCLUSAO "
    "BOTAOGRAVAR BOTAOIMPRIME BOTAOWHATSAPP LINHAPAGINA BOTAOEXECUTAR BOTAOCHAMAR MULTIEMPRESA TIPOGRAFICO "
    "ATIVO "
    "CAMPOLIGACAO STRINGSQLSELECT CABECALHO DESTINO";

// The design columns of a field row: its name, title and kind, TABULACAO
// through RESPOSTAIA, and its JavaScript events. CODIGO_BACKEND and the
// stamps are the new row's own.
constexpr const char *fieldColumns =
    "CAMPO TITULO TIPO TABULACAO GRUPO LINHA NUMERO POSICAOLEFT POSICAOWIDTH TOPO ESQUERDA COMPRIMENTO "
    "COMPRIMENTOEDIT COMPRIMENTOFILTRO TAMANHO MARCADO INCLUIR MARCADO1 OBRIGATORIO LEITURASOMENTE VISIVEL "
    "VISIVEL1 INPUT MOSTRALABEL CHAVEPRIMARIA ORIGEM LIGACAO TABELAORIGEM CAMPOCHAVE MOSTRARCAMPO VALORPOPUP "
    "VALORPADRAO MASCARAS DISPLAYFORMAT CHECKBOX VALORCHECADO VALORNAOCHECADO TIPOCAMPO DROPDOWNCOUNT "
    "PESQUISA "
    "ALINHAMENTO ALINHAMENTO1 TOTALIZA FUNCAO QUANTDECIMAL NIVELGRUPO HTML FONT FONTSIZE FONTNEGRITO "
    "FONTITALICO "
    "FONTCOLOR COLOR CHARCASE AJAX SEXO MICROFONE PERGUNTAIA RESPOSTAIA ONFOCUS ONBLUR ONSELECT ONCHANGE "
    "ONLOAD "
    "ONUNLOAD ONCLICK ONMOUSEOVER ONMOUSEOUT ONKEYUP ONKEYDOWN ONKEYPRESS ONDBLCLICK ONMOUSEDOWN ONMOUSEUP "
    "ONMOUSEMOVE ONINPUT";

// The source row's values of the columns it has; an empty one leaves the
// new row's default.
void addValues(RowSetWrite::Values &values, const FirebirdStatement &source, const char *columns)
{
    for (const QString &column : names(columns)) {
        const QVariant value = source.value(column);
        if (!value.isNull())
            values.append({column, value});
    }
}

std::unique_ptr<FirebirdStatement> query(TDados &dados, const QString &sql, const QVariant &key)
{
    auto statement = std::make_unique<FirebirdStatement>(dados.TransBancoProjeto(), sql);
    statement->setParameter(QStringLiteral("INDICE"), key);
    statement->execute();
    return statement;
}

} // namespace

bool PageCopy::fail(const QString &message)
{
    m_dados.interaction().showMessage(message, UserInteraction::MessageKind::Error);
    return false;
}

std::optional<QVariant> PageCopy::copy(const Form &form)
{
    QString travado;
    const std::optional<QVariant> page = copyPage(form, travado);
    if (!page) {
        fail(pageError);
        return std::nullopt;
    }
    if (!copyBlocks(form.sourcePage, *page))
        return std::nullopt;
    lockLikeSource(*page, travado);
    return page;
}

std::optional<QVariant> PageCopy::copyPage(const Form &form, QString &travado)
{
    const std::optional<QString> arquivo = NewPageForm::fileName(form.arquivo);
    if (!arquivo)
        return std::nullopt;
    try {
        const std::unique_ptr<FirebirdStatement> source =
            query(m_dados, QStringLiteral("SELECT * FROM PAGINAS WHERE INDICE = :INDICE"), form.sourcePage);
        if (!source->next())
            return std::nullopt;
        RowSetWrite::Values values{
            {QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO"))},
            {QStringLiteral("SISTEMA"), form.sistema},
            {QStringLiteral("TITULO"), form.descricao},
            {QStringLiteral("NOMEARQUIVO"), *arquivo}};
        addValues(values, *source, pageColumns);
        travado = source->value(QStringLiteral("TRAVADO")).toString();
        source->close();

        RowSet &paginas = WizardRows::openPages(m_dados);
        const auto scope = m_dados.programmaticWrite();
        const std::optional<QVariant> page = InsertedRow::append(paginas, values);
        if (page)
            WizardRows::makeCurrent(paginas, *page);
        return page;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

bool PageCopy::copyBlocks(const QVariant &sourcePage, const QVariant &page)
{
    try {
        // Read first, written after: the rows written must not show up in the reading.
        QList<std::pair<QVariant, RowSetWrite::Values>> blocks;
        const std::unique_ptr<FirebirdStatement> source = query(
            m_dados,
            QStringLiteral("select * from TABELAS\nWHERE PAGINA = :INDICE\nORDER BY TIPO DESC, NOME\nASC"),
            sourcePage);
        while (source->next()) {
            RowSetWrite::Values values{
                {QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO"))},
                {QStringLiteral("PAGINA"), page}};
            addValues(values, *source, blockColumns);
            blocks.append({source->value(QStringLiteral("INDICE")), values});
        }
        for (const auto &[sourceBlock, values] : blocks) {
            RowSet &tabelas = WizardRows::openBlocks(m_dados, page);
            const auto scope = m_dados.programmaticWrite();
            const std::optional<QVariant> block = InsertedRow::append(tabelas, values);
            if (!block)
                return fail(blockError);
            if (!copyFields(sourceBlock, page, *block))
                return false;
        }
        return true;
    } catch (const std::exception &) {
        return fail(blockError);
    }
}

bool PageCopy::copyFields(const QVariant &sourceBlock, const QVariant &page, const QVariant &block)
{
    try {
        QList<RowSetWrite::Values> fields;
        const std::unique_ptr<FirebirdStatement> source = query(
            m_dados, QStringLiteral("SELECT * FROM CAMPOS\nWHERE TABELA = :INDICE\nORDER BY LINHA, NUMERO"),
            sourceBlock);
        while (source->next()) {
            RowSetWrite::Values values{
                {QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO"))},
                {QStringLiteral("PAGINA"), page},
                {QStringLiteral("TABELA"), block}};
            addValues(values, *source, fieldColumns);
            fields.append(values);
        }
        RowSet &campos = WizardRows::openFields(m_dados, block);
        const auto scope = m_dados.programmaticWrite();
        for (const RowSetWrite::Values &values : std::as_const(fields)) {
            if (!InsertedRow::append(campos, values))
                return fail(fieldError);
        }
        return true;
    } catch (const std::exception &) {
        return fail(fieldError);
    }
}

// The copy of a locked page is locked the same way, now that it is complete
// (through the lock commands, which work on the current page).
void PageCopy::lockLikeSource(const QVariant &page, const QString &travado)
{
    if (!PageLock::isLocked(travado) || !WizardRows::makeCurrent(m_dados.Paginas(), page))
        return;
    (void)(travado == QStringLiteral("T") ? m_dados.lockPageTotally() : m_dados.lockPage());
}

/*
 * Reads columns of the data module's current project, page and block rows, and moves its Tabelas
 * and Campos row sets. Blocks are parameterised by the project's PROJETO and the page's INDICE,
 * and fields by the current block's INDICE. The fields' filter and order lines are addressed by
 * the line numbers of the Campos definition. Every reopen closes an open set first, and the key
 * getters and return methods let a caller put both cursors back after such reopens.
 */
#include "generation/PageRows.h"

#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

namespace {

const RowSetDefinition &fieldDefinition()
{
    return RowSetDefinitions::byName(QStringLiteral("Campos"));
}

} // namespace

QString PageRows::standardFieldOrder()
{
    // Differs from formFieldOrder only by the final POSICAOLEFT; setFieldOrder compares the text
    // exactly, so switching between the two always reopens open fields.
    return QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT");
}

QString PageRows::formFieldOrder()
{
    return QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO");
}

PageRows::PageRows(TDados &dados) : m_dados(dados) {}

QString PageRows::pageText(const char *column) const
{
    return m_dados.Paginas().value(QString::fromLatin1(column)).toString();
}

QString PageRows::projectTarget() const
{
    return m_dados.Projeto().value(QStringLiteral("TIPO")).toString().trimmed();
}

QString PageRows::pageLanguage() const
{
    return pageText("LINGUAGEM").trimmed();
}
QString PageRows::pageKind() const
{
    return pageText("TIPO").trimmed();
}
QString PageRows::pageFileName() const
{
    // Not trimmed, unlike the kind and language.
    return pageText("NOMEARQUIVO");
}
QString PageRows::pageTitle() const
{
    return pageText("TITULO");
}

QString PageRows::blockEditable() const
{
    RowSet &tabelas = m_dados.Tabelas();
    return tabelas.isOpen() ? tabelas.value(QStringLiteral("EDITAVEL")).toString() : QString();
}

bool PageRows::pageLockedForGeneration() const
{
    // Only an exact T after trimming locks the page.
    return pageText("TRAVADO").trimmed() == QLatin1String("T");
}

void PageRows::postPageEdit()
{
    RowSet &paginas = m_dados.Paginas();
    if (paginas.state() == RowSet::State::Edit)
        (void)paginas.post();
}

void PageRows::reopen(RowSet &rowSet)
{
    // Closing first means open always runs with the parameters and select lines set just before.
    if (rowSet.isOpen())
        rowSet.close();
    rowSet.open();
}

void PageRows::reopenBlocks()
{
    RowSet &tabelas = m_dados.Tabelas();
    tabelas.setParameter(QStringLiteral("PROJETO"), m_dados.Projeto().value(QStringLiteral("PROJETO")));
    tabelas.setParameter(QStringLiteral("PAGINA"), m_dados.Paginas().value(QStringLiteral("INDICE")));
    reopen(tabelas);
}

bool PageRows::ensureBlocksOfCurrentPage()
{
    RowSet &tabelas = m_dados.Tabelas();
    const QVariant project = m_dados.Projeto().value(QStringLiteral("PROJETO"));
    const QVariant page = m_dados.Paginas().value(QStringLiteral("INDICE"));
    // Same project and page on an open set: nothing is reopened and the block cursor stays where
    // it was.
    if (tabelas.isOpen() && tabelas.parameter(QStringLiteral("PROJETO")) == project &&
        tabelas.parameter(QStringLiteral("PAGINA")) == page)
        return false;
    reopenBlocks();
    return true;
}

void PageRows::firstBlock()
{
    RowSet &tabelas = m_dados.Tabelas();
    if (!tabelas.isOpen())
        reopenBlocks();
    tabelas.first();
}

void PageRows::fieldsFollowBlock()
{
    RowSet &campos = m_dados.Campos();
    // Reads INDICE of whatever row Tabelas is on, so position the block cursor first.
    campos.setParameter(QStringLiteral("TABELA"), m_dados.Tabelas().value(QStringLiteral("INDICE")));
    reopen(campos);
}

void PageRows::setFieldOrder(const QString &order)
{
    RowSet &campos = m_dados.Campos();
    const int line = fieldDefinition().orderLine;
    // A closed field set only gets the new line, which is used when it is next opened.
    if (campos.selectLines().value(line) == order)
        return;
    campos.setSelectLine(line, order);
    if (campos.isOpen())
        reopen(campos);
}

void PageRows::reopenFields(const QString &order)
{
    RowSet &campos = m_dados.Campos();
    campos.setSelectLine(fieldDefinition().orderLine, order);
    reopen(campos);
}

void PageRows::selectFields(const QString &filter, const QString &order)
{
    RowSet &campos = m_dados.Campos();
    campos.setSelectLine(fieldDefinition().filterLine, filter);
    campos.setSelectLine(fieldDefinition().orderLine, order);
    reopen(campos);
}

QVariant PageRows::currentBlockKey() const
{
    RowSet &tabelas = m_dados.Tabelas();
    // Null when closed; returnToBlock then does nothing.
    return tabelas.isOpen() ? tabelas.value(QStringLiteral("INDICE")) : QVariant();
}

QVariant PageRows::currentFieldKey() const
{
    RowSet &campos = m_dados.Campos();
    return campos.isOpen() ? campos.value(QStringLiteral("INDICE")) : QVariant();
}

void PageRows::returnToBlock(const QVariant &key)
{
    RowSet &tabelas = m_dados.Tabelas();
    // A null key or a closed set leaves the cursor where it is.
    if (!key.isNull() && tabelas.isOpen())
        tabelas.locate(QStringLiteral("INDICE"), key);
}

void PageRows::returnToField(const QVariant &key)
{
    RowSet &campos = m_dados.Campos();
    if (!key.isNull() && campos.isOpen())
        campos.locate(QStringLiteral("INDICE"), key);
}

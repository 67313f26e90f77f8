/*
 * Copies what the generators need out of the data module's row sets: the current project, page and
 * system rows, every table block of the current page with all its fields, and the page's Botao and
 * JavaScript rows. FieldRowSetState records the Campos filter line, TABELA parameter, open state
 * and cursor key before the fields are read block by block. It puts them back afterwards, also
 * when a read throws. The PageBlock methods answer key and link questions from the copied field
 * rows alone.
 */
#include "generation/PageSnapshot.h"

#include "generation/OutputTree.h"
#include "generation/PageRows.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

namespace {

QList<RepositoryRow> allRows(RowSet &rowSet)
{
    QList<RepositoryRow> rows;
    // A closed set is opened and an open one refreshed; fetchAll then makes rowCount cover all
    // rows before they are copied.
    if (!rowSet.isOpen())
        rowSet.open();
    else
        (void)rowSet.refresh(); // what the database holds now
    rowSet.fetchAll();
    for (int row = 0; row < rowSet.rowCount(); ++row)
        rows << RepositoryRow::at(rowSet, row);
    return rows;
}

// The field row set as the workspace left it, to be put back.
class FieldRowSetState
{
  public:
    // m_filter reads m_definition and m_key reads m_wasOpen, so those members must stay declared
    // before them.
    explicit FieldRowSetState(RowSet &campos)
        : m_campos(campos), m_definition(RowSetDefinitions::byName(QStringLiteral("Campos"))),
          m_filter(campos.selectLines().value(m_definition.filterLine)),
          m_parameter(campos.parameter(QStringLiteral("TABELA"))), m_wasOpen(campos.isOpen()),
          m_key(m_wasOpen ? campos.value(QStringLiteral("INDICE")) : QVariant())
    {
    }

    QList<RepositoryRow> fieldsOf(const QVariant &block)
    {
        m_campos.setSelectLine(m_definition.filterLine,
                               m_definition.selectLines.value(m_definition.filterLine));
        m_campos.setSelectLine(m_definition.orderLine, PageRows::standardFieldOrder());
        m_campos.setParameter(QStringLiteral("TABELA"), block);
        // Closing here makes allRows open rather than refresh, so the new lines and parameter
        // apply.
        if (m_campos.isOpen())
            m_campos.close();
        return allRows(m_campos);
    }

    void restore()
    {
        m_campos.setSelectLine(m_definition.filterLine, m_filter);
        m_campos.setSelectLine(m_definition.orderLine, PageRows::standardFieldOrder());
        m_campos.setParameter(QStringLiteral("TABELA"), m_parameter);
        if (m_campos.isOpen())
            m_campos.close();
        // A set that was closed stays closed, with its lines and parameter back.
        if (!m_wasOpen)
            return;
        m_campos.open();
        if (!m_key.isNull())
            m_campos.locate(QStringLiteral("INDICE"), m_key);
    }

  private:
    RowSet &m_campos;
    const RowSetDefinition &m_definition;
    QString m_filter;
    QVariant m_parameter;
    bool m_wasOpen;
    QVariant m_key;
};

} // namespace

PageSnapshot PageSnapshot::read(TDados &dados)
{
    PageSnapshot snapshot;
    snapshot.project = RepositoryRow::current(dados.Projeto());
    snapshot.page = RepositoryRow::current(dados.Paginas());
    snapshot.system = RepositoryRow::current(dados.Sistema());

    PageRows rows(dados);
    rows.ensureBlocksOfCurrentPage();
    RowSet &tabelas = dados.Tabelas();
    const QVariant blockKey = rows.currentBlockKey();
    tabelas.fetchAll();
    FieldRowSetState fields(dados.Campos());
    // Any exception restores the field set and is rethrown; the block cursor is put back only on
    // success.
    try {
        for (int row = 0; row < tabelas.rowCount(); ++row) {
            PageBlock block;
            block.row = RepositoryRow::at(tabelas, row);
            block.fields = fields.fieldsOf(block.row.value(QStringLiteral("INDICE")));
            snapshot.blocks << block;
        }
    } catch (...) {
        fields.restore();
        throw;
    }
    fields.restore();
    rows.returnToBlock(blockKey);

    snapshot.buttons = allRows(dados.rowSet(QStringLiteral("Botao")));
    snapshot.javaScripts = allRows(dados.rowSet(QStringLiteral("JavaScript")));
    return snapshot;
}

QList<const PageBlock *> PageSnapshot::activeDetails() const
{
    QList<const PageBlock *> details;
    for (const PageBlock &block : blocks)
        if (!block.isMaster() && block.isActive())
            details << &block;
    return details;
}

QString PageSnapshot::pageFolder() const
{
    return OutputTree::pageFolder(page.text(QStringLiteral("CAMINHO")),
                                  page.text(QStringLiteral("TABELAPADRAO")));
}

QString PageBlock::primaryKey() const
{
    QString key;
    // With several fields marked, the last wins: fields A (S), B, C (S) give C.
    for (const RepositoryRow &field : fields)
        if (field.is(QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")))
            key = field.trimmed(QStringLiteral("CAMPO"));
    return key;
}

QString PageBlock::keyOrId() const
{
    const QString key = primaryKey();
    return key.isEmpty() ? QStringLiteral("ID") : key;
}

QStringList PageBlock::keyColumns() const
{
    QStringList keys;
    for (const RepositoryRow &field : fields) {
        const QString name = field.trimmed(QStringLiteral("CAMPO"));
        // Duplicates are dropped ignoring case, so id and ID count once; one marked key or none
        // falls back to keyOrId, e.g. no key gives {ID}.
        if (field.is(QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("S")) &&
            !keys.contains(name, Qt::CaseInsensitive))
            keys << name;
    }
    return keys.size() > 1 ? keys : QStringList{keyOrId()};
}

QString PageBlock::linkColumn() const
{
    // The first field in order with a non-blank LIGACAO wins.
    for (const RepositoryRow &field : fields)
        if (!field.trimmed(QStringLiteral("LIGACAO")).isEmpty())
            return field.trimmed(QStringLiteral("CAMPO"));
    return QString();
}

const PageBlock *PageSnapshot::firstActiveMaster() const
{
    for (const PageBlock &block : blocks)
        if (block.isActive() && block.isMaster())
            return &block;
    return nullptr;
}

#include "design/BlockFields.h"

#include "design/FieldRow.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/RowSetDefinitions.h"
#include "repository/TDados.h"

namespace {

// The catalogue pads names with blanks; a padded and an unpadded name are one column.
QString key(const QString &name)
{
    QString text = name;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

QString keyText(RowSet &rowSet, const char *column)
{
    return rowSet.isOpen() && rowSet.currentRow() >= 0 ? rowSet.value(QLatin1String(column)).toString()
                                                       : QString();
}

} // namespace

BlockFields::BlockFields(TDados &dados) : m_dados(dados) {}

RowSet &BlockFields::campos() const
{
    return m_dados.Campos();
}

void BlockFields::select(FilterSpacing spacing)
{
    RowSet &rows = campos();
    const QString page = keyText(m_dados.Paginas(), "INDICE");
    const QString block = keyText(m_dados.Tabelas(), "INDICE");
    rows.close();
    rows.setSelectLine(RowSetDefinitions::byName(QStringLiteral("Campos")).filterLine,
                       QStringLiteral("WHERE ((PAGINA=0") + page +
                           (spacing == FilterSpacing::Blank ? QStringLiteral(" ) AND (TABELA=0")
                                                            : QStringLiteral(") AND (TABELA=0")) +
                           block + QStringLiteral("))"));
    rows.open();
    rows.fetchAll();
    m_lacksOrigin.clear();
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString name = key(rows.valueAt(r, QStringLiteral("CAMPO")).toString());
        if (!m_lacksOrigin.contains(name))
            m_lacksOrigin.insert(name, rows.valueAt(r, QStringLiteral("ORIGEM")).toString().isEmpty());
    }
}

void BlockFields::includeHiddenRows()
{
    FirebirdStatement query(
        m_dados.TransBancoProjeto(),
        QStringLiteral("SELECT CAMPO FROM CAMPOS WHERE PAGINA = :PAGINA AND TABELA = :TABELA"));
    query.setParameter(QStringLiteral("PAGINA"), m_dados.Paginas().value(QStringLiteral("INDICE")));
    query.setParameter(QStringLiteral("TABELA"), m_dados.Tabelas().value(QStringLiteral("INDICE")));
    query.execute();
    while (query.next()) {
        const QString name = key(query.value(0).toString());
        if (!m_lacksOrigin.contains(name))
            m_lacksOrigin.insert(name, false);
    }
}

bool BlockFields::contains(const QString &name) const
{
    return m_lacksOrigin.contains(key(name));
}

bool BlockFields::lacksOrigin(const QString &name) const
{
    return m_lacksOrigin.value(key(name), false);
}

void BlockFields::noteAdded(const QString &name)
{
    m_lacksOrigin.insert(key(name), false);
}

FieldBuildResult BlockFields::run(const std::function<void(FieldBuildResult &)> &work)
{
    FieldBuildResult result;
    RowSet &rows = campos();
    // Values filled in by the builder, not typed: the checks guarding typed
    // flags stay quiet.
    const auto writing = m_dados.programmaticWrite();
    const auto fail = [&](const FirebirdError &error) {
        result.status = FieldBuildResult::Status::Failed;
        result.error = error.message();
        m_dados.interaction().showMessage(error.message(), UserInteraction::MessageKind::Error);
    };
    const auto guarded = [&](const std::function<void()> &step) {
        try {
            step();
            return true;
        } catch (const FieldRow::Refused &) {
            rows.cancel();
            result.status = FieldBuildResult::Status::Refused;
        } catch (const FirebirdError &error) {
            // The row being built is dropped; what was posted before stays.
            rows.cancel();
            fail(error);
        }
        return false;
    };

    // A field being typed into is saved first: the run re-reads the block.
    if (!guarded([&] {
            if (rows.isOpen() && rows.checkBrowseMode() != RowSet::Outcome::Done)
                throw FieldRow::Refused{};
        }))
        return result;

    // One commit for the run instead of one per row: committing and re-reading
    // the block after every row made a wide table cost seconds. Held cached
    // changes ("Cache" ticked) are left to "Gravar Tudo" as always.
    const bool batched = rows.writeMode() == RowSet::WriteMode::CommitAtOnce;
    if (batched)
        rows.setWriteMode(RowSet::WriteMode::HoldInTransaction);
    guarded([&] { work(result); });
    if (batched) {
        rows.setWriteMode(RowSet::WriteMode::CommitAtOnce);
        try {
            m_dados.TransBancoProjeto().commitRetaining();
            if (rows.isOpen())
                rows.refresh();
        } catch (const FirebirdError &error) {
            m_dados.TransBancoProjeto().rollbackRetaining();
            fail(error);
        }
    }
    if (rows.isOpen())
        (void)rows.first();
    return result;
}

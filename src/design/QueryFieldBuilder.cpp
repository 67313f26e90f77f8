/*
 * Implements "Gravar String da Consulta". Inside a BlockFields run, it posts the block's STRINGSQL
 * and prepares and opens it on the source transaction only to learn its result columns. It then
 * adds a field row for each column without one and deletes rows whose column is gone. add fills
 * one Campos row using a SourceCatalogue and FieldReuse shared across the run. Any failed row-set
 * step throws FieldRow::Refused out of the run's lambda.
 */
#include "design/QueryFieldBuilder.h"

#include "design/BlockFields.h"
#include "design/ConsultaSQL.h"
#include "design/FieldReuse.h"
#include "design/FieldRow.h"
#include "design/FieldRules.h"
#include "design/SourceCatalogue.h"
#include "generation/Global.h"
#include "platform/ColumnInfo.h"
#include "platform/FieldTypeCode.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

#include <QSet>

namespace {

const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");
const QString virtualField = QStringLiteral("VIRTUAL");

// Turns any outcome other than Done into a FieldRow::Refused throw, so no later step of the run
// executes.
void require(RowSet::Outcome outcome)
{
    if (outcome != RowSet::Outcome::Done)
        throw FieldRow::Refused{};
}

// Only trailing spaces go; leading blanks or tabs stay. "NOME  " and "NOME" therefore match in
// removeDropped.
QString withoutTrailingBlanks(const QString &name)
{
    QString text = name;
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

} // namespace

const QString QueryFieldBuilder::selectedOnlyMessage =
    QStringLiteral("Favor mudar \"Somente Campos Selecionados\" para unchecked");

QueryFieldBuilder::QueryFieldBuilder(TDados &dados) : m_dados(dados) {}

FieldBuildResult QueryFieldBuilder::BotaoGravarTabelaClick(bool somenteCamposSelecionados)
{
    // Refused before any row set is touched.
    if (somenteCamposSelecionados) {
        m_dados.interaction().showMessage(selectedOnlyMessage);
        FieldBuildResult refused;
        refused.status = FieldBuildResult::Status::Refused;
        return refused;
    }
    BlockFields block(m_dados);
    return block.run([&](FieldBuildResult &result) {
        require(m_dados.Paginas().checkBrowseMode());
        RowSet &tabelas = m_dados.Tabelas();
        // An empty STRINGSQL ends the run with nothing added or deleted.
        if (tabelas.value(QStringLiteral("STRINGSQL")).toString().isEmpty())
            return;
        // The statement on screen is the one stored.
        if (tabelas.state() == RowSet::State::Browse)
            require(tabelas.edit());
        require(tabelas.post());

        FirebirdStatement query(m_dados.IBTransaction2(),
                                tabelas.value(QStringLiteral("STRINGSQL")).toString());
        if (!query.isSelect()) {
            m_dados.interaction().showMessage(ConsultaSQL::refusalMessage,
                                              UserInteraction::MessageKind::Warning);
            throw FieldRow::Refused{};
        }
        // Executed and closed without fetching; the column list is read after close.
        query.execute();
        query.close();
        const QList<ColumnInfo> columns = query.columns();

        // Always the rows of the block being saved, whatever the grid shows.
        block.select(BlockFields::FilterSpacing::Blank);
        // Hidden rows count too, so a column already present in a hidden row is not added a second
        // time.
        block.includeHiddenRows();
        SourceCatalogue catalogue(m_dados);
        FieldReuse reuse(m_dados);
        const QString primaryKey = ChavePrimaria(m_dados, tabelas.value(QStringLiteral("NOME")).toString());
        for (int i = 0; i < columns.size(); ++i) {
            const ColumnInfo &column = columns.at(i);
            // noteAdded records each new name with the block, so later rows of the run see it
            // through contains.
            if (FieldRules::isCompanyColumn(column.name) || block.contains(column.name))
                continue;
            // NUMERO gets the zero-based position of the column in the result.
            add(column, i, catalogue, reuse, primaryKey);
            block.noteAdded(column.name);
            ++result.added;
        }
        // Runs after the adds; the new rows name returned columns, so they survive.
        removeDropped(columns, result);
    });
}

void QueryFieldBuilder::add(const ColumnInfo &column, int position, SourceCatalogue &catalogue,
                            FieldReuse &reuse, const QString &primaryKey)
{
    RowSet &tabelas = m_dados.Tabelas();
    RowSet &campos = m_dados.Campos();
    // The appended row is only posted at the end. Values set later override earlier ones, so the
    // audit, LEITURASOMENTE and OBRIGATORIO values win over what ReaproveitaCampo brings.
    require(campos.append());
    FieldRow row(campos);
    const QString campo = column.name;
    row.set(QStringLiteral("NUMERO"), position);
    row.set(QStringLiteral("CAMPO"), campo);
    row.set(QStringLiteral("CHAVEPRIMARIA"), campo == primaryKey ? yes : no);
    row.set(QStringLiteral("ORIGEM"), column.origin());
    row.set(QStringLiteral("TITULO"), FieldRules::title(column.name));
    // PROFISSIONAL always becomes a fixed look-up on PROFISSIONAL.NOME by ID and skips the
    // foreign-key probe.
    if (campo == QLatin1String("PROFISSIONAL")) {
        row.set(QStringLiteral("TIPO"), QStringLiteral("LISTA"));
        row.set(QStringLiteral("MOSTRARCAMPO"), QStringLiteral("NOME"));
        row.set(QStringLiteral("TABELAORIGEM"), QStringLiteral("PROFISSIONAL"));
        row.set(QStringLiteral("CAMPOCHAVE"), QStringLiteral("ID"));
        row.set(QStringLiteral("TAMANHO"), 10);
        row.set(QStringLiteral("COMPRIMENTO"), 6);
    } else {
        if (const auto reference =
                catalogue.foreignKey(tabelas.value(QStringLiteral("NOME")).toString(), column.name))
            FieldRules::applyForeignKey(row, reference->table, reference->keyColumn, false);
        // A column size of 0 is stored as 10.
        row.set(QStringLiteral("TAMANHO"), column.size != 0 ? column.size : 10);
        row.set(QStringLiteral("COMPRIMENTO"), 12);
    }
    const bool detail = tabelas.value(QStringLiteral("TIPO")).toString() == QLatin1String("D");
    // Detail blocks (TIPO "D") multiply the display width by 7: a display width of 12 gives 84.
    row.set(QStringLiteral("COMPRIMENTOEDIT"), detail ? column.displayWidth * 7 : column.displayWidth);
    reuse.ReaproveitaCampo(row);
    if (FieldRules::isRecordedAuditColumn(campo)) {
        row.set(QStringLiteral("MARCADO"), no);
        row.set(QStringLiteral("INCLUIR"), no);
        row.set(QStringLiteral("MARCADO1"), no);
        row.set(QStringLiteral("LINHA"), 999);
    }
    row.set(QStringLiteral("LEITURASOMENTE"), no);
    row.set(QStringLiteral("OBRIGATORIO"), column.required ? yes : no);
    if (column.typeCode == FieldTypeCode::ftBlob || campo.startsWith(QLatin1String("FOTO")))
        FieldRules::applyImageOrMemo(row, false);
    FieldRules::applyQueryNameRules(row);
    // TEXTO only when no earlier rule set a type.
    if (row.isEmpty(QStringLiteral("TIPO")))
        row.set(QStringLiteral("TIPO"), QStringLiteral("TEXTO"));
    require(campos.post());
}

// Walks the block's rows from the first one; after each deletion the walk
// starts again, as the row set has been re-read.
void QueryFieldBuilder::removeDropped(const QList<ColumnInfo> &columns, FieldBuildResult &result)
{
    QSet<QString> returned;
    for (const ColumnInfo &column : columns)
        returned.insert(withoutTrailingBlanks(column.name));
    RowSet &campos = m_dados.Campos();
    for (;;) {
        // Re-fetched each pass, since a deletion re-reads the row set and row indexes change.
        campos.fetchAll();
        int dropped = -1;
        for (int r = 0; r < campos.rowCount() && dropped < 0; ++r) {
            const QString tipo = campos.valueAt(r, QStringLiteral("TIPO")).toString();
            const QString campo = campos.valueAt(r, QStringLiteral("CAMPO")).toString();
            // Virtual rows have no result column and are never deleted.
            if (tipo != virtualField && campo != virtualField &&
                !returned.contains(withoutTrailingBlanks(campo)))
                dropped = r;
        }
        if (dropped < 0)
            return;
        // A row that cannot be reached stops the run like a failed step.
        if (!campos.moveTo(dropped))
            throw FieldRow::Refused{};
        require(campos.deleteRow());
        ++result.deleted;
    }
}

/*
 * Builds the designer's field rows for the current page block from its table's columns. run hands
 * the work to BlockFields, so a refusal or database error ends the pass cleanly; inside,
 * prepareBlock may create or complete the block row and opens the design table, then each column
 * either gets a missing ORIGEM on its existing row or is appended by addMain or addOlder. Primary
 * keys are read once per run and cached.
 */
#include "design/FieldBuilder.h"

#include "design/BlockFields.h"
#include "design/FieldReuse.h"
#include "design/FieldRow.h"
#include "design/FieldRules.h"
#include "design/ListingIndexAdvisor.h"
#include "design/SourceCatalogue.h"
#include "design/TabelaFireBird.h"
#include "generation/Global.h"
#include "platform/ColumnInfo.h"
#include "platform/FirebirdError.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

namespace {

const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");

// Any outcome other than Done becomes FieldRow::Refused, which BlockFields::run catches to cancel
// the pending row and report Refused.
void require(RowSet::Outcome outcome)
{
    if (outcome != RowSet::Outcome::Done)
        throw FieldRow::Refused{};
}

} // namespace

FieldBuilder::FieldBuilder(TDados &dados, TabelaFireBird &tabela) : m_dados(dados), m_tabela(tabela) {}

FieldBuildResult FieldBuilder::MontaCampos(bool prepare)
{
    return run(Kind::Main, prepare);
}

FieldBuildResult FieldBuilder::MontaCampos2(bool prepare)
{
    return run(Kind::Older, prepare);
}

FieldBuildResult FieldBuilder::run(Kind kind, bool prepare)
{
    // With no TABELAPADRAO on the page there is nothing to build; a default result (Done, zero
    // counts) is returned without touching any rows.
    if (pageText("TABELAPADRAO").trimmed().isEmpty())
        return {};
    // The cached keys belong to the previous run; clearing them makes primaryKeys() ask again for
    // whatever block prepareBlock leaves current.
    m_primaryKeys.reset();
    BlockFields block(m_dados);
    // The counts are filled in place by the lambda; the status in built comes from BlockFields,
    // which may set Refused or Failed after rows were already posted.
    const FieldBuildResult built = block.run([&](FieldBuildResult &result) {
        SourceCatalogue catalogue(m_dados);
        if (prepare)
            prepareBlock(kind, catalogue);
        // select also re-reads which column names the block already has, so the contains checks
        // below see rows created by prepareBlock.
        block.select(kind == Kind::Main ? BlockFields::FilterSpacing::Blank
                                        : BlockFields::FilterSpacing::NoBlank);
        if (kind == Kind::Older)
            block.includeHiddenRows();
        FieldReuse reuse(m_dados);
        const QList<ColumnInfo> columns = m_tabela.columns();
        for (int i = 0; i < columns.size(); ++i) {
            const ColumnInfo &column = columns.at(i);
            // Company columns are never added; audit columns are skipped by Main but kept by
            // Older, which places them at LINHA 999.
            if (FieldRules::isCompanyColumn(column.name) ||
                (kind == Kind::Main && FieldRules::isAuditColumn(column.name)))
                continue;
            if (block.contains(column.name)) {
                completeOrigin(column, block, result);
                continue;
            }
            if (kind == Kind::Main)
                addMain(column, i, catalogue, reuse);
            else
                addOlder(column, i, catalogue, reuse);
            // Noting the name makes a repeated name (after trailing blanks) go to completeOrigin,
            // which then leaves it alone.
            block.noteAdded(column.name);
            ++result.added;
        }
    });
    // A new listing page over a large table: its pages need a descending
    // index on the key.
    if (kind == Kind::Main && built.status == FieldBuildResult::Status::Done && built.added > 0 &&
        pageText("TIPO").trimmed() == QLatin1String("Banco de Dados") && primaryKeys().size() == 1)
        ListingIndexAdvisor(m_dados).propose(blockTable(), primaryKeys().first());
    return built;
}

// A row the designer already has keeps everything but a missing origin.
void FieldBuilder::completeOrigin(const ColumnInfo &column, BlockFields &block, FieldBuildResult &result)
{
    // Only rows whose ORIGEM was empty are edited; a row with any origin, or one already completed
    // this pass, is left as it is.
    if (!block.lacksOrigin(column.name))
        return;
    RowSet &campos = m_dados.Campos();
    if (!campos.locate(QStringLiteral("CAMPO"), column.name.trimmed()))
        return;
    require(campos.edit());
    FieldRow(campos).set(QStringLiteral("ORIGEM"), column.origin());
    post();
    block.noteAdded(column.name);
    ++result.completed;
}

void FieldBuilder::prepareBlock(Kind kind, SourceCatalogue &catalogue)
{
    RowSet &tabelas = m_dados.Tabelas();
    const QVariant project = m_dados.Projeto().value(QStringLiteral("PROJETO"));
    const QVariant page = m_dados.Paginas().value(QStringLiteral("INDICE"));
    // Tabelas is reopened only when closed or when its PROJETO and PAGINA parameters differ,
    // compared as text, so repeated runs on one page keep its current row.
    if (!tabelas.isOpen() || tabelas.parameter(QStringLiteral("PROJETO")).toString() != project.toString() ||
        tabelas.parameter(QStringLiteral("PAGINA")).toString() != page.toString()) {
        tabelas.close();
        tabelas.setParameter(QStringLiteral("PROJETO"), project);
        tabelas.setParameter(QStringLiteral("PAGINA"), page);
        tabelas.open();
    }

    const QString mainTable = pageText("TABELAPADRAO");
    try {
        // No block yet: the main table is opened first so a bad TABELAPADRAO fails before a row is
        // appended, then the block is created with its name and the design table's select text.
        if (tabelas.isEmpty()) {
            openDesignTable(mainTable, QString());
            require(tabelas.append());
            FieldRow block(tabelas);
            block.set(QStringLiteral("NOME"), mainTable);
            if (kind == Kind::Main) {
                const QString description = catalogue.tableDescription(mainTable);
                // DESCRICAO is cut to the column's declared size, e.g. width 40 keeps the first 40
                // characters; a size of 0 or less keeps it whole.
                const int width = tabelas.columnInfo(tabelas.columnIndex(QStringLiteral("DESCRICAO"))).size;
                if (!description.isEmpty())
                    block.set(QStringLiteral("DESCRICAO"), width > 0 ? description.left(width) : description);
            }
            block.set(QStringLiteral("STRINGSQL"), m_tabela.selectText());
            require(tabelas.post());
        }

        const QString stringSql = tabelas.value(QStringLiteral("STRINGSQL")).toString();
        // With a stored query, Main opens it against the page's main table and Older against the
        // block's own NOME; with none, the main table is opened and its select text saved into the
        // block.
        if (!stringSql.isEmpty()) {
            openDesignTable(kind == Kind::Main ? mainTable : blockTable(), stringSql);
        } else {
            openDesignTable(mainTable, QString());
            require(tabelas.edit());
            FieldRow(tabelas).set(QStringLiteral("STRINGSQL"), m_tabela.selectText());
            require(tabelas.post());
        }
    } catch (...) {
        // The block row was ours to write: nothing of it stays half-done.
        tabelas.cancel();
        throw;
    }
}

// A table that cannot be opened (misspelled, dropped, out of reach) ends the
// run with the database's message, before any row is written for it: the
// page would otherwise be generated with no fields at all.
void FieldBuilder::openDesignTable(const QString &table, const QString &query)
{
    m_tabela.AbrirArquivoFirebird(table, query);
    // Success is judged by isOpen afterwards; a failure becomes a FirebirdError carrying
    // openError's text, which BlockFields::run shows and reports as Failed.
    if (!m_tabela.isOpen())
        throw FirebirdError(QStringLiteral("A tabela %1 da página não pôde ser aberta no banco de dados da "
                                           "aplicação. Confira o nome da tabela da página (TABELAPADRAO) e a "
                                           "consulta do bloco.\n%2")
                                .arg(table, m_tabela.openError()));
}

void FieldBuilder::addMain(const ColumnInfo &column, int position, SourceCatalogue &catalogue,
                           FieldReuse &reuse)
{
    RowSet &campos = m_dados.Campos();
    require(campos.append());
    FieldRow row(campos);
    // Main trims the name before writing CAMPO and deciding the key; Older writes it as read.
    const QString campo = column.name.trimmed();
    row.set(QStringLiteral("CAMPO"), campo);
    row.set(QStringLiteral("CHAVEPRIMARIA"),
            isKeyColumn(campo) ? yes : no);
    row.set(QStringLiteral("ORIGEM"), column.origin());
    if (const auto reference = catalogue.foreignKey(blockTable(), column.name))
        FieldRules::applyForeignKey(row, reference->table, reference->keyColumn, true);
    // A size of 0 gives TAMANHO 10. LINHA and NUMERO are the 1-based index among all table
    // columns, skipped ones included, so the third column gets 3.
    row.set(QStringLiteral("TAMANHO"), column.size != 0 ? column.size : 10);
    row.set(QStringLiteral("LINHA"), position + 1);
    row.set(QStringLiteral("MARCADO"), no);
    row.set(QStringLiteral("NUMERO"), position + 1);
    row.set(QStringLiteral("OBRIGATORIO"), column.required ? yes : no);
    row.set(QStringLiteral("TITULO"), FieldRules::title(column.name));
    row.set(QStringLiteral("COMPRIMENTO"), 12);
    row.set(QStringLiteral("COMPRIMENTOEDIT"), column.displayWidth * 7);
    // The reuse and type rules may overwrite the defaults above; the NOME mark and name rules come
    // after them and so have the last word.
    reuse.ReaproveitaCampo(row);
    FieldRules::applyTypeRules(row, TipoCampoOrigem(m_dados, campo, blockTable()), column.size);
    if (campo == QLatin1String("NOME"))
        row.set(QStringLiteral("MARCADO"), yes);
    FieldRules::applyNameRules(row);
    if ((campo == QLatin1String("ID") || campo == QLatin1String("NOME") || campo == QLatin1String("CNPJ")) &&
        pageText("TIPO") == QLatin1String("Banco de Dados"))
        row.set(QStringLiteral("GRUPO"), QStringLiteral("1 - Dados Gerais"));
    post();
}

void FieldBuilder::addOlder(const ColumnInfo &column, int position, SourceCatalogue &catalogue,
                            FieldReuse &reuse)
{
    RowSet &campos = m_dados.Campos();
    require(campos.append());
    FieldRow row(campos);
    const QString campo = column.name;
    row.set(QStringLiteral("CAMPO"), campo);
    row.set(QStringLiteral("CHAVEPRIMARIA"), primaryKeys().contains(campo) ? yes : no);
    row.set(QStringLiteral("ORIGEM"), column.origin());
    if (const auto reference = catalogue.foreignKey(blockTable(), column.name))
        FieldRules::applyForeignKey(row, reference->table, reference->keyColumn, false);
    row.set(QStringLiteral("TAMANHO"), column.size != 0 ? column.size : 10);
    // Recorded audit columns are added hidden: unmarked, not included, and at LINHA 999 after the
    // ordinary fields.
    if (FieldRules::isRecordedAuditColumn(campo)) {
        row.set(QStringLiteral("MARCADO"), no);
        row.set(QStringLiteral("INCLUIR"), no);
        row.set(QStringLiteral("MARCADO1"), no);
        row.set(QStringLiteral("LINHA"), 999);
    } else {
        row.set(QStringLiteral("LINHA"), position + 1);
    }
    row.set(QStringLiteral("NUMERO"), position + 1);
    row.set(QStringLiteral("OBRIGATORIO"), column.required ? yes : no);
    row.set(QStringLiteral("TITULO"), FieldRules::title(column.name));
    row.set(QStringLiteral("COMPRIMENTO"), 12);
    row.set(QStringLiteral("COMPRIMENTOEDIT"), column.displayWidth * 7);
    reuse.applyOlderDomain(row);
    FieldRules::applyOlderTypeRules(row, TipoCampoOrigem(m_dados, campo, blockTable()));
    if (campo == QLatin1String("NOME"))
        row.set(QStringLiteral("MARCADO"), yes);
    post();
}

void FieldBuilder::post()
{
    require(m_dados.Campos().post());
}

QStringList FieldBuilder::primaryKeys()
{
    // Fetched on first use for the block named by Tabelas at that moment, then reused until run
    // resets it.
    if (!m_primaryKeys)
        m_primaryKeys = ChavesPrimarias(m_dados, blockTable());
    return *m_primaryKeys;
}

// Every column of the table's primary key is marked: the generated pages name
// a record of a composite key (PROFISSIONAL, CONVENIO) by all its columns, so
// that a change or deletion never reaches the other records sharing a part of
// it. ID counts as the key unless the table's key has several columns.
bool FieldBuilder::isKeyColumn(const QString &campo)
{
    const QStringList keys = primaryKeys();
    // E.g. keys {ID} or {}: ID is marked; keys {PROFISSIONAL, CONVENIO}: both are marked, and ID
    // only if listed.
    return keys.contains(campo) || (campo == QLatin1String("ID") && keys.size() <= 1);
}

QString FieldBuilder::blockTable() const
{
    return m_dados.Tabelas().value(QStringLiteral("NOME")).toString();
}

QString FieldBuilder::pageText(const char *column) const
{
    RowSet &paginas = m_dados.Paginas();
    // A closed Paginas, or one with no current row, yields an empty string, which run treats as no
    // TABELAPADRAO.
    return paginas.isOpen() && paginas.currentRow() >= 0 ? paginas.value(QLatin1String(column)).toString()
                                                         : QString();
}

#include "design/TabelaFireBird.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdError.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

namespace {

const QString lineBreak = QStringLiteral("\r\n");

// Rows arrive as the grid asks for them; the builder needs none, and an
// application table may hold pictures in every row.
constexpr int fetchChunk = 32;

// A statement typed or stored with any kind of line break; a final break
// ends the last line rather than starting an empty one.
QStringList linesOf(const QString &text)
{
    QString normalised = text;
    normalised.replace(lineBreak, QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines = normalised.split(u'\n');
    if (lines.size() > 1 && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TabelaFireBird::TabelaFireBird(TDados &dados) : m_dados(dados) {}

TabelaFireBird::~TabelaFireBird() = default;

void TabelaFireBird::AbrirArquivoFirebird(const QString &tabela, const QString &consulta)
{
    const bool external = m_dados.externalMode();
    // The application database, also in external mode: the source connection
    // then reaches it at the project's external address (BANCOEXT).
    FirebirdTransaction &transaction = m_dados.IBTransaction2();

    QStringList wanted;
    QString nameError;
    if (!consulta.isEmpty()) {
        wanted = linesOf(consulta);
    } else {
        try {
            // The lower-case name is the table's alias.
            wanted =
                QStringList{QStringLiteral("SELECT"), QStringLiteral("*"),
                            QStringLiteral("FROM ") + CatalogueName::table(transaction, tabela) + u' ' +
                                CatalogueName::listed(tabela.toLower(), transaction.connection()->dialect())};
        } catch (const FirebirdError &error) {
            // A name that cannot go into a statement: no statement at all.
            nameError = error.message();
        }
    }

    const QString current = isOpen() ? m_lines.join(lineBreak) : QString::fromLatin1(closedStatement);
    if (current != wanted.join(lineBreak) || !isOpen() || &m_rows->transaction() != &transaction ||
        NaoTemNovoCampo == 1) {
        NaoTemNovoCampo = 0;
        close();
        // A fresh row set with only the select: no write or refresh statements.
        m_rows = std::make_unique<RowSet>(transaction, m_dados.interaction());
        m_rows->setName(QStringLiteral("TabelaFireBird"));
        m_rows->setFetchChunk(fetchChunk);
        m_rows->setSelectLines(wanted);
        m_refreshStatement.clear();
        m_lines = wanted;
        m_openError = nameError;
        reopen();
    }

    if (external &&
        (pageKind() == QStringLiteral("Relatório") || pageKind() == QStringLiteral("Ficha (Banco de Dados)")))
        setRefreshByFirstColumn(tabela);
}

void TabelaFireBird::setRefreshByFirstColumn(const QString &tabela)
{
    const QList<ColumnInfo> resultColumns = columns();
    if (resultColumns.isEmpty())
        return;
    const ColumnInfo &first = resultColumns.first();
    m_chavePrimaria = first.name.trimmed();
    m_origem = Arquivo;
    const QString table = first.origin().isEmpty() ? tabela : first.origin().section(u'.', 0, 0).toUpper();
    try {
        FirebirdTransaction &transaction = m_rows->transaction();
        m_refreshStatement = QStringLiteral("SELECT * FROM ") + CatalogueName::table(transaction, table) +
                             QStringLiteral(" WHERE ") +
                             CatalogueName::column(transaction, table, m_chavePrimaria) +
                             QStringLiteral(" = :") + CatalogueName::identifier(m_chavePrimaria);
    } catch (const FirebirdError &) {
        return;
    }
    m_rows->setRefreshSql(m_refreshStatement);
    m_rows->close();
    reopen();
}

// Errors are not raised here: a closed dataset has no columns. The error is
// kept for the builders, which report a table that cannot be opened.
void TabelaFireBird::reopen()
{
    if (m_lines.isEmpty())
        return;
    try {
        m_rows->open();
        m_openError.clear();
    } catch (const FirebirdError &error) {
        m_openError = error.message();
    }
}

bool TabelaFireBird::isOpen() const
{
    return m_rows && m_rows->isOpen();
}

void TabelaFireBird::close()
{
    if (m_rows)
        m_rows->close();
}

QList<ColumnInfo> TabelaFireBird::columns() const
{
    QList<ColumnInfo> result;
    if (!isOpen())
        return result;
    for (int c = 0; c < m_rows->columnCount(); ++c)
        result.append(m_rows->columnInfo(c));
    return result;
}

QString TabelaFireBird::selectText() const
{
    QString text;
    for (const QString &line : m_lines)
        text += line + lineBreak;
    return text;
}

QString TabelaFireBird::pageKind() const
{
    RowSet &paginas = m_dados.Paginas();
    return paginas.isOpen() && paginas.currentRow() >= 0 ? paginas.value(QStringLiteral("TIPO")).toString()
                                                         : QString();
}

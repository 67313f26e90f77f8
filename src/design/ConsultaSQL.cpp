/*
 * Runs a block's STRINGSQL as a read-only look at the destination database: a prefix check rejects
 * schema statements, then a prepare on IBTransaction1 rejects anything that returns no rows, and
 * only then is the text loaded into the owned RowSet.
 */
#include "design/ConsultaSQL.h"

#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

const QString ConsultaSQL::refusalMessage =
    QStringLiteral("Não é possivel Executar este tipo de comando nesta\rparte do sistema");

ConsultaSQL::ConsultaSQL(TDados &dados)
    : m_dados(dados), m_rows(std::make_unique<RowSet>(dados.IBTransaction1(), dados.interaction()))
{
    m_rows->setName(QStringLiteral("ConsultaSQL"));
}

ConsultaSQL::~ConsultaSQL() = default;

bool ConsultaSQL::refused(const QString &stringSql) const
{
    // Leading whitespace is skipped so '  drop table X' is caught; toUpper makes the test
    // case-insensitive, and CREAT covers CREATE.
    qsizetype start = 0;
    while (start < stringSql.size() && stringSql.at(start).isSpace())
        ++start;
    const QString statement = stringSql.mid(start);
    const QString five = statement.left(5).toUpper();
    return five == QLatin1String("CREAT") || five == QLatin1String("ALTER") ||
           statement.left(4).toUpper() == QLatin1String("DROP");
}

bool ConsultaSQL::executar(const QString &stringSql)
{
    UserInteraction &ui = m_dados.interaction();
    if (refused(stringSql)) {
        ui.showMessage(refusalMessage, UserInteraction::MessageKind::Warning);
        return false;
    }
    // Closed before the new statement is tried, so a later refusal or error leaves no stale rows
    // from the previous query.
    m_rows->close();
    try {
        FirebirdConnection &destination = m_dados.BancoFirebird();
        if (!destination.isOpen())
            destination.open();
        // Prepared first: only a statement that returns rows may run.
        if (!FirebirdStatement(m_dados.IBTransaction1(), stringSql).isSelect()) {
            ui.showMessage(refusalMessage, UserInteraction::MessageKind::Warning);
            return false;
        }
        m_rows->setSelectLines({stringSql});
        m_rows->open();
    } catch (const FirebirdError &error) {
        ui.showMessage(error.message(), UserInteraction::MessageKind::Error);
        return false;
    }
    return true;
}

/*
 * Copies Firebird generator state from a source connection to a destination connection. list reads
 * a database's user generators from RDB$GENERATORS in one committed transaction, then reads each
 * value through generatorValue. The commands build SET GENERATOR and CREATE GENERATOR statements
 * from those lists and run them directly on the destination, naming generators through
 * CatalogueName::listed with the destination's dialect. atualizarGenerator, atualizarTodos and
 * sincronizarEstrutura go through execute, which shows a failure and goes on. exportarGenerator
 * lets the first FirebirdError leave the method.
 */
#include "tools/GeneratorSync.h"

#include "design/CatalogueName.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/FirebirdTransaction.h"
#include "platform/UserInteraction.h"

#include <QSet>

namespace {

// Returns only the names, trimmed of their catalogue padding, in name order. NOT LIKE '%$%' drops
// every name holding a dollar sign.
QStringList sourceNames(FirebirdConnection &connection)
{
    QStringList names;
    FirebirdTransaction transaction(connection);
    FirebirdStatement list(transaction, QStringLiteral("select RDB$GENERATOR_NAME from RDB$GENERATORS where "
                                                       "RDB$GENERATOR_NAME NOT LIKE '%$%' ORDER BY 1"));
    list.execute();
    while (list.next())
        names << list.value(0).toString().trimmed();
    transaction.commit();
    return names;
}

} // namespace

QList<GeneratorSync::Generator> GeneratorSync::list(FirebirdConnection &connection)
{
    QList<Generator> generators;
    // The catalogue read is committed before any value is read; the values come from separate
    // generatorValue calls afterwards.
    FirebirdTransaction transaction(connection);
    FirebirdStatement rows(transaction, QStringLiteral("select * from rdb$generators\n"
                                                       "where RDB$GENERATOR_NAME NOT like '%$%'\n"
                                                       "ORDER BY RDB$GENERATOR_NAME ASC"));
    rows.execute();
    while (rows.next()) {
        Generator generator;
        generator.name = rows.value(QStringLiteral("RDB$GENERATOR_NAME")).toString();
        generator.id = rows.value(QStringLiteral("RDB$GENERATOR_ID")).toInt();
        generator.systemFlag = rows.value(QStringLiteral("RDB$SYSTEM_FLAG")).toInt();
        generators << generator;
    }
    transaction.commit();
    for (Generator &generator : generators)
        generator.valor = connection.generatorValue(generator.trimmedName(), 0);
    return generators;
}

// Only FirebirdError is caught and shown; any other exception leaves the method.
bool GeneratorSync::execute(const QString &statement)
{
    try {
        m_destination.executeImmediate(statement);
        return true;
    } catch (const FirebirdError &error) {
        m_interaction.showMessage(QStringLiteral("Erro ao executar:") + statement + QStringLiteral("\n\n") +
                                      error.message(),
                                  UserInteraction::MessageKind::Error);
        return false;
    }
}

bool GeneratorSync::atualizarGenerator(const Generator &source)
{
    // Example: a source generator "GEN_X" at 42 gives "SET GENERATOR ", the listed name, then " TO
    // 42".
    return execute(QStringLiteral("SET GENERATOR ") + CatalogueName::listed(source.trimmedName(), m_destination.dialect()) + QStringLiteral(" TO ") +
                   QString::number(source.valor));
}

int GeneratorSync::atualizarTodos()
{
    int set = 0;
    for (const Generator &generator : list(m_source))
        if (atualizarGenerator(generator))
            ++set;
    return set;
}

int GeneratorSync::sincronizarEstrutura()
{
    // Both lists keep the untrimmed catalogue names, so names are compared as the catalogue stores
    // them.
    QSet<QString> present;
    for (const Generator &generator : list(m_destination))
        present.insert(generator.name);
    int created = 0;
    for (const Generator &generator : list(m_source)) {
        // Generators the destination has already keep their values, and destination-only ones are
        // never looked at.
        if (present.contains(generator.name))
            continue;
        if (execute(QStringLiteral("CREATE GENERATOR ") + CatalogueName::listed(generator.trimmedName(), m_destination.dialect())))
            ++created;
    }
    return created;
}

// Works in two passes. The first sets every source name to 0 in the destination. The second sets
// again only those with a positive source value, so caption can hear a name twice. Example: source
// A=5 and B=0 reset A and B to 0, then set A to 5, and caption hears A, B, A.
void GeneratorSync::exportarGenerator(const std::function<void(const QString &)> &caption)
{
    const QStringList names = sourceNames(m_source);
    for (const QString &name : names) {
        if (caption)
            caption(name);
        m_destination.executeImmediate(QStringLiteral("SET GENERATOR ") + CatalogueName::listed(name, m_destination.dialect()) + QStringLiteral(" TO 0"));
    }
    for (const QString &name : names) {
        // Each value is read again from the source, after the reset pass.
        const qint64 valor = m_source.generatorValue(name, 0);
        if (valor <= 0)
            continue;
        if (caption)
            caption(name);
        m_destination.executeImmediate(QStringLiteral("SET GENERATOR ") + CatalogueName::listed(name, m_destination.dialect()) + QStringLiteral(" TO ") +
                                       QString::number(valor));
    }
}

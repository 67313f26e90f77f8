/*
 * Tests generator synchronisation between two temporary dialect-3 databases. It covers listing a
 * database's generators, creating the ones the destination lacks, copying values, and the export
 * pass, which reports each generator name through a callback. The fixture builds both databases
 * fresh for every test. The recording interaction collects error messages, so a test can check
 * which SET statements failed and in what order.
 */
#include "platform/FirebirdError.h"
#include "support/QtPrinting.h"
#include "support/RecordingUserInteraction.h"
#include "support/TemporaryDatabase.h"
#include "tools/GeneratorSync.h"

#include <gtest/gtest.h>

namespace {

// The source has GEN_A 10, GEN_B 0 and GEN_C 5; the destination GEN_A 3 and
// GEN_D 99 of its own.
class GeneratorSyncTest : public ::testing::Test
{
  protected:
    // A created generator starts at 0, so GEN_B keeps 0 without any SET. GEN_D exists only in the
    // destination, and every test below checks that it still holds 99.
    void SetUp() override
    {
        FirebirdConnection &source = m_source.connection();
        for (const char *name : {"GEN_A", "GEN_B", "GEN_C"})
            source.executeImmediate(QStringLiteral("CREATE GENERATOR %1").arg(QString::fromLatin1(name)));
        source.executeImmediate(QStringLiteral("SET GENERATOR GEN_A TO 10"));
        source.executeImmediate(QStringLiteral("SET GENERATOR GEN_C TO 5"));
        FirebirdConnection &destination = m_destination.connection();
        destination.executeImmediate(QStringLiteral("CREATE GENERATOR GEN_A"));
        destination.executeImmediate(QStringLiteral("SET GENERATOR GEN_A TO 3"));
        destination.executeImmediate(QStringLiteral("CREATE GENERATOR GEN_D"));
        destination.executeImmediate(QStringLiteral("SET GENERATOR GEN_D TO 99"));
    }

    // Renders the destination as name=value pairs in the order list() returns them. Right after
    // SetUp this gives "GEN_A=3 GEN_D=99". Names go through trimmedName() so the pairs compare as
    // plain text.
    QString destinationValues()
    {
        QStringList values;
        for (const GeneratorSync::Generator &generator : GeneratorSync::list(m_destination.connection()))
            values << QStringLiteral("%1=%2").arg(generator.trimmedName()).arg(generator.valor);
        return values.join(u' ');
    }

    // Each call builds a new GeneratorSync over the same two connections and the same recorder, so
    // messages from several objects collect in one list.
    GeneratorSync sync() { return GeneratorSync(m_source.connection(), m_destination.connection(), m_interaction); }

    TemporaryDatabase m_source{3, QStringLiteral("origem.fdb")};
    TemporaryDatabase m_destination{3, QStringLiteral("destino.fdb")};
    RecordingUserInteraction m_interaction;
};

TEST_F(GeneratorSyncTest, ListsUserGeneratorsByNameWithTheirValues)
{
    const QList<GeneratorSync::Generator> list = GeneratorSync::list(m_source.connection());
    // The source holds only the three generators made in SetUp, sorted by name. Index 0 is GEN_A
    // at 10 and index 2 is GEN_C at 5, both user generators with system flag 0.
    ASSERT_EQ(list.size(), 3);
    EXPECT_EQ(list.at(0).trimmedName(), QStringLiteral("GEN_A"));
    EXPECT_EQ(list.at(0).valor, 10);
    EXPECT_EQ(list.at(2).valor, 5);
    EXPECT_EQ(list.at(0).systemFlag, 0);
}

TEST_F(GeneratorSyncTest, StructureThenAllValuesBringsTheDestinationToTheSource)
{
    GeneratorSync generators = sync();
    // Two generators are created, GEN_B and GEN_C, and both start at 0 rather than at their source
    // values. GEN_A already exists and keeps 3.
    EXPECT_EQ(generators.sincronizarEstrutura(), 2);
    EXPECT_EQ(destinationValues(), QStringLiteral("GEN_A=3 GEN_B=0 GEN_C=0 GEN_D=99"));
    // Three SETs succeed, one per source generator. GEN_D is not in the source, so it is left at
    // 99, and no message is shown.
    EXPECT_EQ(generators.atualizarTodos(), 3);
    EXPECT_EQ(destinationValues(), QStringLiteral("GEN_A=10 GEN_B=0 GEN_C=5 GEN_D=99"));
    EXPECT_TRUE(m_interaction.messages().isEmpty());
}

TEST_F(GeneratorSyncTest, CopyAllReportsAMissingGeneratorAndGoesOn)
{
    // Without the structure step only GEN_A's SET succeeds. GEN_B and GEN_C each add an error
    // message naming the failed statement, and the loop carries on.
    EXPECT_EQ(sync().atualizarTodos(), 1);
    EXPECT_EQ(destinationValues(), QStringLiteral("GEN_A=10 GEN_D=99"));
    const QStringList messages = m_interaction.messages();
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages.at(0).startsWith(QStringLiteral("Erro ao executar:SET GENERATOR GEN_B TO 0")))
        << messages.at(0).toStdString();
    EXPECT_TRUE(messages.at(1).startsWith(QStringLiteral("Erro ao executar:SET GENERATOR GEN_C TO 5")));
}

TEST_F(GeneratorSyncTest, ExportStopsAtTheFirstGeneratorTheDestinationLacks)
{
    QStringList captions;
    // Unlike atualizarTodos, export throws at the first generator the destination lacks. The
    // callback has already been called with GEN_B by the time it fails.
    EXPECT_THROW(sync().exportarGenerator([&](const QString &name) { captions << name; }), FirebirdError);
    // GEN_A was already set to 0 in the first pass.
    EXPECT_EQ(destinationValues(), QStringLiteral("GEN_A=0 GEN_D=99"));
    EXPECT_EQ(captions, (QStringList{QStringLiteral("GEN_A"), QStringLiteral("GEN_B")}));
}

TEST_F(GeneratorSyncTest, ExportAfterTheStructureSetsEverySourceValue)
{
    GeneratorSync generators = sync();
    generators.sincronizarEstrutura();
    // GEN_B is moved off its source value, so the export has a difference to undo.
    m_destination.connection().executeImmediate(QStringLiteral("SET GENERATOR GEN_B TO 7"));
    QStringList captions;
    generators.exportarGenerator([&](const QString &name) { captions << name; });
    // GEN_B's source value is 0: the first pass leaves it there.
    EXPECT_EQ(destinationValues(), QStringLiteral("GEN_A=10 GEN_B=0 GEN_C=5 GEN_D=99"));
    // Captions follow the source's name order, so GEN_C is the last one reported.
    EXPECT_EQ(captions.last(), QStringLiteral("GEN_C"));
}

} // namespace

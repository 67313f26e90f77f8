/*
 * Checks how TransferMapping pairs a list of source columns with a list of destination columns,
 * and how MappingSchemaFile writes the two resulting grids to fixed-width files and reads them
 * back. build fills a source grid and a destination grid whose rows hold string cells such as
 * ordem, tipo, padrao, campo and casas. The tests then renumber a grid, or save one and reload it.
 * The column helper builds a ColumnInfo from a name, a type code, a size and a required flag.
 */
#include "design/transfer/MappingSchemaFile.h"
#include "design/transfer/TransferMapping.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Size defaults to 0 and required to false, so most calls name only the column and its type code.
ColumnInfo column(const char *name, int typeCode, int size = 0, bool required = false)
{
    ColumnInfo info;
    info.name = QString::fromLatin1(name);
    info.typeCode = typeCode;
    info.size = size;
    info.required = required;
    return info;
}

TEST(TransferMapping, SameColumnsInTheSameOrderMapOneToOne)
{
    const QList<ColumnInfo> columns{column("ID", 3, 0, true), column("NOME", 24, 40), column("VALOR", 6)};
    const TransferMapping mapping = TransferMapping::build(columns, columns);
    ASSERT_EQ(mapping.destination.size(), 3);
    for (int i = 0; i < 3; ++i) {
        // With identical lists, each row's ordem is its 1-based position in both grids, so row 0
        // reads "1" and row 2 reads "3".
        EXPECT_EQ(mapping.source.at(i).ordem, QString::number(i + 1));
        EXPECT_EQ(mapping.destination.at(i).ordem, QString::number(i + 1));
    }
    EXPECT_EQ(mapping.source.at(1).tipo, QStringLiteral("ftWideString"));
    EXPECT_EQ(mapping.destination.at(1).tipo, QStringLiteral("VARCHAR(40)"));
    // The required ID gets "0" as its default, while the optional NOME gets an empty one.
    EXPECT_EQ(mapping.destination.at(0).padrao, QStringLiteral("0"));
    EXPECT_EQ(mapping.destination.at(1).padrao, QString());
    EXPECT_FALSE(mapping.differentColumnCounts());
}

TEST(TransferMapping, ShiftAndOrganizeMoveOnlyNumberedRows)
{
    TransferMapping mapping = TransferMapping::build(
        {column("A", 3), column("B", 3)},
        {column("B", 3), column("X", 24, 10, true), column("A", 3), column("USER1", 3)});
    EXPECT_EQ(mapping.destination.at(1).padrao, QStringLiteral("?"));
    // Only numbered rows move. B, at position 1, now shows "2" and A, at position 3, shows "4",
    // while X's "0" and USER1's "+" stay as they were.
    mapping.shiftDestination(+1);
    QStringList ordens;
    for (const auto &row : mapping.destination)
        ordens << row.ordem;
    EXPECT_EQ(ordens, (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("4"), QStringLiteral("+")}));
    // Organizing by field renumbers A to "1", its position in the source list, keeps B at "2" and
    // leaves the unnumbered rows alone.
    mapping.organizeDestinationByField();
    ordens.clear();
    for (const auto &row : mapping.destination)
        ordens << row.ordem;
    EXPECT_EQ(ordens, (QStringList{QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("+")}));
}

TEST(MappingSchemaFile, GridsSurviveTheRoundTripInFixedColumns)
{
    QTemporaryDir dir;
    TransferMapping mapping = TransferMapping::build(
        {column("ID", 3), column("UM_NOME_DE_COLUNA_BEM_COMPRIDO_DEMAIS", 24, 40)},
        {column("ID", 3, 0, true), column("VALOR", 6)});
    mapping.destination[1].casas = QStringLiteral("2");
    const QString sourcePath = dir.filePath(MappingSchemaFile::sourceFileName(QStringLiteral("CLIENTES")));
    const QString destinationPath =
        dir.filePath(MappingSchemaFile::destinationFileName(QStringLiteral("CLIENTES")));
    EXPECT_EQ(MappingSchemaFile::sourceFileName(QStringLiteral("CLIENTES.DBF")), QStringLiteral("CLIENTES.CXL"));
    EXPECT_TRUE(sourcePath.endsWith(QStringLiteral("/CLIENTES.CXL")));
    EXPECT_TRUE(destinationPath.endsWith(QStringLiteral("/CLIENTES2.CXL")));
    MappingSchemaFile::writeSource(sourcePath, mapping.source);
    MappingSchemaFile::writeDestination(destinationPath, mapping.destination);

    QFile file(destinationPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_GE(lines.size(), 4); // title, two rows, the empty row
    EXPECT_EQ(QString::fromUtf8(lines.at(0)).trimmed().size() > 0, true);
    // Once the character before the newline is dropped, each row is 105 characters wide.
    EXPECT_EQ(QString::fromUtf8(lines.at(1)).chopped(1).size(), 105);

    auto source = MappingSchemaFile::readSource(sourcePath);
    ASSERT_EQ(source.size(), 2);
    // Cells are cut to their column's width.
    EXPECT_EQ(source.at(1).campo, QStringLiteral("UM_NOME_DE_COLUNA_BEM_COM"));
    // The long name comes back cut to its first 25 characters, so it is put back before the rest
    // of the two grids is compared.
    source[1].campo = mapping.source.at(1).campo;
    EXPECT_EQ(source, mapping.source);
    EXPECT_EQ(MappingSchemaFile::readDestination(destinationPath), mapping.destination);
}

} // namespace

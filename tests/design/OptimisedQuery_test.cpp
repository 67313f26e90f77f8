/*
 * Tests the SELECT text that OptimisedQuery::text builds from a table name and field descriptions.
 * The tests cover which columns are listed, how look-up fields become joins and how money columns
 * are cast. `field` makes a field that is on the edit form unless told otherwise, and `lookUp`
 * makes a LISTA field joined on ID that shows NOME.
 */
#include "design/OptimisedQuery.h"
#include "support/QtPrinting.h"

#include <gtest/gtest.h>

namespace {

OptimisedQuery::Field field(const char *campo, const char *tipo, const char *marcado1 = "S")
{
    OptimisedQuery::Field f;
    f.campo = QString::fromLatin1(campo);
    f.tipo = QString::fromLatin1(tipo);
    f.marcado1 = QString::fromLatin1(marcado1);
    return f;
}

OptimisedQuery::Field lookUp(const char *campo, const char *table, const char *obrigatorio)
{
    OptimisedQuery::Field f = field(campo, "LISTA");
    f.tabelaOrigem = QString::fromLatin1(table);
    f.campoChave = QStringLiteral("ID");
    f.mostrarCampo = QStringLiteral("NOME");
    f.obrigatorio = QString::fromLatin1(obrigatorio);
    return f;
}

// The key comes first. The hidden field and the fields off the edit form are not selected. A
// required look-up gives an INNER JOIN and an optional one a LEFT JOIN. Aliases T1 and T2 are
// numbered over the look-ups actually joined.
TEST(OptimisedQuery, JoinsEachLookUpListsTheEditFormAndCastsMoney)
{
    OptimisedQuery::Field key = field("CODIGO", "INTEIRO");
    key.chavePrimaria = QStringLiteral("S");
    OptimisedQuery::Field hidden = field("SENHA", "TEXTO");
    hidden.visivel = QStringLiteral("N");
    OptimisedQuery::Field procedure = lookUp("PLANO", "PLANOS", "N");
    procedure.tipo = QStringLiteral("LISTAPROC");
    const QList<OptimisedQuery::Field> fields{
        key,
        field("NOME", "TEXTO"),
        lookUp("CIDADE", "CIDADES", "S"),
        field("VALOR", "DINHEIRO"),
        hidden,
        field("OBS", "MEMO", "N"), // not on the edit form
        lookUp("UF", "ESTADOS", "N"),
        procedure,
    };
    // The ESTADOS look-up is off the form in this copy.
    QList<OptimisedQuery::Field> withOneOff = fields;
    // Index 6 is the UF look-up on ESTADOS. With it off the form, PLANOS becomes T2.
    withOneOff[6].marcado1 = QStringLiteral("N");

    EXPECT_EQ(OptimisedQuery::text(QStringLiteral("PACIENTES"), withOneOff),
              QStringLiteral("SELECT A.CODIGO, A.NOME, A.CIDADE, T1.NOME AS CIDADES_NOME, "
                             "CAST(A.VALOR as NUMERIC(12,2)) AS VALOR, A.PLANO, T2.NOME AS PLANOS_NOME\n"
                             "FROM PACIENTES A \n"
                             "INNER JOIN CIDADES T1 ON (T1.ID=A.CIDADE)\n"
                             "LEFT JOIN PLANOS T2 ON (T2.ID=A.PLANO)"));
}

// With no key field and no field listed, only A.ID is selected.
TEST(OptimisedQuery, WithoutAKeyFieldTheKeyIsIdAndStandsAloneWhenNothingIsListed)
{
    EXPECT_EQ(OptimisedQuery::text(QStringLiteral("CLIENTES"), {field("NOME", "TEXTO", "N")}),
              QStringLiteral("SELECT A.ID\nFROM CLIENTES A "));
}

} // namespace

/*
 * Tests the repository's smaller registries on the rules fixture's database: field domains,
 * standard library functions and adding them to field events, option-list presets, the browser
 * configuration row, and converted sources. Each test changes rows with run(), reads results back
 * with a single-value query, and checks the messages the fixture's ui records. Several tests open
 * the patients page first, so the field row set points at that page's fields.
 */
#include "repository/RulesFixture.h"
#include "support/QtPrinting.h"

#include "tools/BrowserSettings.h"
#include "tools/ConvertedSources.h"
#include "tools/EventEditing.h"
#include "tools/FieldDomains.h"
#include "tools/OptionListPresets.h"
#include "tools/StandardFunctions.h"

#include <QFile>

namespace {

class RegistriesTest : public RulesFixture
{
  protected:
    // A shorter name for committed(), used below for each check that reads one value.
    QVariant scalar(const QString &sql, const QVariantHash &values = {}) { return committed(sql, values); }

    // Inserts a library function whose call is its name followed by (this), unlocked unless
    // travado says otherwise. It returns the INDICE given back by RETURNING.
    int addLibraryFunction(const char *nome, const char *travado = "N")
    {
        return run(QStringLiteral("INSERT INTO FUNCOESPADROES (NOME, ARQUIVO, CHAMADA, FUNCAO, LIB, DESCRICAO, "
                                  "TRAVADO) VALUES (:N, 'funcoes.js', :C, 'function x(){}', 'lib()', 'Faz x', :T) "
                                  "RETURNING INDICE"),
                   {{QStringLiteral("N"), QString::fromUtf8(nome)},
                    {QStringLiteral("C"), QString::fromUtf8(nome) + QStringLiteral("(this)")},
                    {QStringLiteral("T"), QString::fromLatin1(travado)}})
            .toInt();
    }

    // Calls fetchAll first so that rows not yet fetched are counted too. It then returns every
    // NOME the row set holds, in the set's order.
    QStringList libraryNames()
    {
        RowSet &library = dados->rowSet(QStringLiteral("FuncoesPadroes"));
        library.fetchAll();
        QStringList names;
        for (int row = 0; row < library.rowCount(); ++row)
            names << library.valueAt(row, QStringLiteral("NOME")).toString();
        return names;
    }
};

// --- domains ----------------------------------------------------------------

TEST_F(RegistriesTest, AFreshRepositoryHasReadableTitlesForCommonColumnNames)
{
    // The titles with accents are read as UTF-8, so they compare equal to what the database
    // returns.
    const QList<QPair<const char *, const char *>> expected{
        {"CPF", "CPF"},
        {"CNPJ", "CNPJ"},
        {"CEP", "CEP"},
        {"DATANASCIMENTO", "Data de Nascimento"},
        {"NOME_MAE", "Nome da Mãe"},
        {"EMAIL", "E-mail"},
        {"TELEFONE", "Telefone"},
        {"UF", "UF"},
        {"OBSERVACAO", "Observação"},
    };
    for (const auto &[campo, titulo] : expected)
        EXPECT_EQ(scalar(QStringLiteral("SELECT TITULO FROM DOMINIOCAMPO WHERE CAMPO = :C"),
                         {{QStringLiteral("C"), QString::fromLatin1(campo)}})
                      .toString(),
                  QString::fromUtf8(titulo))
            << campo;
    // Count minus distinct count is zero only when no CAMPO appears twice among the starter rows.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) - COUNT(DISTINCT CAMPO) FROM DOMINIOCAMPO")).toInt(), 0);
}

TEST_F(RegistriesTest, AddingAFieldAsDomainCopiesItsDefinitionOnce)
{
    // Gives the ID field a title and a lookup, so the domain copy carries more than type and size.
    run(QStringLiteral("UPDATE CAMPOS SET TITULO = 'Código do Paciente', TABELAORIGEM = 'PACIENTE', "
                       "MOSTRARCAMPO = 'NOME', CAMPOCHAVE = 'ID' WHERE INDICE = :I"),
        {{QStringLiteral("I"), campoId}});
    openPage(pacientes, paciente);
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("ID")));
    FieldDomains domains(*dados, ui);
    // Copies the current field's definition into DOMINIOCAMPO. The test expects the type stored as
    // INTEIRO with size 2, and the lookup columns copied as set above.
    EXPECT_TRUE(domains.adicionarComoDominio());
    EXPECT_EQ(scalar(QStringLiteral("SELECT TITULO || '|' || TIPO || '|' || TAMANHO || '|' || TABELAORIGEM || '|' "
                                    "|| MOSTRARCAMPO || '|' || CAMPOCHAVE FROM DOMINIOCAMPO WHERE CAMPO = 'ID'"))
                  .toString(),
              QStringLiteral("Código do Paciente|INTEIRO|2|PACIENTE|NOME|ID"));

    // A second add for ID is refused with the alreadyExists message. The add for CPF is refused
    // too, because the starter set already has its domain. The final count shows one row for each.
    EXPECT_FALSE(domains.adicionarComoDominio());
    EXPECT_EQ(ui.messages().last(), FieldDomains::alreadyExists);
    // CPF has a starter domain already.
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("CPF")));
    EXPECT_FALSE(domains.adicionarComoDominio());
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM DOMINIOCAMPO WHERE CAMPO IN ('ID', 'CPF')")).toInt(), 2);
}

TEST_F(RegistriesTest, TheDomainsEditWidthReachesTheFieldOnlyWhenItHasOne)
{
    // Both fields start at 120 so that a change is visible. Only NOME gets a domain that carries a
    // width.
    run(QStringLiteral("UPDATE CAMPOS SET COMPRIMENTOEDIT = 120 WHERE INDICE IN (:A, :B)"),
        {{QStringLiteral("A"), campoNome}, {QStringLiteral("B"), campoCpf}});
    run(QStringLiteral("INSERT INTO DOMINIOCAMPO (CAMPO, TITULO, COMPRIMENTOEDIT) VALUES ('NOME', 'Nome', 350)"));
    openPage(pacientes, paciente);
    FieldDomains domains(*dados, ui);
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("NOME")));
    // Returns true for NOME, whose domain holds 350, and the field takes that width. The calls for
    // CPF and OBS below return false and leave 120 in place.
    EXPECT_TRUE(domains.buscaDefinicao());
    // The starter CPF domain names no width: the field keeps its own.
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("CPF")));
    EXPECT_FALSE(domains.buscaDefinicao());
    // OBS has no domain at all.
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("OBS")));
    EXPECT_FALSE(domains.buscaDefinicao());
    // LIST over a subquery sorted by CAMPO gives one string with both fields in a fixed order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(CAMPO || '=' || COMPRIMENTOEDIT, ' ') FROM "
                                    "(SELECT CAMPO, COMPRIMENTOEDIT FROM CAMPOS WHERE INDICE IN (:A, :B) ORDER BY CAMPO)"),
                     {{QStringLiteral("A"), campoNome}, {QStringLiteral("B"), campoCpf}})
                  .toString(),
              QStringLiteral("CPF=120 NOME=350"));
}

TEST_F(RegistriesTest, SearchingADomainMovesOnlyToAnExactName)
{
    RowSet &dominio = dados->rowSet(QStringLiteral("Dominio"));
    dominio.open();
    // locate moves the domain row set to the row whose CAMPO equals the text.
    ASSERT_TRUE(FieldDomains::locate(dominio, QStringLiteral("CEP")));
    EXPECT_EQ(dominio.value(QStringLiteral("CAMPO")).toString(), QStringLiteral("CEP"));
    // Empty text, a prefix and a lower-case spelling all fail, and after each failure the cursor
    // stays on CEP.
    for (const char *text : {"", "CE", "cep"}) {
        EXPECT_FALSE(FieldDomains::locate(dominio, QString::fromLatin1(text))) << text;
        EXPECT_EQ(dominio.value(QStringLiteral("CAMPO")).toString(), QStringLiteral("CEP")) << text;
    }
}

// --- standard functions ---------------------------------------------------------

TEST_F(RegistriesTest, FunctionSearchIsByPartOfTheNameWithItsLetterCase)
{
    // The names differ in letter case and one holds an apostrophe. Together they show that the
    // search is a case-sensitive substring match that does not trip on quotes.
    for (const char *nome : {"ValidaCPF", "MascaraCPF", "validacpf_antiga", "Data d'Hoje"})
        addLibraryFunction(nome);
    RowSet &library = dados->rowSet(QStringLiteral("FuncoesPadroes"));
    StandardFunctions::search(library, QStringLiteral("CPF"));
    EXPECT_EQ(libraryNames(), (QStringList{QStringLiteral("MascaraCPF"), QStringLiteral("ValidaCPF")}));
    StandardFunctions::search(library, QStringLiteral("cpf"));
    EXPECT_EQ(libraryNames(), QStringList{QStringLiteral("validacpf_antiga")});
    // An apostrophe is a letter like any other.
    StandardFunctions::search(library, QStringLiteral("d'H"));
    EXPECT_EQ(libraryNames(), QStringList{QStringLiteral("Data d'Hoje")});
    // Blank search text gives back all four rows.
    StandardFunctions::search(library, QStringLiteral("  "));
    EXPECT_EQ(libraryNames().size(), 4);
}

TEST_F(RegistriesTest, ChoosingALibraryFunctionFillsThePagesFunctionRow)
{
    addLibraryFunction("ValidaCPF");
    openPage(pacientes, paciente);
    RowSet &funcoes = dados->rowSet(QStringLiteral("Funcoes"));
    funcoes.open();
    // The appended row is the target of the copy. The check below finds it in FUNCOES under the
    // page's key, so after copyToPageFunction the row is stored with the page and the library
    // function's description, file, code and lib.
    ASSERT_EQ(funcoes.append(), RowSet::Outcome::Done);
    const QList<StandardFunctions::LibraryFunction> list = StandardFunctions::list(*dados);
    ASSERT_EQ(list.size(), 1);
    EXPECT_TRUE(StandardFunctions::copyToPageFunction(list.first(), funcoes));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DESCRICAO || '|' || ARQUIVO || '|' || FUNCAO || '|' || LIB FROM FUNCOES "
                                    "WHERE PAGINA = :P"),
                     {{QStringLiteral("P"), pacientes}})
                  .toString(),
              QStringLiteral("ValidaCPF|funcoes.js|function x(){}|lib()"));
}

TEST_F(RegistriesTest, AddingAFunctionToAnEventCallsItAndGivesThePageItOnce)
{
    addLibraryFunction("ValidaCPF");
    openPage(pacientes, paciente);
    RowSet &library = dados->rowSet(QStringLiteral("FuncoesPadroes"));
    library.open();
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("CPF")));
    // Both events on CPF get the function's call text. The page's FUNCOES still ends with a single
    // ValidaCPF row, not one per event.
    EXPECT_TRUE(EventEditing::adicionar(*dados, QStringLiteral("ONBLUR")));
    EXPECT_TRUE(EventEditing::adicionar(*dados, QStringLiteral("ONCHANGE")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ONBLUR || '|' || ONCHANGE FROM CAMPOS WHERE INDICE = :I"),
                     {{QStringLiteral("I"), campoCpf}})
                  .toString(),
              QStringLiteral("ValidaCPF(this)|ValidaCPF(this)"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM FUNCOES WHERE PAGINA = :P AND DESCRICAO = 'ValidaCPF'"),
                     {{QStringLiteral("P"), pacientes}})
                  .toInt(),
              1);
}

TEST_F(RegistriesTest, ColourChangeOnlyForFocusAndBlur)
{
    // Focus turns the field yellow and blur turns it back to white. Any other event gives no
    // value.
    EXPECT_EQ(EventEditing::mudancaDeCor(QStringLiteral("ONFOCUS")), QStringLiteral("mudacor(this,'yellow')"));
    EXPECT_EQ(EventEditing::mudancaDeCor(QStringLiteral("ONBLUR")), QStringLiteral("mudacor(this,'white')"));
    EXPECT_FALSE(EventEditing::mudancaDeCor(QStringLiteral("ONCLICK")).has_value());
}

// --- option lists -------------------------------------------------------------------

TEST_F(RegistriesTest, APresetReplacesTheOptionListUntilPosted)
{
    openPage(pacientes, paciente);
    ASSERT_TRUE(dados->Campos().locate(QStringLiteral("CAMPO"), QStringLiteral("NOME")));
    const QList<OptionListPresets::Preset> &presets = OptionListPresets::all();
    // The first preset holds 27 UF codes, checked through a few real codes and one that is not a
    // code. The last preset ends with Outros.
    ASSERT_EQ(presets.size(), 3);
    const QStringList ufs = presets.at(0).text.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(ufs.size(), 27);
    EXPECT_TRUE(ufs.contains(QStringLiteral("PR")) && ufs.contains(QStringLiteral("AC")) &&
                ufs.contains(QStringLiteral("PI")) && !ufs.contains(QStringLiteral("PN")));
    EXPECT_TRUE(presets.at(2).text.endsWith(QStringLiteral("Outros")));
    // apply puts Campos into Edit and leaves posting to the caller. After the post, VALORPOPUP
    // holds the preset text unchanged.
    ASSERT_TRUE(OptionListPresets::apply(dados->Campos(), presets.at(2)));
    EXPECT_EQ(dados->Campos().state(), RowSet::State::Edit);
    ASSERT_EQ(dados->Campos().post(), RowSet::Outcome::Done);
    EXPECT_EQ(scalar(QStringLiteral("SELECT VALORPOPUP FROM CAMPOS WHERE INDICE = :I"),
                     {{QStringLiteral("I"), campoNome}})
                  .toString(),
              QStringLiteral("Solteiro(a)\nCasado(a)\nDivorciado(a)\nSep. Judicial\nOutros"));
}

TEST_F(RegistriesTest, APresetOnALockedPageIsRefused)
{
    // With the page locked, apply refuses and Campos stays in Browse.
    run(QStringLiteral("UPDATE PAGINAS SET TRAVADO = 'S' WHERE INDICE = :P"), {{QStringLiteral("P"), pacientes}});
    openPage(pacientes, paciente);
    EXPECT_FALSE(OptionListPresets::apply(dados->Campos(), OptionListPresets::all().at(0)));
    EXPECT_EQ(dados->Campos().state(), RowSet::State::Browse);
}

// --- configuration ------------------------------------------------------------------

TEST_F(RegistriesTest, TheConfigurationRowIsMadeOnceAndTakesThePickedPaths)
{
    RowSet &configuracao = dados->rowSet(QStringLiteral("Configuracao"));
    ASSERT_TRUE(BrowserSettings::ensureRow(configuracao));
    // The second call finds the row the first one made, so CONFIGURACAO ends with one row carrying
    // the chosen path.
    ASSERT_TRUE(BrowserSettings::ensureRow(configuracao));
    EXPECT_TRUE(BrowserSettings::setPath(configuracao, QStringLiteral("CHROME"), QStringLiteral("/usr/bin/chromium")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) || '|' || MAX(CHROME) FROM CONFIGURACAO")).toString(),
              QStringLiteral("1|/usr/bin/chromium"));
}

// --- converted sources ----------------------------------------------------------------

TEST_F(RegistriesTest, SavingASourceNeedsAProjectThenKeepsOneRowPerDescription)
{
    ConvertedSources sources(*dados, ui);
    const ConvertedSources::Source first{QStringLiteral("Cadastro d'Água"), QStringLiteral("agua.php"),
                                         QStringLiteral("Dim x"), QStringLiteral("$x;")};
    // Saving is refused with the noProject message until a project is open.
    EXPECT_FALSE(sources.save(first));
    EXPECT_EQ(ui.messages().last(), ConvertedSources::noProject);

    openProject();
    ASSERT_TRUE(sources.save(first));
    // Saving the same description again updates its row instead of adding one, so only the newer
    // content remains.
    ConvertedSources::Source again = first;
    again.conteudo = QStringLiteral("$x = 0;");
    ASSERT_TRUE(sources.save(again));
    ASSERT_TRUE(sources.save({QStringLiteral("Outro"), QStringLiteral("outro.php"), QString(), QString()}));
    // COALESCE turns a null CONTEUDO into empty text, so the source saved with empty content shows
    // as "Outro=". The description with an apostrophe and an accent is stored as given.
    EXPECT_EQ(scalar(QStringLiteral("SELECT LIST(DESCRICAO || '=' || COALESCE(CAST(CONTEUDO AS VARCHAR(50)), ''), ' ') FROM "
                                    "(SELECT DESCRICAO, CONTEUDO FROM FONTES WHERE PROJETO = :P ORDER BY DESCRICAO)"),
                     {{QStringLiteral("P"), clinica}})
                  .toString(),
              QStringLiteral("Cadastro d'Água=$x = 0; Outro="));
}

TEST_F(RegistriesTest, ExportWritesIntoTheProjectFolder)
{
    QTemporaryDir site;
    // The project's CAMINHO is pointed at a temporary folder before openProject, so the opened
    // project carries that path.
    run(QStringLiteral("UPDATE PROJETO SET CAMINHO = :C WHERE PROJETO = :P"),
        {{QStringLiteral("C"), site.path()}, {QStringLiteral("P"), clinica}});
    openProject();
    ConvertedSources sources(*dados, ui);
    ASSERT_TRUE(sources.exportText(QStringLiteral("saida.php"), QStringLiteral("print 1;")));
    QFile written(site.filePath(QStringLiteral("saida.php")));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray("print 1;"));
    // The success message joins its text and the written file's full path with a carriage return.
    EXPECT_EQ(ui.messages().last(),
              QStringLiteral("Arquivo Criado com Sucesso. \r") + site.filePath(QStringLiteral("saida.php")));
}

} // namespace

// The PHP data endpoints as generated text: the listing's _serv, the record
// save _dados and the detail save _sub_dados.

#include "ListingFixture.h"

#include "generation/DadosPHP.h"
#include "generation/ServPHP.h"
#include "generation/SubDadosPHP.h"

// Tests of the generated PHP data endpoints over ListingFixture's patient listing.
class DataEndpointsPHPTest : public ListingFixture
{
  protected:
    // Runs the listing endpoint generator and reads paciente_serv.php from the page's folder.
    QString serv()
    {
        GenerationContext c = context();
        GeraServPHP(c);
        return utf8(pageFile(QStringLiteral("paciente_serv.php")));
    }
    // Runs the record-save generator and reads a file under cadastros/, for example
    // paciente/paciente_dados.php.
    QString dadosOf(const QString &file)
    {
        GenerationContext c = context();
        GeraDadosPHP(c);
        return utf8(sitePath(QStringLiteral("cadastros/") + file));
    }
};

// Checks that every request value in the listing endpoint is bound and that every column name
// comes from the column map.
TEST_F(DataEndpointsPHPTest, ServBindsEveryRequestValueAndTakesNamesFromTheColumnMap)
{
    patientPage();
    const QString text = serv();
    // Most checks below look for a whole line rather than a fragment, so a match cannot be split
    // across statements.
    const QStringList lines = trimmedLines(text);
    // The generator must report nothing. On failure, its messages are printed one per line.
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();

    // Paging: FIRST and SKIP are parameters, from bounded integers; a page of
    // the second half is read from the end in the opposite order and turned
    // back; the page next to (or before) the last one served continues from
    // its key, a parameter too.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("$sql = 'SELECT FIRST ? SKIP ? ' . $corpo . $onde . $agrupamento . ' ORDER BY ' . $ordem;")));
    // A few rows found are read without walking the order's index; none, not at all.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "if ($where !== '1=1' && !$contagemLimitada && $recordsFiltered < KIT_GRADE_POUCOS) {")));
    EXPECT_TRUE(lines.contains(QStringLiteral("if ($where === '1=1' || $recordsFiltered > 0) {")));
    // FIRST's value and then SKIP's value come before the WHERE values, in the same order as the ?
    // in the SQL above.
    EXPECT_TRUE(lines.contains(QStringLiteral("$valores = array_merge([$quantos, $pular], $valoresOnde);")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("$onde = ' WHERE ' . $condicaoBloco . $restricoes . ' AND ' . $where;")));
    // A continuation query takes only FIRST and compares the key against a bound ?. It uses the
    // reversed order when the page is read from the end.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "$sql = 'SELECT FIRST ? ' . $corpo . $onde . ' AND A.ID ' . $operador . ' ?' . $agrupamento . ' ORDER "
        "BY ' . ($doFim ? $ordemInversa : $orderBy);")));
    // The length comes first, then the WHERE values, then the key the last page stopped at,
    // matching the placeholders left to right.
    EXPECT_TRUE(lines.contains(QStringLiteral("$valores = array_merge([$length], $valoresOnde, [$chaveLimite]);")));
    // A continuation is only used when the listing is ordered by the key alone, ascending or
    // descending.
    EXPECT_TRUE(lines.contains(QStringLiteral("$continuacao = in_array($orderBy, [\"A.ID DESC\", \"A.ID ASC\"], true)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("kit_grade_lembrar(basename(__FILE__), $assinatura, $start, $chaves);")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$data = array_reverse($data);")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$ordemInversa = \"A.ID ASC\";")));
    // The page length falls back to 10 and is kept between 1 and 1000.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$length = $lerInteiro($_GET['length'] ?? null, 10, 1, 1000);")));
    // The start falls back to 0, with 2147483647, the largest 32-bit signed integer, as its upper
    // bound.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$start = $lerInteiro($_GET['start'] ?? null, 0, 0, 2147483647);")));

    // The column map: the group of NOME and CPF is column 1, the lookup's
    // description is searched in its own table.
    EXPECT_TRUE(lines.contains(QStringLiteral("1 => [\"A.NOME\", \"A.CPF\"],")));
    // The key is column 2 and the lookup's stored id is column 3.
    EXPECT_TRUE(lines.contains(QStringLiteral("2 => [\"A.ID\"],")));
    EXPECT_TRUE(lines.contains(QStringLiteral("3 => [\"A.CONVENIO\"],")));
    // Column 4 orders by the description in the joined table T1, not by the stored id.
    EXPECT_TRUE(lines.contains(QStringLiteral("4 => [\"T1.NOME\"],")));

    // The searches: each listed field's column for the site library to
    // compare by its type; a document kept as digits; the lookup's
    // description in its own table, found through the listing's key column.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "1 => [['expressao' => \"A.NOME\", 'tabela' => \"PACIENTE\", 'coluna' => \"NOME\"], "
        "['expressao' => \"A.CPF\", 'tabela' => \"PACIENTE\", 'coluna' => \"CPF\", 'digitos' => true]],")));
    EXPECT_TRUE(lines.contains(QStringLiteral("4 => [['expressao' => \"A.CONVENIO\", 'tabela' => \"CONVENIOS\", "
                                              "'coluna' => \"NOME\", 'chave' => \"ID\"]],")));
    // The same lookup spec appears again in the list the global search walks.
    EXPECT_TRUE(lines.contains(QStringLiteral("['expressao' => \"A.CONVENIO\", 'tabela' => \"CONVENIOS\", "
                                              "'coluna' => \"NOME\", 'chave' => \"ID\"],")));
    // The global search and each column search go through kit_grade_busca, which returns a
    // condition and adds its values to $params.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("$where .= ' AND ' . kit_grade_busca($pdo, $buscaGlobal, $searchValue, $params);")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "$where .= ' AND ' . kit_grade_busca($pdo, $colunasBusca[$indice], $valor, $params);")));
    // Counts: the total kept for a while, the filtered count up to its limit;
    // a limited count is never read from the end.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "$recordsTotal = kit_grade_total($pdo, \"PACIENTE\", 'SELECT COUNT(A.ID) ' . $deTotal . ' WHERE ' . "
        "$condicaoBloco . $restricoes, $paramsRestricoes);")));
    // The filtered count selects a constant per row, with the joins, block condition,
    // restrictions, search and grouping, so grouped rows count once per group.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "[$recordsFiltered, $contagemLimitada] = kit_grade_filtrados($pdo, '1 AS UM ' . $de . ' WHERE ' . "
        "$condicaoBloco . $restricoes . ' AND ' . $where . $agrupamento,")));
    // Reading from the end is chosen only when the count is exact and the start lies past the
    // remaining rows.
    EXPECT_TRUE(lines.contains(QStringLiteral("$doFim = !$contagemLimitada && ($start > $restantes);")));
    EXPECT_TRUE(lines.contains(QStringLiteral("'contagemLimitada' => $contagemLimitada,")));

    // Order: the key descending by default, a known column ASC or DESC only.
    EXPECT_TRUE(lines.contains(QStringLiteral("$orderBy = \"A.ID DESC\";")));
    // Any direction other than exactly "asc" becomes DESC.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$direcao = (($ordem['dir'] ?? '') === 'asc') ? ' ASC' : ' DESC';")));
    // A requested column is used only if the map has an expression for it; otherwise the key order
    // stays.
    EXPECT_TRUE(lines.contains(QStringLiteral("if (isset($colunasMap[$colunaOrdem][0])) {")));

    // Date and interval filters are parameters too.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$filtro = $lerData($_GET[\"datanascimento_inicial\"] ?? null);")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$where .= \" AND A.DATANASCIMENTO >= ? \";")));
    // The final bound of UF is read as a number, giving an upper limit with <=.
    EXPECT_TRUE(lines.contains(QStringLiteral("$filtro = $lerNumero($_GET[\"uf_final\"] ?? null);")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$where .= \" AND A.UF <= ? \";")));

    // The lookup join: optional, so LEFT.
    EXPECT_TRUE(text.contains(QStringLiteral("\"        LEFT  JOIN CONVENIOS T1 ON (T1.ID=A.CONVENIO)\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("T1.NOME AS CONVENIOS_NOME")));
    // The search value never appears concatenated into the SQL text.
    EXPECT_FALSE(text.contains(QStringLiteral("$_GET['search']['value'] . ")));
    EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_serv.php"))), QString());
}

TEST_F(DataEndpointsPHPTest, ServRowsActionColumnAndGroupedCell)
{
    // BOTAOCHAMAR set to "S" adds the call button to each row.
    patientPage({}, {{QStringLiteral("BOTAOCHAMAR"), QStringLiteral("S")}});
    const QString text = serv();
    // The grouped cell joins the escaped NOME and the formatted CPF with "|". Any "|" inside a
    // value is written as &#124;, so the cell always splits back into two parts.
    EXPECT_TRUE(text.contains(
        QStringLiteral("str_replace('|', '&#124;', htmlspecialchars((string) (($campo[\"NOME\"] ?? "
                       "null) ?? ''), ENT_QUOTES | ENT_SUBSTITUTE, \"UTF-8\")) . \"|\" . "
                       "str_replace('|', '&#124;', formatarCPF(($campo[\"CPF\"] ?? null))),")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("onclick=\"alterar(' . $chaveJs . ')\"><img src=\"/imagens/editar.png\" "
                                     "width=\"16\" height=\"16\" alt=\"Editar\">")));
    // A user with view right only gets a separate branch of row buttons.
    EXPECT_TRUE(text.contains(QStringLiteral("} elseif ($pode_visualizar) {")));
    // Every action receives the row key as $chaveJs.
    EXPECT_TRUE(text.contains(QStringLiteral("onclick=\"ExclusaoPACIENTE(' . $chaveJs . ')\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("onclick=\"BtChamarPACIENTE(' . $chaveJs . ')\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("onclick=\"auditPACIENTE(' . $chaveJs . ')\">❓</button>")));
    EXPECT_TRUE(text.contains(QStringLiteral("FormatDate2(($campo[\"DATANASCIMENTO\"] ?? null))")));
    // SEXO is shown by comparing its stored value with 'M'.
    EXPECT_TRUE(text.contains(QStringLiteral("$sexo = ($valorSexo === 'M')")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"/imagens/ativo_s.png\" alt=\"S\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("T1.NOME AS CONVENIOS_NOME")));
}

TEST_F(DataEndpointsPHPTest, ServRestrictsToTheCompanyInEveryCountAndTheAttendanceWithoutMenu)
{
    QList<QVariantMap> rows = patientFields();
    // The fourth field, the CONVENIO lookup, is made required.
    rows[3].insert(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"));
    // SEMMENU restricts rows to the session's attendance, MULTIEMPRESA to the session's company,
    // and STRINGSQL supplies the block's own condition.
    patientPage({{QStringLiteral("SEMMENU"), QStringLiteral("S")}},
                {{QStringLiteral("MULTIEMPRESA"), QStringLiteral("S")},
                 {QStringLiteral("STRINGSQL"),
                  QStringLiteral("SELECT * FROM PACIENTE A WHERE A.ATIVO = 'S' ORDER BY A.NOME")}},
                rows);
    const QString text = serv();
    const QStringList lines = trimmedLines(text);
    // Only the WHERE part of the block's SQL is kept, in parentheses, without its ORDER BY.
    EXPECT_TRUE(lines.contains(QStringLiteral("$condicaoBloco = \"(A.ATIVO = 'S')\";")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$restricoes .= ' AND (A.EMPRESACNPJ = ?)';")));
    // The company comes from the session's CNPJ and falls back to an empty string.
    EXPECT_TRUE(lines.contains(QStringLiteral("$paramsRestricoes[] = (string) ($_SESSION['CNPJ'] ?? '');")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$restricoes .= ' AND (A.ATENDIMENTO = ?)';")));
    // The total count carries the block's condition and the restrictions, over
    // the table alone.
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "$recordsTotal = kit_grade_total($pdo, \"PACIENTE\", 'SELECT COUNT(A.ID) ' . $deTotal . ' WHERE ' . "
        "$condicaoBloco . $restricoes, $paramsRestricoes);")));
    // The block condition names only A, so the total reads PACIENTE without joins.
    EXPECT_TRUE(lines.contains(QStringLiteral("$deTotal = \" FROM PACIENTE A\";")));
    // A required lookup becomes an INNER JOIN.
    EXPECT_TRUE(text.contains(QStringLiteral("\"        INNER JOIN CONVENIOS T1 ON (T1.ID=A.CONVENIO)\"")));
    // The required lookup's inner join may drop rows: without filters the
    // rows are counted with the joins, not taken from the total.
    EXPECT_FALSE(lines.contains(QStringLiteral("$recordsFiltered = $recordsTotal; // nenhum filtro: a mesma contagem")));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "$recordsFiltered = kit_grade_total($pdo, \"PACIENTE\", 'SELECT COUNT(A.ID) ' . $de . ' WHERE ' . "
        "$condicaoBloco . $restricoes, $paramsRestricoes);")));
    EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_serv.php"))), QString());
}

// The total count reads the table alone unless the block's own condition
// names a joined alias or the block's own select gives the FROM; without
// filters the filtered count is the total when the joins keep every row.
TEST_F(DataEndpointsPHPTest, ServTotalCountJoinsOnlyWhatTheBlockConditionNeeds)
{
    // One block setup, and whether the total count reads the table alone and the unfiltered count
    // is taken from the total.
    struct Case
    {
        const char *name;
        QVariantMap block;
        bool requiredLookup;
        QString totalFrom;
        bool filteredFromTotal;
    };
    // The total reads only PACIENTE under alias A.
    const QString alone = QStringLiteral("$deTotal = \" FROM PACIENTE A\";");
    // The total reuses the full FROM with its joins.
    const QString joined = QStringLiteral("$deTotal = $de;");
    const QList<Case> cases{
        {"no condition", {}, false, alone, true},
        {"own condition on the table",
         {{QStringLiteral("STRINGSQL"), QStringLiteral("SELECT * FROM PACIENTE A WHERE A.ATIVO = 'S'")}},
         false,
         alone,
         true},
        {"own condition on a lookup",
         {{QStringLiteral("STRINGSQL"),
           QStringLiteral("SELECT * FROM PACIENTE A WHERE T1.NOME <> 'Particular' ORDER BY A.NOME")}},
         false,
         joined,
         true},
        {"required lookup", {}, true, alone, false},
        {"block's own select",
         {{QStringLiteral("NAOMUDARSTRINGSQL"), QStringLiteral("S")},
          {QStringLiteral("STRINGSQL"),
           QStringLiteral("SELECT A.ID, A.NOME FROM PACIENTE A JOIN CONVENIOS C ON (C.ID = A.CONVENIO) "
                          "WHERE C.NOME <> 'Particular'")}},
         false,
         joined,
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<QVariantMap> rows = patientFields();
        // rows[3] is the CONVENIO lookup, the same field made required in the earlier test.
        if (c.requiredLookup)
            rows[3].insert(QStringLiteral("OBRIGATORIO"), QStringLiteral("S"));
        patientPage({}, c.block, rows);
        const QString text = serv();
        const QStringList lines = trimmedLines(text);
        EXPECT_TRUE(lines.contains(c.totalFrom));
        // The shortcut line must be present exactly when the case expects the filtered count to
        // equal the total.
        EXPECT_EQ(lines.contains(
                      QStringLiteral("$recordsFiltered = $recordsTotal; // nenhum filtro: a mesma contagem")),
                  c.filteredFromTotal);
        EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_serv.php"))), QString());
    }
}

TEST_F(DataEndpointsPHPTest, NamesThatAreNotPlainIdentifiersAreRefused)
{
    QList<QVariantMap> rows = patientFields();
    // A table name carrying a space, a semicolon and more SQL.
    rows[3].insert(QStringLiteral("TABELAORIGEM"), QStringLiteral("CONVENIOS T1; DROP TABLE X"));
    patientPage({}, {}, rows);
    serv();
    // Exactly one message is raised, naming which name was refused and its text.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(
        ui.messages().first().startsWith(QStringLiteral("Nome inválido para o SQL gerado: tabela de origem "
                                                        "\"CONVENIOS T1; DROP TABLE X\"")));
    // A refused name stops generation before any file is written.
    EXPECT_TRUE(writtenFiles().isEmpty());
}

TEST_F(DataEndpointsPHPTest, DadosInsertsWithReturningAndUpdatesOnlyWhatChanged)
{
    patientPage();
    const QString text = dadosOf(QStringLiteral("paciente/paciente_dados.php"));
    const QStringList lines = trimmedLines(text);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("$retorno = \"location:paciente_tela.php\";")));
    // Only the columns in $nomes are inserted, with one ? for each. RETURNING ID gives the new key
    // used in the redirect.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("$sql = \"INSERT INTO PACIENTE (\" . implode(', ', $nomes) . ') VALUES (' . "
                       "implode(', ', array_fill(0, count($nomes), '?')) . \" ) RETURNING ID\";")));
    // After an insert the redirect carries the new key with sucesso=I. After an update it carries
    // the edited key with sucesso=A.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("$retorno .= '?atitude=' . rawurlencode((string) $novaChave) . '&sucesso=I';")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$retorno .= '?atitude=' . rawurlencode($OPCAO) . '&sucesso=A';")));
    // The current row is read by key so the update can compare it with what was posted.
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$atual = $pdo->prepare(\"SELECT * FROM PACIENTE WHERE ID = ?\");")));
    // Only the columns the form sent and the user changed are written.
    EXPECT_TRUE(lines.contains(QStringLiteral("if ($atribuicoes !== []) {")));
    // PACIENTE carries the viewing stamp: the update stamps it too.
    EXPECT_TRUE(text.contains(
        QStringLiteral("'USERVISUALIZADOR = ?', 'DATAVISUALIZADOR = ?', 'VERSAO3 = ?', 'IP3 = ?'")));
    // The read-only key is not saved; values per kind.
    EXPECT_FALSE(text.contains(QStringLiteral("$vlID")));
    // A checkbox saves "S" for any non-blank posted value and "N" otherwise.
    EXPECT_TRUE(lines.contains(
        QStringLiteral("$vlATIVO = (trim((string) $postado(\"ATIVO\")) !== '') ? 'S' : 'N';")));
    // CPF is stored with its symbols removed.
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlCPF = remover_simbolos((string) $postado(\"CPF\"));")));
    // Lookup and choice fields are posted under a "cp" prefix.
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlCONVENIO = $postado(\"cpCONVENIO\");")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$vlDATANASCIMENTO = $dataPostada($postado(\"DATANASCIMENTO\"));")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlSEXO = $postado(\"cpSEXO\");")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlNOME = (string) $postado(\"NOME\");")));
    // The trigger exceptions of the demo database, read from its catalogue.
    EXPECT_TRUE(text.contains(QStringLiteral("if (preg_match(\"/\\\\bE_CPF_INVALIDO\\\\b/\", $erro)) {")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("$mensagemErro = \"CPF inválido. Confira os dígitos informados. \";")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("$mensagemErro = \"Não foi possível gravar o registro de Cadastro de Pacientes. \" . "
                                     "handleFirebirdException($e);")));
    // Each refusal names the field it concerns, read from the table's own triggers.
    EXPECT_TRUE(text.contains(QStringLiteral("\"E_CPF_INVALIDO\" => \"CPF\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("\"E_NASCIMENTO_FUTURO\" => \"DATANASCIMENTO\"")));
    // E_HORARIO_INVALIDO is not among PACIENTE's triggers, so it gets no field.
    EXPECT_FALSE(text.contains(QStringLiteral("\"E_HORARIO_INVALIDO\"")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$avisar($mensagemErro, $statusErro, $campoErro);")));
    EXPECT_TRUE(lines.contains(QStringLiteral("header($retorno);")));
    EXPECT_TRUE(text.contains(QStringLiteral("case 'HORA':")));
    EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_dados.php"))), QString());
}

TEST_F(DataEndpointsPHPTest, DebugSqlPrintsTheStatementsAndDoesNotRedirect)
{
    // With xDebug on, the statements are printed instead of run.
    session.xDebug = true;
    patientPage();
    const QString text = dadosOf(QStringLiteral("paciente/paciente_dados.php"));
    EXPECT_FALSE(text.contains(QStringLiteral("$res = $pdo->prepare($sql);")));
    EXPECT_FALSE(text.contains(QStringLiteral("header($retorno);")));
    // Both statements print their SQL escaped, and nothing is prepared or redirected.
    EXPECT_EQ(text.count(QStringLiteral("echo htmlspecialchars($sql)")), 2);
    EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_dados.php"))), QString());
}

TEST_F(DataEndpointsPHPTest, MultiCompanyAndPageWithoutMenuPutSessionValuesFirst)
{
    patientPage({{QStringLiteral("SEMMENU"), QStringLiteral("S")}},
                {{QStringLiteral("MULTIEMPRESA"), QStringLiteral("S")}});
    const QString text = dadosOf(QStringLiteral("paciente/paciente_dados.php"));
    // The three positions fix the order of the columns in the save list.
    const int attendance = text.indexOf(QStringLiteral("['NOME' => \"ATENDIMENTO\","));
    const int company = text.indexOf(QStringLiteral("['NOME' => \"EMPRESACNPJ\","));
    const int name = text.indexOf(QStringLiteral("['NOME' => \"NOME\","));
    EXPECT_GE(attendance, 0);
    // ATENDIMENTO comes first, then EMPRESACNPJ, then the form's own NOME.
    EXPECT_GT(company, attendance);
    EXPECT_GT(name, company);
    // The attendance comes from the session and falls back to 0, never from the form.
    EXPECT_TRUE(text.contains(QStringLiteral("$vlATENDIMENTO = (int) ($_SESSION['CLPPACIENTE'] ?? 0);")));
    // A record of another company is neither read nor moved.
    EXPECT_TRUE(text.contains(QStringLiteral("\"SELECT * FROM PACIENTE WHERE ID = ? AND EMPRESACNPJ = ?\"")));
    EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_dados.php"))), QString());
}

TEST_F(DataEndpointsPHPTest, SubDadosForEveryActiveDetailBlock)
{
    // The attendance page has an active ATENDIMENTO_ITENS detail block.
    attendancePage();
    GenerationContext c = context();
    GeraSubDadosPHP(c);
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().join(u'\n').toStdString();
    const QString path = sitePath(QStringLiteral("cadastros/atendimentos/atendimento_itens_sub_dados.php"));
    const QString text = utf8(path);
    const QStringList lines = trimmedLines(text);
    EXPECT_TRUE(lines.contains(QStringLiteral("<title>Sub_ATENDIMENTO_ITENS</title>")));
    EXPECT_TRUE(lines.contains(
        QStringLiteral("<meta name=\"description\" content=\"Gravação de Sub-Detalhe ATENDIMENTO_ITENS\">")));
    // Detail fields are posted with a "2" suffix so they do not clash with the master form's
    // names.
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlOPCAO2 = trim((string) ($postado(\"OPCAO2\") ?? ''));")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlPROCEDIMENTO = $postado(\"cpPROCEDIMENTO2\");")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$vlQUANTIDADE = (string) $postado(\"QUANTIDADE2\");")));
    // The master key column is always first, with its value taken from $MASTER.
    EXPECT_TRUE(lines.contains(QStringLiteral("$nomes = [\"ATENDIMENTO\"];")));
    EXPECT_TRUE(lines.contains(QStringLiteral("$valores = [$MASTER];")));
    EXPECT_TRUE(
        lines.contains(QStringLiteral("$retorno = \"location:atendimentos_tela.php?atitude=\" . $MASTER;")));
    // The master column is never read from the post.
    EXPECT_FALSE(text.contains(QStringLiteral("$vlATENDIMENTO")));
    // A detail row is read only together with its master, so another master's item is not touched.
    EXPECT_TRUE(text.contains(
        QStringLiteral("\"SELECT * FROM ATENDIMENTO_ITENS WHERE ID = ? AND ATENDIMENTO = ?\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<img src=\"/imagens/nofind.png\" alt=\"\">")));
    EXPECT_TRUE(text.contains(QStringLiteral("Erro capturado: ")));
    EXPECT_EQ(phpLint(path), QString());
}

TEST_F(DataEndpointsPHPTest, DadosReadsEachKindAsItsFormPostsIt)
{
    struct Case
    {
        QVariantMap field;
        QStringList expected;
    };
    // One field of each kind, with the lines it must generate.
    const QList<Case> cases{
        {f(QStringLiteral("FLAG"), QStringLiteral("Flag"), QStringLiteral("ONOFF"),
           {{QStringLiteral("VALORPOPUP"), QStringLiteral("Xy")}}),
         {QStringLiteral("$vlFLAG = (trim((string) $postado(\"FLAG\")) !== '') ? \"X\" : null;")}},
        {f(QStringLiteral("FONE"), QStringLiteral("Fone"), QStringLiteral("TELEFONE")),
         {QStringLiteral("$vlFONE = remover_simbolos((string) $postado(\"FONE\"));"),
          QStringLiteral("$vlFONE = ($vlFONE === '') ? null : $vlFONE;")}},
        {f(QStringLiteral("CHEGADA"), QStringLiteral("Chegada"), QStringLiteral("TIMESTAMP"),
           {{QStringLiteral("OBRIGATORIO"), QStringLiteral("S")}}),
         {QStringLiteral("$vlCHEGADA = kit_data_hora_postada($postado(\"CHEGADA\"));")}},
        {f(QStringLiteral("PESO"), QStringLiteral("Peso"), QStringLiteral("NUMERO")),
         {QStringLiteral("$vlPESO = kit_numero_postado($postado(\"PESO\"));"),
          QStringLiteral("$vlPESO = ($vlPESO === null) ? null : (($vlPESO === '') ? '0' : $vlPESO);")}},
        {f(QStringLiteral("PRECO"), QStringLiteral("Preço"), QStringLiteral("DINHEIRO")),
         {QStringLiteral("$vlPRECO = kit_numero_postado($postado(\"PRECO\"));"),
          QStringLiteral("$vlPRECO = ($vlPRECO === null || $vlPRECO === '') ? null : $vlPRECO;")}},
        {f(QStringLiteral("NIVEL"), QStringLiteral("Nível"), QStringLiteral("RANGE")),
         {QStringLiteral("$vlNIVEL = $postado(\"cpNIVEL\");")}},
        {f(QStringLiteral("TIPOX"), QStringLiteral("Tipo"), QStringLiteral("COMBO")),
         {QStringLiteral("$vlTIPOX = $postado(\"cpTIPOX\");"),
          QStringLiteral("$vlTIPOX = ($vlTIPOX === null || $vlTIPOX === '') ? null : $vlTIPOX;")}},
        {f(QStringLiteral("SENHA"), QStringLiteral("Senha"), QStringLiteral("PASSWORD")),
         {QStringLiteral("$vlSENHA = ($vlSENHA === null || $vlSENHA === '') ? null : password_hash($vlSENHA, "
                         "PASSWORD_DEFAULT);"),
          QStringLiteral("if ($vlSENHA !== null) {")}},
        {f(QStringLiteral("LONGE"), QStringLiteral("Longe"), QStringLiteral("TEXTO"),
           {{QStringLiteral("LINHA"), 999}}),
         {}},
        {f(QStringLiteral("SOLEITURA"), QStringLiteral("Leitura"), QStringLiteral("TEXTO"),
           {{QStringLiteral("LEITURASOMENTE"), QStringLiteral("S")}}),
         {}},
        {f(QStringLiteral("RETRATO"), QStringLiteral("Foto"), QStringLiteral("FOTO")), {}},
    };
    for (const Case &c : cases) {
        // Each case is the key, NOME and the field under test, so only that field's lines differ.
        patientPage(
            {}, {},
            {key(), f(QStringLiteral("NOME"), QStringLiteral("Nome"), QStringLiteral("TEXTO")), c.field});
        const QString name = c.field.value(QStringLiteral("CAMPO")).toString();
        const QStringList lines = trimmedLines(dadosOf(QStringLiteral("paciente/paciente_dados.php")));
        for (const QString &expected : c.expected)
            EXPECT_TRUE(lines.contains(expected)) << expected.toStdString();
        // Fields the form does not post are not saved at all.
        EXPECT_EQ(lines.filter(QStringLiteral("$vl") + name).isEmpty(), c.expected.isEmpty())
            << name.toStdString();
    }
}

// The export runs the listing's own endpoint, so the same bound search, order
// and view right hold; the endpoint then reads every row and writes each one
// as it is built instead of keeping a page.
TEST_F(DataEndpointsPHPTest, ExportRunsTheServEndpointAndStreamsEveryRowOfItsSearch)
{
    patientPage();
    const QStringList serv = trimmedLines(this->serv());
    const QString exportar = utf8(pageFile(QStringLiteral("paciente_exportar.php")));
    // The export defines KIT_EXPORTAR with the page name and then loads the listing endpoint
    // itself.
    EXPECT_TRUE(exportar.contains(QStringLiteral("define('KIT_EXPORTAR', \"paciente\");")));
    EXPECT_TRUE(exportar.contains(QStringLiteral("require __DIR__ . \"/paciente_serv.php\";")));
    EXPECT_TRUE(exportar.contains(QStringLiteral("\"/lib/core/export.php\"")));
    EXPECT_EQ(phpLint(pageFile(QStringLiteral("paciente_exportar.php"))), QString());

    // The first "if ($exportar) {" opens the export query.
    const int exported = serv.indexOf(QStringLiteral("if ($exportar) {"));
    ASSERT_GE(exported, 0);
    // No FIRST/SKIP, the requested order, the same filters and parameters.
    EXPECT_EQ(serv.value(exported + 1),
              QStringLiteral("$consulta = $pdo->prepare('SELECT ' . $corpo . $onde . $agrupamento . ' ORDER BY ' . $orderBy);"));
    EXPECT_EQ(serv.value(exported + 2), QStringLiteral("$consulta->execute($valoresOnde);"));
    // The titles as the header joins a group's fields.
    EXPECT_TRUE(serv.value(exported + 4).startsWith(QStringLiteral("kit_exportacao_inicio(KIT_EXPORTAR, [\"Nome-CPF\", ")))
        << serv.value(exported + 4).toStdString();
    // Each row leaves as soon as it is built; nothing is answered as JSON.
    EXPECT_TRUE(serv.contains(QStringLiteral("kit_exportacao_linha(array_pop($data));")));
    // The last "if ($exportar) {" ends the row loop with exit, so an export never reaches the JSON
    // answer.
    const int loopEnd = serv.lastIndexOf(QStringLiteral("if ($exportar) {"));
    EXPECT_EQ(serv.value(loopEnd + 1), QStringLiteral("exit;"));
    EXPECT_LT(loopEnd, serv.indexOf(QStringLiteral("echo json_encode([")));
}

/*
 * Builds the named row set definitions once and looks them up by name. Each definition starts from
 * writing(), which derives a table's insert, update, delete and refresh statements from its key
 * and column list. The per-row-set functions then add the select lines, mark which line is the
 * filter and which the order, and name the select parameters and master links. Some also replace
 * the refresh statement when their select computes or joins columns. build() lists every
 * definition, all() keeps that list in a function-local static made on the first call, and
 * byName() searches it.
 */
#include "repository/RowSetDefinitions.h"

#include <QStringList>

#include <stdexcept>

namespace RowSetDefinitions {

namespace {

// Splits on single spaces and drops the empty parts that doubled or trailing spaces would leave,
// so "INDICE PROJETO DESCRICAO" yields three names in that order.
QStringList columns(const char *names)
{
    return QString::fromLatin1(names).split(u' ', Qt::SkipEmptyParts);
}

// The columns of each table, in table order; insert and modify write them all.
// Plain texts, so that nothing here depends on the order of static initialisation.
constexpr const char *projetoColumns =
    "PROJETO NOME CAMINHO BANCO BANCOIMAGEM BANCOEXT SENHA DIALETO LARGURA TITULO IMAGEM TIPOMENU "
    "PANODEFUNDO SITE TIPO CODIGOMENU FTP USUARIOFTP SENHAFTP PORTAFTP PASTADESTINO USUARIO MENULATERAL "
    "SCRIPTINICIAL MODELOIA ENDPOINTIA TEMPERATURA THREAD TIPOCHARSET CORMENUDESTAQUE USER1 USER2 DATA1 "
    "DATA2 USERVISUALIZADOR DATAVISUALIZADOR IP3 VERSAO3";
// SISTEMA's key is among its written columns and is sent on insert, so the row's own INDICE
// reaches the database.
constexpr const char *sistemaColumns = "INDICE PROJETO DESCRICAO";
constexpr const char *paginasColumns =
    "INDICE PROJETO SISTEMA PAGINACAO TITULO TIPO NOMEARQUIVO TABELAPADRAO LARGURATAB COLUNAS ZEBRA HTML "
    "PANODEFUNDO LINGUAGEM SEGURANCA LINHASUPERIOR CONTROLEACESSO STRINGSQL CABECALHO CONEXAOASP "
    "FIMDEPAGINA CAMINHO TIPOGRAFICO TRAVADO ONLOAD FINAL SEMMENU ONLINE USER1 DATAUSER1 IP1 VERSAO1 USER2 "
    "DATAUSER2 IP2 VERSAO2 USERVISUALIZADOR DATAVISUALIZADOR IP3 VERSAO3";
constexpr const char *tabelasColumns =
    "INDICE PROJETO PAGINA NOME DESCRICAO ORDEM STRINGSQL STRINGSQLSELECT TIPO MENUACESSO MDTI EDITAVEL "
    "BEFOREINSERT ATIVO BOTAOEDICAO BOTAOINSERT BOTAOGRAVAR BOTAOEXCLUSAO BOTAOIMPRIME BOTAOWHATSAPP "
    "BOTAOEXECUTAR BOTAOCHAMAR VINCULOEMPRESA MULTIEMPRESA GRUPO CAMPOLIGACAO GRAPH_LABEL GRAPH_VALOR "
    "TIPOGRAFICO NAOADICIONARWHERE NAOMUDARSTRINGSQL TIPOTABELA LINHAPAGINA CABECALHO DESTINO USER1 "
    "DATAUSER1 IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2 USERVISUALIZADOR DATAVISUALIZADOR IP3 VERSAO3";
constexpr const char *camposColumns =
    "INDICE PROJETO PAGINA TABELA CAMPO TITULO TIPO TABULACAO GRUPO LINHA NUMERO POSICAOLEFT POSICAOWIDTH "
    "TOPO ESQUERDA COMPRIMENTO COMPRIMENTOEDIT COMPRIMENTOFILTRO TAMANHO MARCADO INCLUIR MARCADO1 "
    "OBRIGATORIO LEITURASOMENTE VISIVEL VISIVEL1 INPUT MOSTRALABEL CHAVEPRIMARIA ORIGEM LIGACAO "
    "TABELAORIGEM CAMPOCHAVE MOSTRARCAMPO VALORPOPUP VALORPADRAO MASCARAS DISPLAYFORMAT CHECKBOX "
    "VALORCHECADO VALORNAOCHECADO TIPOCAMPO DROPDOWNCOUNT PESQUISA ALINHAMENTO ALINHAMENTO1 TOTALIZA "
    "FUNCAO QUANTDECIMAL NIVELGRUPO HTML FONT FONTSIZE FONTNEGRITO FONTITALICO FONTCOLOR COLOR CHARCASE "
    "AJAX SEXO MICROFONE PERGUNTAIA RESPOSTAIA CODIGO_BACKEND ONFOCUS ONBLUR ONSELECT ONCHANGE ONLOAD "
    "ONUNLOAD ONCLICK ONMOUSEOVER ONMOUSEOUT ONKEYUP ONKEYDOWN ONKEYPRESS ONDBLCLICK ONMOUSEDOWN ONMOUSEUP "
    "ONMOUSEMOVE ONINPUT USER1 DATAUSER1 IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2 USERVISUALIZADOR "
    "DATAVISUALIZADOR IP3 VERSAO3";
constexpr const char *menuColumns =
    "INDICE PROJETO SISTEMA ITEM HORIZONTAL VERTICAL SUBMENU ITEMSUBMENU ATIVO HTTP DESCRICAO PAGINA ICONE "
    "PROGRAMACAOPHP USER1 DATAUSER1 IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2";
constexpr const char *menuLateralColumns =
    "INDICE PROJETO SISTEMA ITEM DESCRICAO TEXTOAJUDA LINK ICONE ATIVO USER1 DATAUSER1 IP1 VERSAO1 USER2 "
    "DATAUSER2 IP2 VERSAO2";
constexpr const char *menuVerticalColumns = "INDICE PROJETO PAGINA ITEM VERTICAL ATIVO HTTP DESCRICAO";
constexpr const char *botaoColumns =
    "ID PAGINA ORDEM TITULO LEGENDA LINK LOGO ICONE USER1 DATAUSER1 IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2";
constexpr const char *funcoesPadroesColumns =
    "INDICE NOME FUNCAO ARQUIVO ARQUIVOCOMPLEMENTO LIB CHAMADA DESCRICAO TRAVADO USER1 USER2 DATA1 DATA2 "
    "USERVISUALIZADOR DATAVISUALIZADOR IP3 VERSAO3";
// Only these three are written; the JavaScript select also reads NOME, ARQUIVO and EXIBEFUNCAO
// from FUNCOESPADROES, and none of those reaches the write statements.
constexpr const char *javaScriptColumns = "ID PAGINA FUNCAO";
constexpr const char *funcoesColumns = "INDICE PROJETO PAGINA FUNCAO DESCRICAO ARQUIVO LIB";
constexpr const char *fontesColumns = "ID PROJETO DESCRICAO ARQUIVO ORIGEM CONTEUDO";
constexpr const char *linguagemColumns = "INDICE DESCRICAO";
constexpr const char *defLinguagemColumns = "INDICE LINGUAGEMO LINGUAGEMD PALAVRAO PALAVRAD";
constexpr const char *dominioCampoColumns =
    "INDICE CAMPO TITULO COMPRIMENTO COMPRIMENTOEDIT QUANTDECIMAL MASCARA DISPLAYFORMAT TAMANHO TIPO "
    "TABELAORIGEM MOSTRARCAMPO CAMPOCHAVE LISTAGEM USER1 USER2 DATA1 DATA2";
constexpr const char *configuracaoColumns =
    "INDICE EXPLORER FIREFOX OPERA CHROME NETSCAPE SAFARI PROJETO MODELOS MODELOSUSUARIO MODELOSSENHA";
// SENHA is listed here; Usuarios removes it from what it writes, while UserEditorUsers writes the
// full list.
constexpr const char *usuariosColumns =
    "ID NOME APELIDO SENHA ATIVO CPF NASCIMENTO TIPOLOGRADOURO ENDERECO NUMERO COMPLEMENTO CEP CIDADE BAIRRO "
    "UF EMAIL TELEFONE TELEFONE2 CELULAR FOTO OBSERVACAO FUNCAO DATAADMISSAO EXPIRA HORAINICIO HORAFIM "
    "SEGUNDA TERCA QUARTA QUINTA SEXTA SABADO DOMINGO SOLICITASENHA PERMITELOCALIZAR CRIARPAGINA LINGUAGENS "
    "MENUJAVASCRIPT CONFIGURACAO DOMINIO USUARIOS ULTIMOPROJETO ULTIMOSISTEMA ULTIMAPAGINA USER1 DATAUSER1 "
    "IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2";
constexpr const char *projetoUsuarioColumns =
    "ID PROJETO USUARIO USER1 DATAUSER1 IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2";
// The access menu of the application database: the columns the designer relies on.
constexpr const char *menuOrigemColumns =
    "ID SISTEMA ITEM DESCRICAO ATIVO HTTP USER1 DATAUSER1 IP1 VERSAO1 USER2 DATAUSER2 IP2 VERSAO2";

// Field rows named like the audit columns of application tables are stored
// but never shown.
constexpr const char *hiddenAuditFields =
    "AND CAMPO NOT IN ('USER1', 'USER2', 'USERVISUALIZADOR', 'DATAUSER1', 'DATAUSER2', 'DATAVISUALIZADOR', "
    "'IP1', 'IP2', 'IP3', 'VERSAO1', 'VERSAO2', 'VERSAO3', 'DATASINC', 'VERSAO', 'IP')";

// Sent keeps the key column in the insert's column and value lists; Omitted drops it so the
// database fills it. The RETURNING clause reads the key back in both cases.
enum class KeyOnInsert { Sent, Omitted };

// The write and refresh statements of one table, addressed by its key.
RowSetDefinition writing(const QString &name, const QString &table, const QString &key,
                         const QStringList &written, KeyOnInsert keyOnInsert)
{
    RowSetDefinition d;
    d.name = name;
    d.table = table;
    d.keyColumn = key;
    d.writtenColumns = written;

    // Only the insert list loses the key; the update still assigns every written column, the key
    // included.
    QStringList inserted = written;
    if (keyOnInsert == KeyOnInsert::Omitted)
        inserted.removeAll(key);
    QStringList values;
    QStringList assignments;
    for (const QString &column : inserted)
        values << u':' + column;
    for (const QString &column : written)
        assignments << column + QStringLiteral(" = :") + column;

    // For Sistema (Sent) this gives "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES
    // (:INDICE, :PROJETO, :DESCRICAO) RETURNING INDICE"; with Omitted the INDICE and :INDICE
    // entries are missing.
    d.insertSql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
            .arg(table, inserted.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), key);
    // The multi-argument arg() fills both %3 places with the key. For Sistema this gives "UPDATE
    // SISTEMA SET INDICE = :INDICE, PROJETO = :PROJETO, DESCRICAO = :DESCRICAO WHERE INDICE =
    // :OLD_INDICE", so a row whose key was edited is still found through its old value.
    d.modifySql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :OLD_%3")
                      .arg(table, assignments.join(QStringLiteral(", ")), key);
    d.deleteSql = QStringLiteral("DELETE FROM %1 WHERE %2 = :OLD_%2").arg(table, key);
    // A plain SELECT * by the current key; row sets whose select renames, computes or joins
    // columns (Tabelas, JavaScript, DefLinguagem, UserEditorProjectLinks) overwrite it.
    d.refreshSql = QStringLiteral("SELECT * FROM %1 WHERE %2 = :%2").arg(table, key);
    return d;
}

// The arguments go in field order: master row set, master column, detail parameter.
RowSetMasterLink link(const char *master, const char *column, const char *parameter)
{
    return {QString::fromLatin1(master), QString::fromLatin1(column), QString::fromLatin1(parameter)};
}

RowSetDefinition usuarios()
{
    // SENHA is left out of what this row set writes: the login's row is
    // posted later (last project, last page) and must never put back a
    // password form that the login has just replaced. Passwords are written
    // through the user editor's row set.
    QStringList written = columns(usuariosColumns);
    written.removeAll(QStringLiteral("SENHA"));
    RowSetDefinition d = writing(QStringLiteral("Usuarios"), QStringLiteral("USUARIOS"), QStringLiteral("ID"),
                                 written, KeyOnInsert::Sent);
    // A single line with filterLine and orderLine left at -1, so there is no WHERE or ORDER BY
    // line to replace, and no parameters.
    d.selectLines = QStringList{QStringLiteral("SELECT * FROM USUARIOS WHERE ATIVO = 'S' ORDER BY NOME")};
    return d;
}

RowSetDefinition projetoUsuario()
{
    RowSetDefinition d = writing(QStringLiteral("Projeto_Usuario"), QStringLiteral("PROJETO_USUARIO"),
                                 QStringLiteral("ID"), columns(projetoUsuarioColumns), KeyOnInsert::Sent);
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM PROJETO_USUARIO"), QStringLiteral("WHERE USUARIO = :ID")};
    // The :ID of the filter is the current Usuarios row's ID, through the master link below.
    d.filterLine = 1;
    d.parameters = QStringList{QStringLiteral("ID")};
    d.masterLinks = {link("Usuarios", "ID", "ID")};
    return d;
}

RowSetDefinition projeto()
{
    // EXISTS rather than a join, so a user linked twice to a project still
    // sees it once.
    RowSetDefinition d = writing(QStringLiteral("Projeto"), QStringLiteral("PROJETO"),
                                 QStringLiteral("PROJETO"), columns(projetoColumns), KeyOnInsert::Sent);
    d.selectLines = QStringList{
        QStringLiteral("SELECT P.* FROM PROJETO P"),
        QStringLiteral("WHERE EXISTS (SELECT 1 FROM PROJETO_USUARIO PU WHERE PU.PROJETO = P.PROJETO "
                       "AND PU.USUARIO = :ID)"),
        QStringLiteral("ORDER BY P.PROJETO DESC")};
    d.filterLine = 1;
    d.orderLine = 2;
    // ID has no master link here, so the owner sets it before opening.
    d.parameters = QStringList{QStringLiteral("ID")};
    return d;
}

RowSetDefinition sistema()
{
    RowSetDefinition d = writing(QStringLiteral("Sistema"), QStringLiteral("SISTEMA"),
                                 QStringLiteral("INDICE"), columns(sistemaColumns), KeyOnInsert::Sent);
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM SISTEMA"), QStringLiteral("WHERE PROJETO = :PROJETO"),
                    QStringLiteral("ORDER BY INDICE")};
    d.filterLine = 1;
    d.orderLine = 2;
    // PROJETO follows the current Projeto row.
    d.parameters = QStringList{QStringLiteral("PROJETO")};
    d.masterLinks = {link("Projeto", "PROJETO", "PROJETO")};
    return d;
}

RowSetDefinition paginas()
{
    RowSetDefinition d = writing(QStringLiteral("Paginas"), QStringLiteral("PAGINAS"),
                                 QStringLiteral("INDICE"), columns(paginasColumns), KeyOnInsert::Omitted);
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM PAGINAS"), QStringLiteral("WHERE PROJETO = :PROJETO"),
                    QStringLiteral("ORDER BY TITULO ASC")};
    d.filterLine = 1;
    d.orderLine = 2;
    // Unlike Sistema, there is no master link, so PROJETO is set by the owner.
    d.parameters = QStringList{QStringLiteral("PROJETO")};
    return d;
}

RowSetDefinition tabelas()
{
    // Read-backs: an empty description shows the table's name, an empty
    // style "display", empty print and message buttons "N". Blank counts as
    // empty, as it does for every flag.
    QStringList selected;
    // Builds the column list in table order, swapping four columns for read-back expressions.
    // NULLIF turns an empty text into NULL so COALESCE covers NULL and empty alike: a DESCRICAO of
    // '' on a row whose NOME is 'CLIENTES' reads back as 'CLIENTES'.
    for (const QString &column : columns(tabelasColumns)) {
        if (column == QLatin1String("DESCRICAO"))
            selected << QStringLiteral("COALESCE(NULLIF(DESCRICAO, ''), NOME) AS DESCRICAO");
        else if (column == QLatin1String("TIPOTABELA"))
            selected << QStringLiteral("COALESCE(NULLIF(TIPOTABELA, ''), 'display') AS TIPOTABELA");
        else if (column == QLatin1String("BOTAOIMPRIME") || column == QLatin1String("BOTAOWHATSAPP"))
            selected << QStringLiteral("COALESCE(NULLIF(%1, ''), 'N') AS %1").arg(column);
        else
            selected << column;
    }
    // The same head serves the select and the refresh below, so a refreshed row shows the same
    // read-backs as a listed one.
    const QString head = QStringLiteral("SELECT %1 FROM TABELAS").arg(selected.join(QStringLiteral(", ")));

    RowSetDefinition d = writing(QStringLiteral("Tabelas"), QStringLiteral("TABELAS"),
                                 QStringLiteral("INDICE"), columns(tabelasColumns), KeyOnInsert::Omitted);
    // TIPO descending puts the "M" master blocks before the "D" details.
    d.selectLines = QStringList{head, QStringLiteral("WHERE PROJETO = :PROJETO AND PAGINA = :PAGINA"),
                                QStringLiteral("ORDER BY TIPO DESC, ORDEM, NOME ASC")};
    d.filterLine = 1;
    d.orderLine = 2;
    d.parameters = QStringList{QStringLiteral("PROJETO"), QStringLiteral("PAGINA")};
    // The refresh ends with :INDICE, the key writing() uses, in place of the SELECT * that
    // writing() built.
    d.refreshSql = head + QStringLiteral(" WHERE INDICE = :INDICE");
    // TOTAL is not among the table's columns.
    d.calculatedColumns = QStringList{QStringLiteral("TOTAL")};
    return d;
}

RowSetDefinition campos()
{
    // The workspace and the generators replace the second line (filter) and
    // the fourth (order); the third, leaving out the audit names, stays.
    RowSetDefinition d = writing(QStringLiteral("Campos"), QStringLiteral("CAMPOS"), QStringLiteral("INDICE"),
                                 columns(camposColumns), KeyOnInsert::Omitted);
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM CAMPOS"), QStringLiteral("WHERE TABELA = :TABELA"),
                    QString::fromLatin1(hiddenAuditFields),
                    QStringLiteral("ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO, POSICAOLEFT")};
    d.filterLine = 1;
    // The order is the fourth line (index 3) because the audit-name line sits between the filter
    // and the order.
    d.orderLine = 3;
    d.parameters = QStringList{QStringLiteral("TABELA")};
    // A new Campos row shows 999999 as its INDICE until the database's key replaces it on posting.
    d.newKeyPlaceholder = 999999;
    d.calculatedColumns = QStringList{QStringLiteral("TemEvento")};
    return d;
}

RowSetDefinition menu()
{
    RowSetDefinition d = writing(QStringLiteral("Menu"), QStringLiteral("MENU"), QStringLiteral("INDICE"),
                                 columns(menuColumns), KeyOnInsert::Sent);
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM MENU"),
                    QStringLiteral("WHERE PROJETO = :PROJETO AND SISTEMA = :SISTEMA AND ATIVO = 'S'"),
                    QStringLiteral("ORDER BY HORIZONTAL ASC, VERTICAL ASC, SUBMENU DESC, ITEMSUBMENU")};
    d.filterLine = 1;
    d.orderLine = 2;
    // SISTEMA has no master link, so the owner sets it, while PROJETO follows Projeto.
    d.parameters = QStringList{QStringLiteral("PROJETO"), QStringLiteral("SISTEMA")};
    d.masterLinks = {link("Projeto", "PROJETO", "PROJETO")};
    return d;
}

RowSetDefinition menuLateral()
{
    // The system is written into the filter line: system 1 until the
    // workspace chooses another.
    RowSetDefinition d = writing(QStringLiteral("MenuLateral"), QStringLiteral("MENULATERAL"),
                                 QStringLiteral("INDICE"), columns(menuLateralColumns), KeyOnInsert::Omitted);
    d.selectLines = QStringList{QStringLiteral("SELECT * FROM MENULATERAL"),
                                QStringLiteral("WHERE PROJETO = :PROJETO AND SISTEMA = 1"),
                                QStringLiteral("ORDER BY ITEM")};
    d.filterLine = 1;
    d.orderLine = 2;
    d.parameters = QStringList{QStringLiteral("PROJETO")};
    d.masterLinks = {link("Projeto", "PROJETO", "PROJETO")};
    return d;
}

// A row set of one page's rows, following the current `Paginas` row.
RowSetDefinition ofPage(RowSetDefinition d, const QString &table, const QString &order)
{
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM ") + table, QStringLiteral("WHERE PAGINA = :INDICE")};
    d.filterLine = 1;
    if (!order.isEmpty()) {
        d.selectLines << order;
        d.orderLine = 2;
    }
    d.parameters = QStringList{QStringLiteral("INDICE")};
    // The select's :INDICE takes the current Paginas row's INDICE.
    d.masterLinks = {link("Paginas", "INDICE", "INDICE")};
    return d;
}

RowSetDefinition menuVert()
{
    RowSetDefinition d =
        ofPage(writing(QStringLiteral("MenuVert"), QStringLiteral("MENUVERTICAL"), QStringLiteral("INDICE"),
                       columns(menuVerticalColumns), KeyOnInsert::Sent),
               QStringLiteral("MENUVERTICAL"), QStringLiteral("ORDER BY VERTICAL"));
    // Index 1 is the filter line that ofPage set; the rewrite adds the ATIVO condition to it.
    d.selectLines[1] = QStringLiteral("WHERE PAGINA = :INDICE AND ATIVO = 'S'");
    return d;
}

RowSetDefinition botao()
{
    // BOTAO's key ID is left out of the insert, so the database fills it.
    return ofPage(writing(QStringLiteral("Botao"), QStringLiteral("BOTAO"), QStringLiteral("ID"),
                          columns(botaoColumns), KeyOnInsert::Omitted),
                  QStringLiteral("BOTAO"), QStringLiteral("ORDER BY ORDEM ASC"));
}

RowSetDefinition funcoes()
{
    // FUNCOES sends its INDICE on insert.
    return ofPage(writing(QStringLiteral("Funcoes"), QStringLiteral("FUNCOES"), QStringLiteral("INDICE"),
                          columns(funcoesColumns), KeyOnInsert::Sent),
                  QStringLiteral("FUNCOES"), QStringLiteral("ORDER BY INDICE ASC"));
}

RowSetDefinition javaScript()
{
    // An inner join: a row whose library function was deleted is not listed.
    const QString head =
        QStringLiteral("SELECT J.ID, J.PAGINA, J.FUNCAO, F.NOME, F.ARQUIVO, F.FUNCAO AS EXIBEFUNCAO");
    const QString from = QStringLiteral("FROM JAVASCRIPT J");
    const QString join = QStringLiteral("JOIN FUNCOESPADROES F ON F.INDICE = J.FUNCAO");
    RowSetDefinition d = writing(QStringLiteral("JavaScript"), QStringLiteral("JAVASCRIPT"),
                                 QStringLiteral("ID"), columns(javaScriptColumns), KeyOnInsert::Sent);
    d.selectLines = QStringList{head, from, join, QStringLiteral("WHERE J.PAGINA = :INDICE")};
    d.filterLine = 3;
    d.parameters = QStringList{QStringLiteral("INDICE")};
    d.masterLinks = {link("Paginas", "INDICE", "INDICE")};
    // The refresh repeats the join but picks one row by J.ID, matching the ID key that writing()
    // set.
    d.refreshSql = QStringList{head, from, join, QStringLiteral("WHERE J.ID = :ID")}.join(u' ');
    return d;
}

// A row set over a whole table in one order.
RowSetDefinition wholeTable(RowSetDefinition d, const QString &order)
{
    // Reads d.table, so d must come from writing(). The filter line stays -1 and no parameters are
    // named, since the whole table is read.
    d.selectLines = QStringList{QStringLiteral("SELECT * FROM ") + d.table};
    if (!order.isEmpty()) {
        d.selectLines << order;
        d.orderLine = 1;
    }
    return d;
}

RowSetDefinition fontes()
{
    RowSetDefinition d = writing(QStringLiteral("Fontes"), QStringLiteral("FONTES"), QStringLiteral("ID"),
                                 columns(fontesColumns), KeyOnInsert::Sent);
    d.selectLines =
        QStringList{QStringLiteral("SELECT * FROM FONTES"), QStringLiteral("WHERE PROJETO = :PROJETO"),
                    QStringLiteral("ORDER BY ID DESC")};
    d.filterLine = 1;
    d.orderLine = 2;
    d.parameters = QStringList{QStringLiteral("PROJETO")};
    d.masterLinks = {link("Projeto", "PROJETO", "PROJETO")};
    return d;
}

RowSetDefinition defLinguagem()
{
    // The converter's own statement, line by line.
    const QStringList head{
        QStringLiteral("select Def.INDICE, Def.LINGUAGEMD, Def.LINGUAGEMO, Def.PALAVRAO, Def.PALAVRAD, "
                       "Linguagem.DESCRICAO"),
        QStringLiteral("from DEFLINGUAGEM Def"),
        QStringLiteral("LEFT JOIN LINGUAGEM ON (Linguagem.INDICE = Def.LINGUAGEMD )")};
    RowSetDefinition d = writing(QStringLiteral("DefLinguagem"), QStringLiteral("DEFLINGUAGEM"),
                                 QStringLiteral("INDICE"), columns(defLinguagemColumns), KeyOnInsert::Sent);
    d.selectLines = head;
    d.selectLines << QStringLiteral("WHERE Def.LINGUAGEMO = :INDICE") << QStringLiteral("ORDER BY Def.INDICE")
                  << QStringLiteral("ASC");
    // The three head lines put the WHERE line at index 3 and the ORDER BY line at index 4.
    d.filterLine = 3;
    d.orderLine = 4;
    d.parameters = QStringList{QStringLiteral("INDICE")};
    // The select's :INDICE is matched against Def.LINGUAGEMO and filled from the current Linguagem
    // row's INDICE.
    d.masterLinks = {link("Linguagem", "INDICE", "INDICE")};
    // Here :INDICE is the definition row's own key, Def.INDICE, not the language the select
    // filters on.
    d.refreshSql = (head + QStringList{QStringLiteral("WHERE Def.INDICE = :INDICE")}).join(u' ');
    return d;
}

RowSetDefinition menuOrigem()
{
    RowSetDefinition d =
        wholeTable(writing(QStringLiteral("MenuOrigem"), QStringLiteral("MENU"), QStringLiteral("ID"),
                           columns(menuOrigemColumns), KeyOnInsert::Sent),
                   QString());
    // MENU is also the table of the Menu row set; this one runs on the other connection.
    d.connection = RowSetConnection::BancoFirebird;
    return d;
}

RowSetDefinition userEditorUsers()
{
    RowSetDefinition d =
        wholeTable(writing(QStringLiteral("UserEditorUsers"), QStringLiteral("USUARIOS"),
                           QStringLiteral("ID"), columns(usuariosColumns), KeyOnInsert::Sent),
                   QStringLiteral("ORDER BY NOME"));
    // Unlike Usuarios, this row set writes SENHA and reads every user, inactive ones included; a
    // new user shows 9999 until posted.
    d.newKeyPlaceholder = 9999;
    return d;
}

RowSetDefinition userEditorProjectLinks()
{
    // A left join: a link to a project deleted since still shows, so that it
    // can be removed.
    const QString head = QStringLiteral("SELECT PU.*, P.NOME");
    const QString from = QStringLiteral("FROM PROJETO_USUARIO PU");
    // PU.* comes first, so the written columns of PROJETO_USUARIO are all present, and P.NOME is
    // read only.
    const QString join = QStringLiteral("LEFT JOIN PROJETO P ON P.PROJETO = PU.PROJETO");
    RowSetDefinition d = writing(QStringLiteral("UserEditorProjectLinks"), QStringLiteral("PROJETO_USUARIO"),
                                 QStringLiteral("ID"), columns(projetoUsuarioColumns), KeyOnInsert::Sent);
    d.selectLines = QStringList{head, from, join, QStringLiteral("WHERE PU.USUARIO = :ID")};
    d.filterLine = 3;
    d.parameters = QStringList{QStringLiteral("ID")};
    // Follows the user editor's own user list rather than the Usuarios row set.
    d.masterLinks = {link("UserEditorUsers", "ID", "ID")};
    d.newKeyPlaceholder = 99999;
    // Unlike the select, which picks one user's links, the refresh picks a single link by its key
    // PU.ID.
    d.refreshSql = QStringList{head, from, join, QStringLiteral("WHERE PU.ID = :ID")}.join(u' ');
    return d;
}

QList<RowSetDefinition> build()
{
    // Each master comes before the row sets that link to it: Usuarios before Projeto_Usuario,
    // Projeto before Sistema, Menu, MenuLateral and Fontes, Paginas before MenuVert, Botao,
    // Funcoes and JavaScript, Linguagem before DefLinguagem, and UserEditorUsers before
    // UserEditorProjectLinks.
    return {
        usuarios(),
        projetoUsuario(),
        projeto(),
        sistema(),
        paginas(),
        tabelas(),
        campos(),
        menu(),
        menuLateral(),
        menuVert(),
        botao(),
        funcoes(),
        javaScript(),
        wholeTable(writing(QStringLiteral("FuncoesPadroes"), QStringLiteral("FUNCOESPADROES"),
                           QStringLiteral("INDICE"), columns(funcoesPadroesColumns), KeyOnInsert::Omitted),
                   QStringLiteral("ORDER BY NOME")),
        fontes(),
        wholeTable(writing(QStringLiteral("Linguagem"), QStringLiteral("LINGUAGEM"), QStringLiteral("INDICE"),
                           columns(linguagemColumns), KeyOnInsert::Sent),
                   QStringLiteral("ORDER BY INDICE ASC")),
        defLinguagem(),
        wholeTable(writing(QStringLiteral("Dominio"), QStringLiteral("DOMINIOCAMPO"),
                           QStringLiteral("INDICE"), columns(dominioCampoColumns), KeyOnInsert::Sent),
                   QStringLiteral("ORDER BY TITULO ASC")),
        wholeTable(writing(QStringLiteral("Configuracao"), QStringLiteral("CONFIGURACAO"),
                           QStringLiteral("INDICE"), columns(configuracaoColumns), KeyOnInsert::Sent),
                   QString()),
        menuOrigem(),
        userEditorUsers(),
        userEditorProjectLinks(),
    };
}

} // namespace

const QList<RowSetDefinition> &all()
{
    // The list is built on the first call only (local static initialisation is thread-safe in
    // C++11). Later calls return the same list, so references into it stay valid for the rest of
    // the run.
    static const QList<RowSetDefinition> definitions = build();
    return definitions;
}

const RowSetDefinition &byName(const QString &name)
{
    // A linear, case-sensitive comparison of the whole name; the first match is returned.
    for (const RowSetDefinition &definition : all()) {
        if (definition.name == name)
            return definition;
    }
    throw std::out_of_range("no row set named " + name.toStdString());
}

} // namespace RowSetDefinitions

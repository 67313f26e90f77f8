/*
 * Creates the whole demo project: its repository rows, its Firebird database and its site folder.
 * build checks the paths first. Then, inside one RepositoryBatch over nine row sets, it adds the
 * project, the user's link, the system and the shared functions, creates the database, and adds
 * every catalogue page with its blocks and fields, the menu and the two panel pages before
 * committing. addPage relies on the current rows of Paginas and Tabelas after each insert, so
 * pages are added one at a time in catalogue order. On any exception the project connections are
 * closed, and the database file and folder this call made are removed before the exception is
 * rethrown.
 */
#include "shell/cli/DemoProjectBuilder.h"

#include "shell/cli/CliError.h"
#include "shell/cli/DemoDatabase.h"
#include "shell/cli/DemoFieldShaper.h"
#include "shell/cli/DemoPanelPages.h"
#include "shell/cli/RepositoryBatch.h"
#include "shell/cli/RowWrite.h"
#include "shell/cli/ServeCommand.h"

#include "design/FieldBuilder.h"
#include "design/TabelaFireBird.h"
#include "generation/Global.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/AuditStamp.h"
#include "repository/TDados.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Values written to the repository's S/N flag columns.
const QString yes = QStringLiteral("S");
const QString no = QStringLiteral("N");

// Widths of the repository columns the demo's paths go into.
constexpr int bancoWidth = 60;    // PROJETO.BANCO
constexpr int caminhoWidth = 100; // PROJETO.CAMINHO

// Runs sql on the project transaction with every parameter bound by name. It answers the first
// column of the first row, or an invalid QVariant when no row comes back. Callers test isValid for
// existence or take toInt, which gives 0 when there is no row.
QVariant firstValue(TDados &dados, const QString &sql, const QVariantHash &parameters)
{
    FirebirdStatement statement(dados.TransBancoProjeto(), sql);
    for (auto it = parameters.begin(); it != parameters.end(); ++it)
        statement.setParameter(it.key(), it.value());
    statement.execute();
    return statement.next() ? statement.value(0) : QVariant();
}

} // namespace

DemoProjectBuilder::DemoProjectBuilder(TDados &dados, int userId) : m_dados(dados), m_userId(userId) {}

// Answers the lowest PROJETO key whose NOME is the demo's project name, or 0 when there is none.
int DemoProjectBuilder::existingProject()
{
    return firstValue(
               m_dados,
               QStringLiteral("SELECT FIRST 1 PROJETO FROM PROJETO WHERE NOME = :NOME ORDER BY PROJETO"),
               {{QStringLiteral("NOME"), DemoCatalogue::projectName()}})
        .toInt();
}

// Refuses paths longer than the repository columns they go into, and also refuses an existing
// database file. build calls it before making any folder or writing any row, so a refusal changes
// nothing.
void DemoProjectBuilder::checkPaths(const QString &database, const QString &siteFolder)
{
    if (database.size() > bancoWidth || siteFolder.size() > caminhoWidth)
        throw CliError(
            QStringLiteral("O caminho da demonstração é longo demais para o repositório (banco até %1 "
                           "caracteres: %2). Escolha uma pasta de caminho mais curto com --output.")
                .arg(bancoWidth)
                .arg(database));
    if (QFileInfo::exists(database))
        throw CliError(
            QStringLiteral("O banco de demonstração %1 já existe; nada foi alterado. Apague-o ou escolha "
                           "outra pasta com --output.")
                .arg(database));
}

DemoProjectBuilder::Outcome DemoProjectBuilder::build(const QString &folder,
                                                      const QStringList &sitePasswordHashes)
{
    Outcome outcome;
    // Made absolute, so the paths stored in PROJETO don't depend on the working directory.
    const QDir dir(QDir(folder).absolutePath());
    outcome.database = dir.filePath(QString::fromLatin1(DemoDatabase::fileName));
    outcome.siteFolder = dir.filePath(QStringLiteral("site"));
    checkPaths(outcome.database, outcome.siteFolder);
    // Remembered so a failure removes only a folder this call created; QDir::rmdir also leaves
    // alone a folder that is not empty.
    const bool madeFolder = !dir.exists();
    if (madeFolder && !QDir().mkpath(dir.path()))
        throw CliError(QStringLiteral("Não foi possível criar a pasta %1.").arg(dir.path()));

    // Groups the writes to these row sets; they are committed together at the end of the try
    // block, once every step has succeeded.
    RepositoryBatch batch(
        m_dados, {QStringLiteral("Usuarios"), QStringLiteral("Projeto"), QStringLiteral("Projeto_Usuario"),
                  QStringLiteral("Sistema"), QStringLiteral("Paginas"), QStringLiteral("Tabelas"),
                  QStringLiteral("Campos"), QStringLiteral("Menu"), QStringLiteral("FuncoesPadroes")});
    // Set only after create has returned, so the catch removes the file only when this call made
    // it.
    bool databaseMade = false;
    try {
        // Order matters here: the project key feeds the user link and the system, and the system
        // key is then passed to the new database.
        outcome.project = addProject(outcome.database, outcome.siteFolder);
        linkUser(outcome.project);
        outcome.system = addSystem(outcome.project);
        addFunctions();

        m_dados.interaction().reportProgress(
            0, 1, QStringLiteral("Criando o banco da clínica: %1").arg(outcome.database));
        DemoDatabase::create(outcome.database, sitePasswordHashes, outcome.system);
        databaseMade = true;
        m_dados.projectOpened();

        TabelaFireBird tabela(m_dados);
        FieldBuilder builder(m_dados, tabela);
        // Table pages come first, then report pages. The index i drives both the progress and
        // pageKeys, so pageKeys.at(i) is the key of pages.at(i).
        const QList<DemoPage> pages = DemoCatalogue::pages() + DemoCatalogue::reportPages();
        QList<int> pageKeys;
        RowSet &paginas = m_dados.Paginas();
        // Paginas is filtered on the new project before any page goes in. After each addPage its
        // current row is that page, whose INDICE is kept for the menu.
        paginas.close();
        paginas.setParameter(QStringLiteral("PROJETO"), outcome.project);
        paginas.open();
        for (int i = 0; i < pages.size(); ++i) {
            // Progress steps run 1 to n out of n pages; the database step above reported 0 of 1.
            m_dados.interaction().reportProgress(i + 1, int(pages.size()), pages.at(i).title);
            outcome.fields += addPage(pages.at(i), outcome.project, outcome.system, builder);
            pageKeys << paginas.value(QStringLiteral("INDICE")).toInt();
        }
        // Catalogue pages only; the panel pages are added to the count below.
        outcome.pages = int(pages.size());
        addMenu(pages, pageKeys, outcome.project, outcome.system);
        // Comes after addMenu, which leaves Menu open on the system that DemoPanelPages writes its
        // items into.
        outcome.pages += DemoPanelPages(m_dados).add(outcome.project, outcome.system, DemoCatalogue::pageFolder());
        batch.commit();
    } catch (...) {
        // The project's database connections hold the file open.
        m_dados.BancoOrigem().close();
        m_dados.BancoFirebird().close();
        // Removed only if this call created it.
        if (databaseMade)
            QFile::remove(outcome.database);
        if (madeFolder)
            QDir().rmdir(dir.path());
        // The original exception goes on after the cleanup.
        throw;
    }
    // The folder the demo's pages go into, so that a page can be generated
    // on its own ("Tudo") before the first whole build.
    QDir().mkpath(QDir(outcome.siteFolder).filePath(DemoCatalogue::pageFolder()));
    return outcome;
}

// Inserts the project row into Projeto, reopened with the user id as its ID parameter, and answers
// the PROJETO key of the inserted row. BANCO points at the new database and SITE at the local
// server on ServeCommand::defaultPort.
int DemoProjectBuilder::addProject(const QString &database, const QString &siteFolder)
{
    const QString what = QStringLiteral("O projeto de demonstração");
    RowSet &projeto = m_dados.Projeto();
    projeto.close();
    projeto.setParameter(QStringLiteral("ID"), m_userId);
    projeto.open();
    RowWrite::insert(
        projeto,
        {{QStringLiteral("NOME"), DemoCatalogue::projectName()},
         {QStringLiteral("TITULO"), DemoCatalogue::projectName()},
         {QStringLiteral("CAMINHO"), siteFolder},
         {QStringLiteral("BANCO"), database},
         {QStringLiteral("USUARIO"), QStringLiteral("SYSDBA")},
         {QStringLiteral("SENHA"), QString()},
         {QStringLiteral("DIALETO"), 3},
         {QStringLiteral("LARGURA"), 790},
         {QStringLiteral("TIPOMENU"), QStringLiteral("1")},
         {QStringLiteral("MENULATERAL"), no},
         {QStringLiteral("SITE"), QStringLiteral("http://127.0.0.1:%1/").arg(ServeCommand::defaultPort)},
         {QStringLiteral("TIPO"), QStringLiteral("PHP")},
         {QStringLiteral("TIPOCHARSET"), QStringLiteral("UTF-8")}},
        what);
    return projeto.value(QStringLiteral("PROJETO")).toInt();
}

// The project list shows only projects linked to the user; the demo is
// opened at once by whoever made it, so it is linked and remembered as the
// user's last project.
void DemoProjectBuilder::linkUser(int project)
{
    const QString what = QStringLiteral("O acesso do usuário ao projeto de demonstração");
    RowSet &usuarios = m_dados.Usuarios();
    usuarios.close();
    usuarios.open();
    // locate must succeed first: it leaves Usuarios on the user's row, which the edit further down
    // changes.
    if (!usuarios.locate(QStringLiteral("ID"), m_userId))
        throw CliError(QStringLiteral("O usuário %1 não está entre os usuários ativos.").arg(m_userId));
    RowSet &links = m_dados.rowSet(QStringLiteral("Projeto_Usuario"));
    links.close();
    links.open();
    RowWrite::append(links, what);
    RowWrite::set(links, {{QStringLiteral("PROJETO"), project}, {QStringLiteral("USUARIO"), m_userId}}, what);
    // The link row gets this user's insertion audit stamp before it is posted.
    AuditStamp::apply(links, AuditStamp::Group::Insertion, m_userId, m_dados.session());
    RowWrite::post(links, what);

    RowWrite::edit(usuarios, what);
    RowWrite::set(usuarios, {{QStringLiteral("ULTIMOPROJETO"), project}}, what);
    RowWrite::post(usuarios, what);
}

// A system's key is typed, not generated: the project's own number, as the
// first system of a project usually gets, unless another project took it.
int DemoProjectBuilder::addSystem(int project)
{
    // The key chosen here is written as INDICE and answered, and build later passes it to the
    // database and to every page.
    const int key = freeSystemKey(project);
    RowSet &sistema = m_dados.Sistema();
    sistema.open();
    RowWrite::insert(sistema,
                     {{QStringLiteral("INDICE"), key},
                      {QStringLiteral("PROJETO"), project},
                      {QStringLiteral("DESCRICAO"), DemoCatalogue::systemName()}},
                     QStringLiteral("O sistema do projeto de demonstração"));
    return key;
}

// Answers wanted when no SISTEMA row has it, and otherwise one more than the highest key. Example:
// project 7, with system 7 taken and 12 as the highest key, gets 13.
int DemoProjectBuilder::freeSystemKey(int wanted)
{
    const bool taken = firstValue(m_dados, QStringLiteral("SELECT 1 FROM SISTEMA WHERE INDICE = :INDICE"),
                                  {{QStringLiteral("INDICE"), wanted}})
                           .isValid();
    if (!taken)
        return wanted;
    return firstValue(m_dados, QStringLiteral("SELECT MAX(INDICE) + 1 FROM SISTEMA"), {}).toInt();
}

// Adds one catalogue page: the Paginas row, the master block's fields from the builder, the page's
// own query fields, the catalogue shapes, and, when the page has one, a detail block with its own
// built fields. Answers the number of field rows added.
int DemoProjectBuilder::addPage(const DemoPage &page, int project, int system, FieldBuilder &builder)
{
    const QString what = QStringLiteral("A página \"%1\" da demonstração").arg(page.title);
    RowSet &paginas = m_dados.Paginas();
    RowWrite::Values pageValues{{QStringLiteral("PROJETO"), project},
                      {QStringLiteral("SISTEMA"), system},
                      {QStringLiteral("TITULO"), page.title},
                      {QStringLiteral("CONTROLEACESSO"), page.title},
                      {QStringLiteral("NOMEARQUIVO"), RemoveAcentos(page.file)},
                      {QStringLiteral("TIPO"), page.kind},
                      {QStringLiteral("TABELAPADRAO"), page.table},
                      {QStringLiteral("PAGINACAO"), 20},
                      {QStringLiteral("COLUNAS"), 1},
                      {QStringLiteral("ZEBRA"), no},
                      {QStringLiteral("SEGURANCA"), yes},
                      {QStringLiteral("LINHASUPERIOR"), no},
                      {QStringLiteral("CAMINHO"), DemoCatalogue::pageFolder()},
                      {QStringLiteral("TRAVADO"), no},
                      {QStringLiteral("SEMMENU"), no},
                      {QStringLiteral("ONLINE"), page.online ? yes : no}};
    // The catalogue's pageValues follow the common pairs in the list.
    RowWrite::insert(paginas, pageValues + page.pageValues, what);

    // The master block comes from the page's table, its fields from the
    // builder. The builder leaves its kind empty; the designer marks it as
    // the master, so that it sorts before the detail blocks ("TIPO DESC").
    int fields = buildFields(builder, what);
    RowSet &tabelas = m_dados.Tabelas();
    tabelas.first();
    RowWrite::edit(tabelas, what);
    // TIPO "M" and the catalogue's block values go in one edit.
    RowWrite::set(tabelas, RowWrite::Values{{QStringLiteral("TIPO"), QStringLiteral("M")}} + page.blockValues, what);
    RowWrite::post(tabelas, what);
    fields += addFields(page, project, what);
    DemoFieldShaper shaper(m_dados);
    // Shapes the master block's rows in Campos, including the ones addFields has just inserted.
    shaper.shape(page.fields, page.layout);
    if (!page.detail)
        return fields;

    const DemoBlock &detail = *page.detail;
    const QString detailWhat = QStringLiteral("O bloco %1 da demonstração").arg(detail.table);
    // The detail block's PAGINA comes from the current Paginas row, which is the page inserted
    // above.
    RowWrite::insert(tabelas,
                     {{QStringLiteral("PROJETO"), project},
                      {QStringLiteral("PAGINA"), paginas.value(QStringLiteral("INDICE"))},
                      {QStringLiteral("NOME"), detail.table},
                      {QStringLiteral("DESCRICAO"), detail.description},
                      {QStringLiteral("TIPO"), QStringLiteral("D")},
                      {QStringLiteral("ORDEM"), 1},
                      {QStringLiteral("CAMPOLIGACAO"), detail.linkKey},
                      {QStringLiteral("STRINGSQL"), detail.query}},
                     detailWhat);
    // A second builder run, whose added count joins the total.
    fields += buildFields(builder, detailWhat);
    // Detail blocks are always shaped with the Lines layout, which clears GRUPO and packs the form
    // fields into lines.
    shaper.shape(detail.fields, DemoLayout::Lines);
    return fields;
}

// Field rows for the columns of a page's own query (a chart's label and
// value), appended after the table's own fields.
int DemoProjectBuilder::addFields(const DemoPage &page, int project, const QString &what)
{
    // Numbering continues after the rows already in Campos: with 9 built fields, the added ones
    // get NUMERO 10, 11 and so on. They are off the form (MARCADO1 and INCLUIR "N"), so packLines
    // gives them whatever line it has reached.
    if (page.addedFields.isEmpty())
        return 0;
    RowSet &campos = m_dados.Campos();
    // Keys of the page and block just written, read from the current rows of Paginas and Tabelas.
    const QVariant pagina = m_dados.Paginas().value(QStringLiteral("INDICE"));
    const QVariant tabela = m_dados.Tabelas().value(QStringLiteral("INDICE"));
    int numero = campos.rowCount();
    for (const DemoFieldShape &field : page.addedFields) {
        RowWrite::insert(campos,
                         RowWrite::Values{{QStringLiteral("PROJETO"), project},
                                          {QStringLiteral("PAGINA"), pagina},
                                          {QStringLiteral("TABELA"), tabela},
                                          {QStringLiteral("NUMERO"), ++numero},
                                          {QStringLiteral("LINHA"), 1},
                                          {QStringLiteral("CAMPO"), field.campo},
                                          {QStringLiteral("MARCADO"), yes},
                                          {QStringLiteral("MARCADO1"), no},
                                          {QStringLiteral("INCLUIR"), no}} +
                             field.values,
                         what);
    }
    return int(page.addedFields.size());
}

// Runs the builder and answers how many fields it added. A refusal or a failure becomes a CliError
// that starts with what, and any status outside the switch also reaches the final throw.
int DemoProjectBuilder::buildFields(FieldBuilder &builder, const QString &what)
{
    const FieldBuildResult result = builder.MontaCampos(true);
    switch (result.status) {
    case FieldBuildResult::Status::Done:
        return result.added;
    case FieldBuildResult::Status::Refused:
        throw CliError(what +
                       QStringLiteral(": o construtor de campos foi recusado (veja a mensagem acima)."));
    case FieldBuildResult::Status::Failed:
        break;
    }
    throw CliError(what + QStringLiteral(": o construtor de campos falhou: ") + result.error);
}

// The library is shared by every project: a function already there (same
// call) is the designer's own and stays as it is.
void DemoProjectBuilder::addFunctions()
{
    RowSet &library = m_dados.rowSet(QStringLiteral("FuncoesPadroes"));
    library.close();
    library.open();
    // Each function is looked up by CHAMADA first, so a call already in the library is never
    // inserted a second time.
    for (const DemoFunction &function : DemoCatalogue::functions()) {
        if (firstValue(m_dados, QStringLiteral("SELECT 1 FROM FUNCOESPADROES WHERE CHAMADA = :CHAMADA"),
                       {{QStringLiteral("CHAMADA"), function.call}})
                .isValid())
            continue;
        RowWrite::insert(library,
                         {{QStringLiteral("NOME"), function.name},
                          {QStringLiteral("ARQUIVO"), function.file},
                          {QStringLiteral("CHAMADA"), function.call},
                          {QStringLiteral("FUNCAO"), function.code},
                          {QStringLiteral("DESCRICAO"), function.comment}},
                         QStringLiteral("A função %1 da demonstração").arg(function.call));
    }
}

// Opens Menu on the system and adds two sub-menu headers in Cadastro: auxiliary tables at 90 and
// reports at 91, each with link "#" and no page. It then adds one item per page, by its menu
// place. Each place has its own counter, so the first Cadastro page gets VERTICAL 1 and the first
// auxiliary page gets VERTICAL 90 with ITEMSUBMENU 1. Menu is left open for DemoPanelPages.
void DemoProjectBuilder::addMenu(const QList<DemoPage> &pages, const QList<int> &pageKeys, int project,
                                 int system)
{
    RowSet &menu = m_dados.Menu();
    menu.close();
    menu.setParameter(QStringLiteral("SISTEMA"), system);
    menu.open();

    // Positions on the bar: "Cadastro" is group 0, "Utilitários" group 4;
    // the auxiliary tables open from a sub-menu at the end of "Cadastro".
    constexpr int cadastro = 0;
    constexpr int utilitarios = 4;
    constexpr int auxiliaryPosition = 90;
    int cadastroItems = 0;
    int utilitariosItems = 0;
    int auxiliaryItems = 0;
    // Every item shares the project, the system, the caption as description and ATIVO "S";
    // submenuHeader marks a header row.
    const auto item = [&](const QString &caption, int horizontal, int vertical, const QVariant &submenuItem,
                          bool submenuHeader, const QString &link, const QVariant &page,
                          const QString &icon) {
        RowWrite::insert(menu,
                         {{QStringLiteral("PROJETO"), project},
                          {QStringLiteral("SISTEMA"), system},
                          {QStringLiteral("ITEM"), caption},
                          {QStringLiteral("DESCRICAO"), caption},
                          {QStringLiteral("HORIZONTAL"), horizontal},
                          {QStringLiteral("VERTICAL"), vertical},
                          {QStringLiteral("SUBMENU"), submenuHeader ? yes : no},
                          {QStringLiteral("ITEMSUBMENU"), submenuItem},
                          {QStringLiteral("ATIVO"), yes},
                          {QStringLiteral("HTTP"), link},
                          {QStringLiteral("PAGINA"), page},
                          {QStringLiteral("ICONE"), icon}},
                         QStringLiteral("O item de menu \"%1\" da demonstração").arg(caption));
    };
    constexpr int reportsPosition = 91;
    int reportItems = 0;
    item(DemoCatalogue::auxiliaryMenuName(), cadastro, auxiliaryPosition, 0, true, QStringLiteral("#"),
         QVariant(), QStringLiteral("bi-table"));
    item(QStringLiteral("Relatórios"), cadastro, reportsPosition, 0, true, QStringLiteral("#"), QVariant(),
         QStringLiteral("bi-printer"));
    for (int i = 0; i < pages.size(); ++i) {
        const DemoPage &page = pages.at(i);
        const QString link = DemoCatalogue::menuLink(page);
        switch (page.menu) {
        // Pages placed None get no menu item, though their key still sits in pageKeys.
        case DemoMenuPlace::None:
            break;
        case DemoMenuPlace::Cadastro:
            item(page.title, cadastro, ++cadastroItems, 0, false, link, pageKeys.at(i), page.icon);
            break;
        case DemoMenuPlace::Auxiliares:
            item(page.title, cadastro, auxiliaryPosition, ++auxiliaryItems, false, link, pageKeys.at(i),
                 page.icon);
            break;
        case DemoMenuPlace::Relatorios:
            item(page.title, cadastro, reportsPosition, ++reportItems, false, link, pageKeys.at(i), page.icon);
            break;
        case DemoMenuPlace::Utilitarios:
            item(page.title, utilitarios, ++utilitariosItems, 0, false, link, pageKeys.at(i), page.icon);
            break;
        }
    }
}

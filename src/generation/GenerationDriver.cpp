/*
 * Runs the workspace's generation commands against the current project, page, block and field
 * rows. Every public command wraps its work in command(). For the outermost call, command() clears
 * the once-only warnings and the refusal flag, brackets the work with the surface's start and
 * finish, drops the cached page rows, and turns a thrown error into one message and a Stopped
 * outcome. Commands nest: the project build runs "Tudo" or the main-page command for each page,
 * "Tudo" runs the three page commands, and a classic main page may first run the shared-file
 * commands. The GenerationDispatch tables choose the generators, and a page refused by one
 * generator stops those after it.
 */
#include "generation/GenerationDriver.h"

#include "generation/ClassicSupportTexts.h"
#include "generation/CommonAspWriter.h"
#include "generation/ConnectionWriter.h"
#include "generation/FooterWriter.h"
#include "generation/GenerationDispatch.h"
#include "generation/GenerationError.h"
#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "generation/InstallationFolder.h"
#include "generation/PreparaFigura.h"
#include "generation/SiteTablesWriter.h"
#include "generation/SupportFilesWriter.h"
#include "generation/TopMenuWriter.h"
#include "generation/VerticalMenuPage.h"
#include "platform/FirebirdError.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"

#include <QScopeGuard>

namespace {

using Outcome = GenerationDriver::Outcome;
using Dispatch = GenerationDispatch::MainPagePlan;

const QString kTimeFormat = QStringLiteral("hh:mm:ss");

// Formats a number of seconds as zero-padded hh:mm:ss, clamping negatives to zero. For example,
// 3725 gives 1, 62%60=2 and 5, so "01:02:05". Hours do not wrap, so 90000 gives "25:00:00".
QString duration(qint64 seconds)
{
    seconds = qMax<qint64>(0, seconds);
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Sets the whole-build flag for the length of a build, whatever ends it.
class WholeBuildFlag
{
  public:
    // While this flag is set, lockStops skips its test for the single-page commands and
    // BotaoTudoClick leaves the allow-list to the end of the build. The destructor clears the flag
    // even when an exception leaves the build.
    explicit WholeBuildFlag(Session &session) : m_session(session) { m_session.buildingAll = true; }
    ~WholeBuildFlag() { m_session.buildingAll = false; }
    // Copying is disabled so that exactly one object clears the flag.
    WholeBuildFlag(const WholeBuildFlag &) = delete;
    WholeBuildFlag &operator=(const WholeBuildFlag &) = delete;

  private:
    Session &m_session;
};

} // namespace

// The context points at the driver's own page cache, so the generators of one command share the
// page rows. Time is read through the stored m_clock callable.
GenerationDriver::GenerationDriver(TDados &dados, GenerationSurface &surface,
                                   const GeneratorRegistry &registry, GenerationServices services,
                                   const QString &installationFolder)
    : m_dados(dados), m_surface(surface), m_registry(registry),
      m_services(std::move(services)), m_context{dados, surface, installationFolder, &m_pageCache},
      m_rows(dados), m_clock([] { return QDateTime::currentDateTime(); })
{
}

QString GenerationDriver::lockedMessage()
{
    return QStringLiteral("Página Travada para Gerar Codigo. Impossivel alterar");
}

QString GenerationDriver::summaryText(const QDateTime &start, const QDateTime &end)
{
    // The summary lines are separated by "\r". The duration comes from start.secsTo(end), so a
    // clock that went backwards shows 00:00:00.
    return QStringLiteral("Páginas Geradas com Sucesso!: \rInicio: ") + start.toString(kTimeFormat) +
           QStringLiteral("\r") + QStringLiteral("Final:  ") + end.toString(kTimeFormat) +
           QStringLiteral("\r") + QStringLiteral("Duração: ") + duration(start.secsTo(end));
}

QString GenerationDriver::now() const
{
    return m_clock().toString(kTimeFormat);
}

// Runs one command. The outermost command tells the workspace it starts and
// ends, and is the one that shows an error ending it; nested ones pass errors
// up, as the whole of a build is one command to the user.
template <typename Body> GenerationDriver::Outcome GenerationDriver::command(Body body)
{
    // m_depth counts how deeply commands are nested. Only the outermost one resets the per-command
    // state and opens the surface's generation bracket.
    const bool outermost = m_depth == 0;
    if (outermost) {
        m_reported.clear();
        m_context.pageRefused = false;
        m_surface.generationStarted();
    }
    struct Depth
    {
        GenerationDriver &driver;
        bool outermost;
        // Depth's destructor runs on every way out of command(), including a throw from body.
        // Because of that, the depth count and the surface's finish always pair with the start.
        // The cache is dropped only at the outermost level.
        ~Depth()
        {
            --driver.m_depth;
            if (outermost) {
                // The rows may be edited before the next command.
                driver.m_pageCache.forget();
                driver.m_surface.generationFinished();
            }
        }
    } depth{*this, outermost};
    ++m_depth;
    // Nested commands let errors propagate to the outermost command, which shows a single message.
    // So an error in BitBtn13Click inside "Tudo" also ends "Tudo" as Stopped.
    if (!outermost)
        return body();

    QString error;
    // Generation, Firebird and standard exceptions each give their own text. After the message is
    // shown, Depth's destructor ends the generation on the surface.
    try {
        return body();
    } catch (const GenerationError &e) {
        error = e.message();
    } catch (const FirebirdError &e) {
        error = e.message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    }
    m_dados.interaction().showMessage(error, UserInteraction::MessageKind::Error);
    return Outcome::Stopped;
}

// The project and the page row sets must both be open and positioned on a row. A currentRow below
// zero means no row is current.
bool GenerationDriver::requirePage()
{
    RowSet &projeto = m_dados.Projeto();
    if (!projeto.isOpen() || projeto.currentRow() < 0) {
        m_dados.interaction().showMessage(QStringLiteral("Nenhum projeto aberto."),
                                          UserInteraction::MessageKind::Warning);
        return false;
    }
    RowSet &paginas = m_dados.Paginas();
    if (!paginas.isOpen() || paginas.currentRow() < 0) {
        m_dados.interaction().showMessage(QStringLiteral("Nenhuma página selecionada."),
                                          UserInteraction::MessageKind::Warning);
        return false;
    }
    return true;
}

// The lock test: "T" stops the command. The single-page commands skip it
// while a whole project is being built; "Tudo" always makes it.
bool GenerationDriver::lockStops(bool always)
{
    // During a whole build, a call with always false returns without reading the lock at all.
    if (!always && m_dados.session().buildingAll)
        return false;
    if (!m_rows.pageLockedForGeneration())
        return false;
    m_dados.interaction().showMessage(lockedMessage(), UserInteraction::MessageKind::Warning);
    return true;
}

void GenerationDriver::reportOnce(const QString &key, const QString &message)
{
    // Each key warns once per user command, because m_reported is cleared only when an outermost
    // command starts. This holds across all pages of a project build.
    if (m_reported.contains(key))
        return;
    m_reported.insert(key);
    m_dados.interaction().showMessage(message, UserInteraction::MessageKind::Warning);
}

void GenerationDriver::runGenerator(GeneratorId id)
{
    if (m_registry.run(id, m_context))
        return;
    // The key is the generator's number, so a generator with no registration is reported once,
    // naming the page where it was first missed.
    reportOnce(QStringLiteral("gerador:%1").arg(int(id)),
               QStringLiteral("Nenhum gerador registrado para: %1 (%2)")
                   .arg(generatorName(id), m_rows.pageFileName()));
}

// false: a generator refused the page; the ones after it are not run.
bool GenerationDriver::runGenerators(const QList<GeneratorId> &ids)
{
    for (GeneratorId id : ids) {
        runGenerator(id);
        // pageRefused is tested after each generator. It is reset only at the start of an
        // outermost command, so one refusal also ends every enclosing command.
        if (m_context.pageRefused)
            return false;
    }
    return true;
}

bool GenerationDriver::montaCampos()
{
    bool built = true;
    // Without a builder service, built stays true and the build goes on after one warning, using
    // the field rows as they are.
    if (m_services.montaCampos)
        built = m_services.montaCampos(1);
    else
        reportOnce(QStringLiteral("MontaCampos"),
                   QStringLiteral("A construção dos campos (MontaCampos) não faz parte desta geração."));
    // The cache is dropped whether or not the builder ran.
    m_pageCache.forget(); // the builder adds and changes field rows
    return built;
}

void GenerationDriver::enviaFtp()
{
    if (m_services.enviaFtp)
        m_services.enviaFtp();
    else
        reportOnce(QStringLiteral("FTP"), QStringLiteral("O envio por FTP não faz parte desta geração: publique pelo designer."));
}

QString GenerationDriver::installationFolder()
{
    // The folder is located once and kept in the context. If it cannot be found, the locate error
    // is shown once and an empty string is returned.
    if (m_context.installationFolder.isEmpty()) {
        QString error;
        m_context.installationFolder = InstallationFolder::locate(&error);
        if (m_context.installationFolder.isEmpty())
            reportOnce(QStringLiteral("instalacao"), error);
    }
    return m_context.installationFolder;
}

// --- the current page --------------------------------------------------------

GenerationDriver::Outcome GenerationDriver::BotaoConsultaSQLClick()
{
    return command([this] {
        if (!requirePage() || lockStops(false))
            return Outcome::Stopped;
        // The page edit is posted and the cache dropped before anything reads the page's language,
        // target or kind.
        m_rows.postPageEdit();
        m_pageCache.forget(); // the posted page row is what the generators read
        m_rows.setFieldOrder(PageRows::standardFieldOrder());
        const Dispatch plan =
            GenerationDispatch::mainPage(m_rows.pageLanguage(), m_rows.projectTarget(), m_rows.pageKind());
        // The classic route may run shared-file commands first, so it gets its own path. Every
        // other route simply runs the plan's generators in order.
        if (plan.route == Dispatch::Route::Classic)
            return classicMainPage(plan.generators);
        return runGenerators(plan.generators) ? Outcome::Done : Outcome::Stopped;
    });
}

// The classic pages need the classic shared files: each missing one is made
// first by the command that writes it.
GenerationDriver::Outcome GenerationDriver::classicMainPage(const QList<GeneratorId> &ids)
{
    const OutputTree tree = m_context.tree();
    // Each missing classic file triggers the command that writes it, and a Stopped nested command
    // stops this page. For example, a missing footer.asp runs BotaoGerarPaginasClick.
    auto missing = [&tree](const char *name) {
        return !tree.exists(OutputTree::Family::Classic, QString::fromLatin1(name));
    };
    if (missing("common.asp") && BitBtn12Click() == Outcome::Stopped)
        return Outcome::Stopped;
    if ((missing("footer.asp") || missing("showme.asp")) && BotaoGerarPaginasClick() == Outcome::Stopped)
        return Outcome::Stopped;
    if ((missing("header.html") || missing("inicio.asp") || missing("inicio.html")) &&
        GerarPaginaMenuClick() == Outcome::Stopped)
        return Outcome::Stopped;
    // The field that was current before the generators becomes current again afterwards, whether
    // or not they succeeded.
    const QVariant field = m_rows.currentFieldKey();
    const bool generated = runGenerators(ids);
    m_rows.returnToField(field);
    return generated ? Outcome::Done : Outcome::Stopped;
}

GenerationDriver::Outcome GenerationDriver::BitBtn13Click()
{
    return command([this] {
        if (!requirePage() || lockStops(false))
            return Outcome::Stopped;
        m_rows.setFieldOrder(PageRows::standardFieldOrder());
        // Only the master block's fields marked for the form take part. The
        // 0 before each key keeps the statement valid when a key is empty.
        m_rows.ensureBlocksOfCurrentPage();
        m_rows.firstBlock();
        const QString page = m_dados.Paginas().value(QStringLiteral("INDICE")).toString();
        const QString block = m_dados.Tabelas().value(QStringLiteral("INDICE")).toString();
        // INDICE values are spliced into the filter text. For example, page "12" and block "3"
        // give "WHERE (PAGINA=012) AND (TABELA=03) AND MARCADO1='S' ".
        m_rows.selectFields(QStringLiteral("WHERE (PAGINA=0") + page + QStringLiteral(") AND (TABELA=0") +
                                block + QStringLiteral(") AND MARCADO1='S' "),
                            PageRows::formFieldOrder());
        const bool generated =
            runGenerators(GenerationDispatch::recordForm(m_rows.projectTarget(), m_rows.pageKind()));
        // The field rows are reopened in the form order once the generators have run, even when
        // one of them refused the page.
        m_rows.reopenFields(PageRows::formFieldOrder());
        return generated ? Outcome::Done : Outcome::Stopped;
    });
}

GenerationDriver::Outcome GenerationDriver::BotaoDadosClick()
{
    return command([this] {
        if (!requirePage() || lockStops(false))
            return Outcome::Stopped;
        m_rows.setFieldOrder(PageRows::standardFieldOrder());
        // Report kinds and targets outside ASP and PHP give an empty list, which counts as Done.
        return runGenerators(GenerationDispatch::dataEndpoints(m_rows.projectTarget(), m_rows.pageKind()))
                   ? Outcome::Done
                   : Outcome::Stopped;
    });
}

GenerationDriver::Outcome GenerationDriver::runPageCommands()
{
    return command([this] {
        // The three commands run in this order, and the first Stopped ends the rest.
        if (BotaoConsultaSQLClick() == Outcome::Stopped || BitBtn13Click() == Outcome::Stopped ||
            BotaoDadosClick() == Outcome::Stopped)
            return Outcome::Stopped;
        return Outcome::Done;
    });
}

GenerationDriver::Outcome GenerationDriver::BotaoTudoClick()
{
    return command([this] {
        if (!requirePage())
            return Outcome::Stopped;
        // The start time is shown before the lock test, so a locked page still shows when the
        // attempt began.
        QString label = QStringLiteral("Inicio:") + now();
        m_surface.setTimingLabel(label);
        // "Tudo" reads the lock even during a whole build, so a locked page stops the project
        // build.
        if (lockStops(true))
            return Outcome::Stopped;

        // The block and field keys are kept so that the same rows are current again when the page
        // is done.
        const QVariant block = m_rows.currentBlockKey();
        const QVariant field = m_rows.currentFieldKey();
        m_rows.reopenBlocks();
        m_rows.firstBlock();
        m_rows.fieldsFollowBlock();
        // A page whose tables cannot be read gets no files: they would have
        // no fields at all.
        if (!montaCampos())
            return Outcome::Stopped;
        // The buttons are refreshed after the builder has changed the field rows.
        m_surface.refreshButtons();
        m_rows.setFieldOrder(PageRows::standardFieldOrder());

        const QString target = m_rows.projectTarget();
        const GenerationDispatch::WholePagePlan plan =
            GenerationDispatch::wholePage(target, m_rows.pageKind());
        if (plan.pageCommands) {
            // Inside a whole build the nested commands skip their lock test. On a single "Tudo"
            // they repeat it after the test above.
            if (BotaoConsultaSQLClick() == Outcome::Stopped || BitBtn13Click() == Outcome::Stopped ||
                BotaoDadosClick() == Outcome::Stopped)
                return Outcome::Stopped;
        } else {
            if (plan.onlyMarkedFields)
                m_surface.selectOnlyMarkedFields();
            if (!runGenerators(plan.generators))
                return Outcome::Stopped;
        }
        // FTP runs only when the plan asks for it and the surface has "Envia por FTP" ticked.
        if (plan.thenFtp && m_surface.sendPageByFtp())
            enviaFtp();
        // A page generated alone still needs its tables in the site's
        // allow-list; a whole build writes the list once at its end.
        if ((target == QLatin1String("PHP") || target == QLatin1String("ASP")) && !m_dados.session().buildingAll)
            SiteTablesWriter(m_context).write();

        // The block is restored first so that the field rows follow it before the saved field is
        // found again.
        m_rows.returnToBlock(block);
        m_rows.fieldsFollowBlock();
        m_rows.returnToField(field);
        label += QStringLiteral("  Fim:") + now();
        m_surface.setTimingLabel(label);
        return Outcome::Done;
    });
}

// --- the whole project ------------------------------------------------------

// The bar shows the pages already built, the text the one being built.
void GenerationDriver::reportPageProgress(int current, int total)
{
    // The bar counts finished pages. For example, page 3 of 10 reports 2 of 10 with the text
    // "Página 3 de 10: <title>".
    m_dados.interaction().reportProgress(
        current - 1, total,
        QStringLiteral("Página %1 de %2: %3").arg(current).arg(total).arg(m_rows.pageTitle()));
}

GenerationDriver::Outcome GenerationDriver::BotaoGerarTudoClick()
{
    return command([this] {
        RowSet &projeto = m_dados.Projeto();
        RowSet &paginas = m_dados.Paginas();
        // Unlike requirePage, a page set with no current row is accepted here, because the walk
        // starts from the first page.
        if (!projeto.isOpen() || projeto.currentRow() < 0 || !paginas.isOpen()) {
            m_dados.interaction().showMessage(QStringLiteral("Nenhum projeto aberto."),
                                              UserInteraction::MessageKind::Warning);
            return Outcome::Stopped;
        }
        const QDateTime start = m_clock();
        // The build walks every page; the one the user was on is current
        // again afterwards, also when a page stopped the build.
        const QVariant currentPage =
            paginas.currentRow() >= 0 ? paginas.value(QStringLiteral("INDICE")) : QVariant();
        const auto backToPage = qScopeGuard([this, &paginas, currentPage] {
            try {
                // If the page the user was on is no longer found, the rows are left wherever the
                // build ended.
                if (currentPage.isNull() || !paginas.locate(QStringLiteral("INDICE"), currentPage))
                    return;
                m_rows.reopenBlocks();
                m_rows.firstBlock();
                m_rows.fieldsFollowBlock();
            } catch (const FirebirdError &) {
                // The repository failed under the build, whose error is shown.
            }
        });
        // All rows are fetched before rowCount, so the total counts every page and not only those
        // fetched so far.
        paginas.fetchAll();
        const int total = paginas.rowCount();
        paginas.first();
        Outcome outcome = Outcome::Stopped;
        // The last report ends the progress, also when a page or an error stopped the build.
        const auto endProgress = qScopeGuard([this, total, &outcome] {
            m_dados.interaction().reportProgress(total, total,
                                                 outcome == Outcome::Stopped
                                                     ? QStringLiteral("Construção interrompida")
                                                     : QStringLiteral("Construção concluída"));
        });
        // The ASP and PHP targets build each page through "Tudo". Any other target builds each
        // page through the main-page command and, for some kinds, the record form.
        outcome = GenerationDispatch::isBootstrapTarget(m_rows.projectTarget()) ? buildBootstrapProject(total)
                                                                                : buildClassicProject(total);
        if (outcome == Outcome::Stopped)
            return outcome;
        // The summary is shown only when every page, and then the menu, finished.
        m_dados.interaction().showMessage(summaryText(start, m_clock()));
        return Outcome::Done;
    });
}

GenerationDriver::Outcome GenerationDriver::buildBootstrapProject(int total)
{
    // The flag covers the whole page loop, the shared files and the menu.
    WholeBuildFlag flag(m_dados.session());
    RowSet &paginas = m_dados.Paginas();
    const bool php = m_rows.projectTarget() == QLatin1String("PHP");

    // The site folders the pages go into: on a new project the pages come
    // before the support files that would otherwise make them.
    OutputTree tree = m_context.tree();
    for (const char *folder : {"cadastros", "relatorios", "extensao"})
        tree.ensureFolder(QString::fromLatin1(folder));

    // Each page gets its blocks reopened, its fields rebuilt and then "Tudo". The first Stopped
    // ends the build there, leaving later pages, the shared files and the menu unwritten.
    for (int page = 1; !paginas.eof(); ++page) {
        reportPageProgress(page, total);
        m_rows.reopenBlocks();
        m_rows.firstBlock();
        m_rows.fieldsFollowBlock();
        if (!montaCampos())
            return Outcome::Stopped;
        m_surface.refreshButtons();
        if (BotaoTudoClick() == Outcome::Stopped)
            return Outcome::Stopped;
        // Sending everything by FTP happens page by page, on top of any send "Tudo" made from its
        // own box.
        if (m_surface.sendEverythingByFtp())
            enviaFtp();
        paginas.next();
    }
    // The shared files come after all the pages. The outcome of the menu command is the build's
    // outcome.
    writeSharedFiles(php);
    return GerarPaginaMenuClick();
}

void GenerationDriver::writeSharedFiles(bool php)
{
    ConnectionWriter connection(m_context);
    const SupportFilesWriter::Flavour flavour =
        php ? SupportFilesWriter::Flavour::Php : SupportFilesWriter::Flavour::Asp;
    // The connection file comes first. Then installationFolder fills m_context.installationFolder,
    // or warns once, before the support files are written with that context.
    if (php)
        connection.GeraConexaoPHP();
    else
        connection.GeraConexaoASP();
    installationFolder();
    SupportFilesWriter(m_context, flavour).write();
    // The ASP kit reads the same allow-list (tabelas_site.php) as text.
    SiteTablesWriter(m_context).write();
}

GenerationDriver::Outcome GenerationDriver::buildClassicProject(int total)
{
    RowSet &paginas = m_dados.Paginas();
    // No whole-build flag is set on this path, so the main-page command tests each page's lock and
    // a locked page stops the build.
    for (int page = 1; !paginas.eof(); ++page) {
        reportPageProgress(page, total);
        // The first block is made current and the buttons refreshed only when
        // ensureBlocksOfCurrentPage returns true.
        if (m_rows.ensureBlocksOfCurrentPage()) {
            m_rows.firstBlock();
            m_surface.refreshButtons();
        }
        if (BotaoConsultaSQLClick() == Outcome::Stopped)
            return Outcome::Stopped;
        const QString kind = m_rows.pageKind();
        // The record form runs only for kinds the classic build allows and only where the button
        // would show. For example, "Banco de Dados" with EDITAVEL "N" is skipped.
        if (GenerationDispatch::classicBuildRunsRecordForm(kind) &&
            GenerationDispatch::recordFormButtonShown(m_rows.projectTarget(), kind, m_rows.blockEditable()) &&
            BitBtn13Click() == Outcome::Stopped)
            return Outcome::Stopped;
        paginas.next();
    }
    return GerarPaginaMenuClick();
}

// --- shared site files and menus -------------------------------------------

GenerationDriver::Outcome GenerationDriver::BitBtn12Click()
{
    return command([this] {
        // The padlock picture goes into the output's "figuras" folder from the installation
        // folder, which may be empty if it was not found.
        PreparaFigura(m_context.tree().root(), installationFolder(), QStringLiteral("cadeado.jpg"), QString(),
                      QStringLiteral("figuras"));
        ClassicSupportTexts(m_context).showAndWrite();
        CommonAspWriter(m_context).GeraCommonASP();
        return Outcome::Done;
    });
}

GenerationDriver::Outcome GenerationDriver::BotaoGerarPaginasClick()
{
    return command([this] {
        FooterWriter(m_context).BotaoGerarPaginasClick();
        return Outcome::Done;
    });
}

GenerationDriver::Outcome GenerationDriver::GerarPaginaMenuClick()
{
    return command([this] {
        const QString target = m_rows.projectTarget();
        // PHP and ASP get the top menu and DELPHI and WAP their menu generator. Any other target
        // writes nothing and is still Done.
        if (target == QLatin1String("PHP") || target == QLatin1String("ASP")) {
            m_surface.clearPageSearch();
            TopMenuWriter(m_context, target == QLatin1String("PHP") ? TopMenuWriter::Flavour::Php
                                                                    : TopMenuWriter::Flavour::Asp)
                .write();
        } else if (target == QLatin1String("DELPHI")) {
            runGenerator(GeneratorId::DelphiMenu);
        } else if (target == QLatin1String("WAP")) {
            runGenerator(GeneratorId::WapIndex);
        }
        return Outcome::Done;
    });
}

GenerationDriver::Outcome GenerationDriver::BitBtn10Click()
{
    return command([this] {
        if (!requirePage())
            return Outcome::Stopped;
        // The vertical-menu writer's false result becomes Stopped, with no message from this code.
        return VerticalMenuPage(m_context).BitBtn10Click() ? Outcome::Done : Outcome::Stopped;
    });
}

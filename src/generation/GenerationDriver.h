#pragma once

#include "generation/GenerationContext.h"
#include "generation/GenerationServices.h"
#include "generation/GeneratorId.h"
#include "generation/PageRows.h"
#include "generation/PageSnapshotCache.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <functional>

class GenerationSurface;
class GeneratorRegistry;
class TDados;

// The generation commands of the workspace as operations of the core: the
// page commands (main page, record form, data endpoints, "Tudo"), the whole
// project ("Construir Todo Projeto"), and the commands that write the shared
// site files and the menus.
//
// Each command reads the current rows of the data module (project, page,
// blocks, fields) and dispatches to the generators of the registry by the
// page's language, the project's target and the page kind. A generator this
// build does not have yet is reported once per command, never skipped in
// silence. A command started by another behaves as if clicked (the same
// operation runs); only the outermost one shows an error that ends it.
//
// Outcome Stopped: the command was abandoned (locked page, nothing to work
// on, or an error, each already shown).
class GenerationDriver
{
  public:
    enum class Outcome { Done, Stopped };
    using Clock = std::function<QDateTime()>;

    // installationFolder empty: found (or assembled) when first needed.
    GenerationDriver(TDados &dados, GenerationSurface &surface, const GeneratorRegistry &registry,
                     GenerationServices services = {}, const QString &installationFolder = QString());
    // The registry must outlive the driver.
    GenerationDriver(TDados &, GenerationSurface &, GeneratorRegistry &&, GenerationServices = {},
                     const QString & = QString()) = delete;

    // Time source of the timing label and the summary (tests fix it).
    void setClock(Clock clock) { m_clock = std::move(clock); }

    // --- the current page ------------------------------------------------
    Outcome BotaoConsultaSQLClick(); // main page ("BotaoLista")
    Outcome BitBtn13Click();         // record form ("Gerar Página de Manipulação")
    Outcome BotaoDadosClick();       // data endpoints ("Gera Arquivo de Dados")
    Outcome runPageCommands();       // page pop-up "Gerar Páginas": the three above in order
    Outcome BotaoTudoClick();        // "Tudo": every file of the page
    // --- the whole project -------------------------------------------------
    Outcome BotaoGerarTudoClick(); // "Construir Todo Projeto"
    // --- shared site files and menus ---------------------------------------
    Outcome BitBtn12Click();          // "Gerar Página de Funções"
    Outcome BotaoGerarPaginasClick(); // "Gerar Páginas" of the footer tab
    Outcome GerarPaginaMenuClick();   // "Gerar Menu"
    Outcome BitBtn10Click();          // "Gerar Tela de Menu Vertical"

    // The texts the commands show (tests compare them).
    static QString lockedMessage();
    static QString summaryText(const QDateTime &start, const QDateTime &end);

  private:
    template <typename Body> Outcome command(Body body);

    bool requirePage();
    bool lockStops(bool always);
    bool runGenerators(const QList<GeneratorId> &ids);
    void runGenerator(GeneratorId id);
    void reportOnce(const QString &key, const QString &message);
    bool montaCampos();
    void enviaFtp();
    Outcome classicMainPage(const QList<GeneratorId> &ids);
    void writeSharedFiles(bool php);
    Outcome buildBootstrapProject(int total);
    Outcome buildClassicProject(int total);
    void reportPageProgress(int current, int total);
    QString installationFolder();
    QString now() const;

    TDados &m_dados;
    GenerationSurface &m_surface;
    const GeneratorRegistry &m_registry;
    GenerationServices m_services;
    PageSnapshotCache m_pageCache;
    GenerationContext m_context;
    PageRows m_rows;
    Clock m_clock;
    int m_depth = 0;
    QSet<QString> m_reported;
};

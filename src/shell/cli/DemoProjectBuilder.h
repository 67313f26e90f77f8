#pragma once

#include "shell/cli/DemoCatalogue.h"

#include <QString>
#include <QStringList>

class FieldBuilder;
class TDados;

// Creates the demo: the clinic's application database and, in the
// repository, the project designed against it, made the way the wizards make
// rows (through the data module's row sets, so every rule gives its defaults
// and stamps): the project linked to the signed-in user, one system, a page
// per table of the catalogue whose field rows the field builder makes and the
// catalogue then shapes, a detail block, and the system's menu items.
//
// All of it or nothing: the repository rows are written in one batch that is
// committed only at the end, and the database file is removed again when
// anything fails.
class DemoProjectBuilder
{
  public:
    struct Outcome
    {
        int project = 0;
        int system = 0;
        int pages = 0;
        int fields = 0;
        QString database;   // the application database file
        QString siteFolder; // PROJETO.CAMINHO
    };

    DemoProjectBuilder(TDados &dados, int userId);

    // The key of a project already named like the demo; 0 when there is none.
    int existingProject();

    // folder receives the database file and, below it, the site folder
    // "site". Throws CliError (or FirebirdError) when anything fails.
    // sitePasswordHashes: one per site user (DemoDatabase::create).
    Outcome build(const QString &folder, const QStringList &sitePasswordHashes);

  private:
    void checkPaths(const QString &database, const QString &siteFolder);
    int addProject(const QString &database, const QString &siteFolder);
    void linkUser(int project);
    int addSystem(int project);
    int addPage(const DemoPage &page, int project, int system, FieldBuilder &builder);
    int buildFields(FieldBuilder &builder, const QString &what);
    int addFields(const DemoPage &page, int project, const QString &what);
    void addFunctions();
    void addMenu(const QList<DemoPage> &pages, const QList<int> &pageKeys, int project, int system);
    int freeSystemKey(int wanted);

    TDados &m_dados;
    int m_userId;
};

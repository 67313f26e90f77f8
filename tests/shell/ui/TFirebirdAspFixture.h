#pragma once

#include "WidgetTestApplication.h"
#include "shell/WorkspaceTestProject.h"

#include "shell/ProjectOpening.h"
#include "shell/ui/TFirebirdAsp.h"

#include <QCoreApplication>

#include <memory>

// The main window over the small project of WorkspaceTestProject, signed in
// as user 1 with every permission. Its project list picks the project
// named by chosenProject.
class TFirebirdAspTest : public WorkspaceTestProject
{
  protected:
    void SetUp() override
    {
        widgetTestApplication();
        // The tests look at the fallback, never start Chromium.
        qputenv("PALOMIR_NO_WEBENGINE", "1");
        WorkspaceTestProject::SetUp();
    }

    void TearDown() override
    {
        for (const QString &m : ui.messages())
            fprintf(stderr, "MSG: %s\n", qPrintable(m));
        window.reset();
    }

    // --- the window --------------------------------------------------------
    void openWindow()
    {
        TFirebirdAsp::Options options;
        options.workspaceMemoryPath = scratch.path() + QStringLiteral("/ULTIMAENTRADA.TXT");
        options.settingsPath = scratch.path() + QStringLiteral("/janela.ini");
        window = std::make_unique<TFirebirdAsp>(dados, ui, options);
        window->setProjectList([this](QWidget *) {
            ProjectOpening(dados).openList();
            return dados.Projeto().locate(QStringLiteral("PROJETO"), chosenProject);
        });
        window->resize(1400, 900);
        window->show();
        LoginMenuPermissions all;
        all.cadastroDeUsuarios = all.criarNovaPagina = true;
        window->loginSucceeded(all);
    }

    void openProject(int key = project)
    {
        chosenProject = key;
        ASSERT_TRUE(window->abrirProjeto());
    }

    // The standard pages, the window, the project open on them.
    void openStandardProject()
    {
        addStandardPages();
        openWindow();
        openProject();
    }

    // A picture of the window as it is now, kept with the build's test
    // artifacts; the layouts settle first.
    void saveScreenshot(const QString &name)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        window->grab().save(testArtifactPath(name));
    }

    std::unique_ptr<TFirebirdAsp> window;
    int chosenProject = project;
};

#pragma once

#include "shell/WorkspaceTestProject.h"

#include "design/TabelaFireBird.h"
#include "generation/GenerationDriver.h"
#include "generation/GenerationSurface.h"
#include "generation/GeneratorRegistry.h"
#include "shell/ProjectOpening.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/WorkspaceContext.h"

// The small project of WorkspaceTestProject with what the wizards work in:
// key generators past the rows the fixture wrote, and a workspace context
// (rows, design dataset, generation commands) as the main window holds it.
class WizardFixture : public WorkspaceTestProject
{
  protected:
    void SetUp() override
    {
        WorkspaceTestProject::SetUp();
        // The fixture wrote its keys by hand; new rows come from the generators.
        for (const char *generator :
             {"GEN_PROJETO", "GEN_PROJETO_USUARIO", "GEN_PAGINAS", "GEN_TABELAS", "GEN_CAMPOS"})
            repo.connection().executeImmediate(
                QStringLiteral("SET GENERATOR %1 TO 100").arg(QLatin1String(generator)));
        registerStandardGenerators(registry);
    }

    // The project as "Abrir Projeto" leaves it: current, its databases
    // connected, its systems and pages listed.
    void openProject(int key = project)
    {
        ProjectOpening(dados).openList();
        ASSERT_TRUE(dados.Projeto().locate(QStringLiteral("PROJETO"), key));
        ProjectOpening(dados).open(false);
        rows.projectOpened();
    }

    void addSystem(int key, const QString &descricao)
    {
        run(QStringLiteral(
                "INSERT INTO SISTEMA (INDICE, PROJETO, DESCRICAO) VALUES (:INDICE, :PROJETO, :DESCRICAO)"),
            {{QStringLiteral("INDICE"), key},
             {QStringLiteral("PROJETO"), project},
             {QStringLiteral("DESCRICAO"), descricao}});
    }

    int count(const QString &table, const QString &where = QStringLiteral("1 = 1"),
              const QVariantHash &parameters = {})
    {
        return stored(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(table, where), parameters)
            .toInt();
    }

    struct Surface : GenerationSurface
    {
        void generationStarted() override {}
        void generationFinished() override {}
        void setTimingLabel(const QString &) override {}
        void showText(const QString &, const QString &) override {}
        void refreshButtons() override {}
        void selectOnlyMarkedFields() override {}
        void clearPageSearch() override {}
        bool sendPageByFtp() const override { return false; }
        bool sendEverythingByFtp() const override { return false; }
    };

    WorkspaceRows rows{dados};
    TabelaFireBird tabela{dados};
    Surface surface;
    GeneratorRegistry registry;
    GenerationDriver driver{dados, surface, registry};
    WorkspaceContext context{dados, ui, rows, tabela, driver};
};

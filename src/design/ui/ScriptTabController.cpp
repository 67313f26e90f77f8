/*
 * Fills and runs three script pages for the destination database. gerarScript builds page 0 with
 * the table DDL, page 1 with the generator and page 2 with the trigger, all from TableScript and
 * the open source table's columns. The run commands pass a page's text to SqlScript on the
 * destination connection inside m_context.run. When a statement fails, the user decides whether
 * the rest runs, and that answer decides whether executarTodos moves on. Both run commands end
 * with a message and the destinationChanged signal, so other views can reload the destination's
 * tables.
 */
#include "design/ui/ScriptTabController.h"

#include "design/TabelaFireBird.h"
#include "design/transfer/TableScript.h"
#include "platform/FirebirdConnection.h"
#include "platform/FirebirdError.h"
#include "platform/SqlScript.h"
#include "platform/UserInteraction.h"
#include "repository/TDados.h"
#include "shell/ui/ScriptTab.h"
#include "shell/ui/WorkspaceContext.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

ScriptTabController::ScriptTabController(WorkspaceContext &context, ScriptTab *tab, QObject *parent)
    : QObject(parent), m_context(context), m_tab(tab)
{
    connect(tab->gerarScript(), &QPushButton::clicked, this, [this] { gerarScript(); });
    connect(tab->executarScript(), &QPushButton::clicked, this, [this] { executarScript(); });
    connect(tab->executarTodos(), &QPushButton::clicked, this, [this] { executarTodos(); });
}

void ScriptTabController::gerarScript()
{
    // A name typed in the field wins; otherwise the open source table's own name is used, so the
    // scripts describe a table with the source's columns under that name.
    QString table = m_tab->novaTabela()->text().trimmed();
    if (table.isEmpty())
        table = m_context.tabela.Arquivo.trimmed();
    // Even with a typed name a source table must be open, because the column list for the DDL
    // comes from it.
    if (table.isEmpty() || !m_context.tabela.isOpen()) {
        m_context.interaction.showMessage(QStringLiteral("Abra antes uma tabela da origem (duplo clique na lista)."));
        return;
    }
    // The chosen name is written back so the field shows which table the pages were built for.
    m_tab->novaTabela()->setText(table);
    m_tab->page(0)->setPlainText(TableScript::tabela(table, m_context.tabela.columns()));
    m_tab->page(1)->setPlainText(TableScript::generator(table));
    m_tab->page(2)->setPlainText(TableScript::trigger(table));
    m_tab->pages()->setCurrentIndex(0);
}

bool ScriptTabController::execute(int page)
{
    const QString script = m_tab->page(page)->toPlainText();
    // An empty page counts as finished, so executarTodos goes on to the next page instead of
    // stopping.
    if (script.trimmed().isEmpty())
        return true;
    bool finished = true;
    m_context.run([&] {
        FirebirdConnection &destination = m_context.dados.BancoFirebird();
        // The destination connection is opened lazily, only when a page is actually run.
        if (!destination.isOpen())
            destination.open();
        finished = SqlScript(destination).execute(
            script, [this](const SqlScript::Statement &statement, const FirebirdError &error) {
                // The value returned here is the callback's answer to SqlScript for this failing
                // statement, and it decides whether the remaining statements run; No is the
                // default answer.
                return m_context.interaction.askYesNo(
                    QStringLiteral("Erro ao executar:") + statement.text + QStringLiteral("\n\n") + error.message() +
                        QStringLiteral("\n\nContinuar com o restante do script?"),
                    UserInteraction::Answer::No, QStringLiteral("Script"));
            });
    });
    return finished;
}

void ScriptTabController::executarScript()
{
    execute(m_tab->pages()->currentIndex());
    m_context.interaction.showMessage(QStringLiteral("Termino de Execução"));
    emit destinationChanged();
}

void ScriptTabController::executarTodos()
{
    // Pages run in the order table, generator, trigger, so the table exists before its generator
    // and trigger; each page is brought to the front while it runs, and a stop at a failure leaves
    // the later pages unrun.
    for (int page = 0; page < 3; ++page) {
        m_tab->pages()->setCurrentIndex(page);
        if (!execute(page))
            break;
    }
    m_context.interaction.showMessage(QStringLiteral("Termino de Execução"));
    emit destinationChanged();
}

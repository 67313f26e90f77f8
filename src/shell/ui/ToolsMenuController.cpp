/*
 * Fills the Cadastros and Ferramentas menus with actions whose triggers call member functions of
 * this controller. Each command opens a tool window over the main window, most of them inside
 * m_context.run. Modal dialogs live on the stack and are destroyed when they close. The field
 * list, the model container and the visual editor are instead created on first use and kept, then
 * shown and raised again on each later call. The controller is a child of the main window.
 */
#include "shell/ui/ToolsMenuController.h"

#include "repository/TDados.h"
#include "shell/WorkspaceRows.h"
#include "shell/ui/WorkspaceContext.h"
#include "tools/ui/TCad_Configuracao.h"
#include "tools/ui/TCad_Dominio.h"
#include "tools/ui/TCad_FuncoesPadroes.h"
#include "tools/ui/TContainer.h"
#include "tools/ui/TConversorLG.h"
#include "tools/ui/TForm1.h"
#include "tools/ui/TListaCampoProjeto.h"
#include "tools/ui/TQRP_PHP.h"

#include <QAction>
#include <QMenu>

// The window made over the main window, shown modally and destroyed.
template <typename Window> void ToolsMenuController::runModal()
{
    // The window lives in the lambda's scope, so it is destroyed as soon as exec returns.
    m_context.run([this] {
        Window window(m_context.dados, m_context.interaction, m_window);
        window.exec();
    });
}

ToolsMenuController::ToolsMenuController(WorkspaceContext &context, QWidget *window)
    : QObject(window), m_context(context), m_window(window)
{
}

QHash<QString, QAction *> ToolsMenuController::add(QMenu *menu, const QList<Entry> &entries)
{
    QHash<QString, QAction *> added;
    // Returns the actions keyed by caption, & included; with two identical captions the hash keeps
    // only the last action.
    for (const auto &[caption, command] : entries) {
        QAction *action = menu->addAction(caption);
        // The status and tool tips drop the & mnemonic marker, e.g. "&Configuração do Sistema"
        // shows as "Configuração do Sistema".
        action->setStatusTip(QString(caption).remove(u'&'));
        action->setToolTip(action->statusTip());
        // The member pointer is copied into the lambda and called on this controller when the
        // action fires.
        connect(action, &QAction::triggered, this, [this, command = command] { (this->*command)(); });
        added.insert(caption, action);
    }
    return added;
}

QHash<QString, QAction *> ToolsMenuController::addRegistries(QMenu *cadastros)
{
    return add(cadastros, {{QStringLiteral("Cadastro de Dominios"), &ToolsMenuController::cadastroDeDominios},
                           {QStringLiteral("Cadastro de Funções Padrões"), &ToolsMenuController::cadastroDeFuncoes},
                           {QStringLiteral("&Configuração do Sistema"), &ToolsMenuController::configuracaoDoSistema}});
}

QHash<QString, QAction *> ToolsMenuController::addTools(QMenu *ferramentas)
{
    return add(ferramentas,
               {{QStringLiteral("Conversor de Linguagens"), &ToolsMenuController::conversorDeLinguagens},
                {QStringLiteral("Converter QRP para PHP"), &ToolsMenuController::converterQrp},
                {QStringLiteral("Lista de Campos do Projeto"), &ToolsMenuController::listaDeCampos},
                {QStringLiteral("Baixar Unidade"), &ToolsMenuController::baixarUnidade}});
}

void ToolsMenuController::cadastroDeDominios()
{
    runModal<TCad_Dominio>();
}

void ToolsMenuController::cadastroDeFuncoes()
{
    runModal<TCad_FuncoesPadroes>();
}

void ToolsMenuController::configuracaoDoSistema()
{
    m_context.run([this] {
        TCad_Configuracao window(m_context.dados, m_context.interaction, m_window);
        // The connection lasts only as long as this modal dialog; its saved signal is passed on as
        // configurationSaved.
        connect(&window, &TCad_Configuracao::saved, this, &ToolsMenuController::configurationSaved);
        window.exec();
    });
}

void ToolsMenuController::conversorDeLinguagens()
{
    runModal<TConversorLG>();
}

void ToolsMenuController::converterQrp()
{
    runModal<TQRP_PHP>();
}

void ToolsMenuController::listaDeCampos()
{
    m_context.run([this] {
        // Created on first use; later calls reload the existing window instead of building a new
        // one.
        if (!m_fieldList)
            m_fieldList = new TListaCampoProjeto(m_context.dados, m_context.interaction, m_window);
        else
            m_fieldList->reload();
        m_fieldList->showMaximized();
        m_fieldList->raise();
        m_fieldList->activateWindow();
    });
}

void ToolsMenuController::baixarUnidade()
{
    // Unlike the other commands this one does not go through m_context.run; the container is
    // created once and then shown again on later calls.
    if (!m_models)
        m_models = new TContainer(m_context.dados, m_context.interaction, m_window);
    m_models->show();
    m_models->raise();
    m_models->activateWindow();
}

void ToolsMenuController::editorVisual()
{
    m_context.run([this] {
        // Nothing opens unless the first block has marked fields.
        if (!m_context.rows.markedFieldsOfFirstBlock())
            return;
        if (!m_recordEditor)
            m_recordEditor = new TForm1(m_context.dados, m_context.interaction, m_window);
        // The title is taken afresh on each opening from the TITULO value of Paginas.
        m_recordEditor->setWindowTitle(m_context.dados.Paginas().value(QStringLiteral("TITULO")).toString());
        m_recordEditor->show();
        m_recordEditor->raise();
        m_recordEditor->activateWindow();
    });
}

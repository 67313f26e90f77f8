#pragma once

#include <QHash>
#include <QList>
#include <QPair>
#include <QObject>
#include <QPointer>

class QAction;
class QMenu;
class QWidget;
class TContainer;
class TForm1;
class TListaCampoProjeto;
struct WorkspaceContext;

// The registries and tools of the main menu: "Cadastro de Dominios",
// "Cadastro de Funções Padrões" and "&Configuração do Sistema" under
// "&Cadastros"; "Conversor de Linguagens", "Converter QRP para PHP",
// "Lista de Campos do Projeto" and "Baixar Unidade" under "&Ferramentas".
// Each entry opens its window over the main window.
class ToolsMenuController : public QObject
{
    Q_OBJECT

  public:
    ToolsMenuController(WorkspaceContext &context, QWidget *window);

    // The entries, appended to the menus; returned by caption, so that the
    // main window can guard them by the login's permissions.
    QHash<QString, QAction *> addRegistries(QMenu *cadastros);
    QHash<QString, QAction *> addTools(QMenu *ferramentas);

    void cadastroDeDominios();
    void cadastroDeFuncoes();
    void configuracaoDoSistema();
    void conversorDeLinguagens();
    void converterQrp();
    // Not modal: created on first use, read again each time it is shown.
    void listaDeCampos();
    // "Baixar Unidade": the model tables window, not modal, reused.
    void baixarUnidade();
    // "Banco de Dados" of a project whose language is neither PHP nor ASP:
    // the visual record editor on the marked fields of the page's first
    // block, titled with the page's title. Not modal, reused.
    void editorVisual();

  signals:
    // "Gravar as Configurações" stored the browsers' programs.
    void configurationSaved();

  private:
    template <typename Window> void runModal();
    using Entry = QPair<QString, void (ToolsMenuController::*)()>;
    QHash<QString, QAction *> add(QMenu *menu, const QList<Entry> &entries);

    WorkspaceContext &m_context;
    QPointer<QWidget> m_window;
    QPointer<TListaCampoProjeto> m_fieldList;
    QPointer<TContainer> m_models;
    QPointer<TForm1> m_recordEditor;
};

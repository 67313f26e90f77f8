#pragma once

#include "wizards/NewProjectForm.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
struct WorkspaceContext;

// The new-project dialog "Criar Novo Projeto": the project's name, folder,
// database, password, dialect, page width, title, logo, menu kind,
// background picture, site and language. "Criar" writes the project (see
// NewProject), writes its shared function files ("Gerar Página de Funções")
// and closes with OK; a refusal leaves the dialog open as it was.
class TProjetoNovo : public QDialog
{
    Q_OBJECT

  public:
    TProjetoNovo(WorkspaceContext &context, QWidget *parent = nullptr);

    // Shows the dialog modally; true when a project was created (it is then
    // the current `Projeto` row).
    static bool run(WorkspaceContext &context, QWidget *parent = nullptr);

    NewProjectForm form() const;
    void setForm(const NewProjectForm &form);
    QPushButton *criar() const { return m_criar; }

    // "Criar".
    void criarClick();

  private:
    QLineEdit *addEdit(class QFormLayout *layout, const char *name, const QString &caption);
    QComboBox *addChoice(class QFormLayout *layout, const char *name, const QString &caption,
                         const QStringList &choices);
    QLineEdit *addPicture(class QFormLayout *layout, const char *name, const QString &caption);

    WorkspaceContext &m_context;
    QLineEdit *m_projeto;
    QLineEdit *m_caminho;
    QLineEdit *m_banco;
    QLineEdit *m_senha;
    QComboBox *m_dialeto;
    QLineEdit *m_largura;
    QLineEdit *m_titulo;
    QLineEdit *m_logoMarca;
    QComboBox *m_tipoMenu;
    QLineEdit *m_panoFundo;
    QLineEdit *m_site;
    QComboBox *m_linguagem;
    QPushButton *m_criar;
};

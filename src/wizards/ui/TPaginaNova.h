#pragma once

#include "wizards/NewPageForm.h"
#include "wizards/PageCopy.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
struct WorkspaceContext;

// The new-page dialog "Criar Nova Página". Its tabs: "Nova Página" (a new
// page of the current project and system, see NewPage), "Copiar Página de"
// (a copy of a page of any project with its blocks and fields, see
// PageCopy) and "Consulta SQL" (the statement of the new page's first
// table block). "Criar" acts on the tab showing and leaves the dialog open
// for the next page; a failure is told and leaves what was typed. The
// dialog closes with OK when it created at least one page.
class TPaginaNova : public QDialog
{
    Q_OBJECT

  public:
    TPaginaNova(WorkspaceContext &context, QWidget *parent = nullptr);

    // Shows the dialog modally; true when a page was created (the main
    // window then rebuilds its map).
    static bool run(WorkspaceContext &context, QWidget *parent = nullptr);

    NewPageForm form() const;
    void setForm(const NewPageForm &form);
    PageCopy::Form copyForm() const;

    QTabWidget *tabs() const { return m_tabs; }
    QPushButton *criar() const { return m_criar; }
    QComboBox *tipoPagina() const { return m_tipoPagina; }
    QComboBox *tabelaPadrao() const { return m_tabelaPadrao; }
    QComboBox *sistema() const { return m_sistema; }
    QComboBox *projetoOrigem() const { return m_projetoOrigem; }
    QComboBox *paginaOrigem() const { return m_paginaOrigem; }
    QLineEdit *edit(const QString &name) const;
    QPlainTextEdit *consultaSql() const { return m_consultaSql; }
    bool created() const { return m_created; }

    // "Criar".
    void criarClick();
    // Leaving the page-type box / the default-table box.
    void tipoPaginaExit();
    void tabelaPadraoExit();

  public slots:
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    QWidget *buildNewPage();
    QWidget *buildCopy();
    void activate();
    void reevaluate();
    void choosePages();
    void resetForm();

    WorkspaceContext &m_context;
    QTabWidget *m_tabs;
    QLineEdit *m_descricao;
    QLineEdit *m_pagina;
    QComboBox *m_tipoPagina;
    QLineEdit *m_arquivo;
    QComboBox *m_tabelaPadrao;
    QLineEdit *m_largura;
    QLabel *m_colunasLabel;
    QLineEdit *m_colunas;
    QComboBox *m_zebra;
    QLabel *m_htmlLabel;
    QLineEdit *m_html;
    QComboBox *m_senha;
    QComboBox *m_linhaSuperior;
    QComboBox *m_sistema;
    QComboBox *m_projetoOrigem;
    QComboBox *m_paginaOrigem;
    QLineEdit *m_arquivo1;
    QLineEdit *m_descricao1;
    QPlainTextEdit *m_consultaSql;
    QPushButton *m_criar;
    bool m_created = false;
};

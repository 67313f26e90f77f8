#pragma once

#include "shell/BrowserPreview.h"

#include <QHash>
#include <QWidget>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QToolButton;

// The tool bar of the main window ("Painel Browsers"): "Tela Inicial",
// "Abrir Projeto", the five browser buttons, the generation, data and FTP
// buttons, "Gravar Tudo", the FTP boxes, a progress bar and the panel with
// the project's language, the "Cache" box and the "Debug SQL" box. Only
// "Tela Inicial", "Abrir Projeto" and the browser buttons start enabled.
class WorkspaceToolBar : public QWidget
{
    Q_OBJECT

  public:
    explicit WorkspaceToolBar(QWidget *parent = nullptr);

    QToolButton *telaInicial() const { return m_telaInicial; }
    QToolButton *abrirProjeto() const { return m_abrirProjeto; }
    QToolButton *browser(BrowserPreview::Browser which) const { return m_browsers.value(int(which)); }
    QToolButton *construirTodoProjeto() const { return m_construir; }
    QToolButton *bancoDeDados() const { return m_bancoDeDados; }
    QToolButton *geraPagina() const { return m_geraPagina; }
    QToolButton *ftp() const { return m_ftp; }
    QToolButton *gravarTudo() const { return m_gravarTudo; }
    QToolButton *phpPreview() const { return m_phpPreview; }
    QCheckBox *mandarTudo() const { return m_mandarTudo; }
    QCheckBox *enviaPorFtp() const { return m_enviaPorFtp; }
    QCheckBox *cache() const { return m_cache; }
    QCheckBox *debugSql() const { return m_debugSql; }
    QProgressBar *progress() const { return m_progress; }
    QLabel *language() const { return m_language; }

    // A project is open (or no longer): the project commands follow.
    void setProjectOpen(bool open, bool hasFtp);

  private:
    QToolButton *button(const QString &name, const QString &caption, const QString &hint);

    QToolButton *m_telaInicial;
    QToolButton *m_abrirProjeto;
    QHash<int, QToolButton *> m_browsers;
    QToolButton *m_construir;
    QToolButton *m_bancoDeDados;
    QToolButton *m_geraPagina;
    QToolButton *m_ftp;
    QToolButton *m_gravarTudo;
    QToolButton *m_phpPreview;
    QCheckBox *m_mandarTudo;
    QCheckBox *m_enviaPorFtp;
    QCheckBox *m_cache;
    QCheckBox *m_debugSql;
    QProgressBar *m_progress;
    QLabel *m_language;
};

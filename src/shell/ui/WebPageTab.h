#pragma once

#include <QHash>
#include <QWidget>

class QPlainTextEdit;
class QTabWidget;
struct WorkspaceContext;

// The web page tab ("Pagina Web"): the shared site files the generators
// write ("adovbs.inc", "Default.css", "Hearder.css", "templateasp.asp",
// "mask.js" on "Arquivo de Funçoes"; "Footer.css", "Footer.asp",
// "Footer.html" on "Rodapé"), each shown in its editor when generated, with
// "Gerar Página de Funções" and "Gerar Páginas".
class WebPageTab : public QWidget
{
    Q_OBJECT

  public:
    WebPageTab(WorkspaceContext &context, QWidget *parent = nullptr);

    // The editor of a file ("Footer.html"); nullptr when none.
    QPlainTextEdit *editor(const QString &file) const { return m_editors.value(file); }
    // Shows a generated text in its editor; false when there is none for it.
    bool showText(const QString &file, const QString &text);
    // "Gerar Pagina Web" of the main menu: the button of the inner tab shown.
    void runShownButton();

  private:
    WorkspaceContext &m_context;
    QTabWidget *m_tabs;
    QHash<QString, QPlainTextEdit *> m_editors;
};

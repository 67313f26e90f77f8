#pragma once

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QList>

class QLineEdit;
class QPushButton;
class QTabWidget;
class RowSetGrid;
struct WorkspaceContext;

// The project list through which a project is opened: the signed-in user's
// projects, newest first, on the one last opened (USUARIOS.ULTIMOPROJETO).
// "&Abrir Projeto" (or a double click on a row) closes the list with OK on
// the chosen row; the main window then opens that project. "Avançado" shows
// the project's details for editing and the wider grid; "&Gravar Alterações"
// posts what was typed there. "Deletar um Projeto" deletes the current
// project after asking (see ProjectDeletion).
class TListaProjetos : public QDialog
{
    Q_OBJECT

  public:
    // The grid columns 2 to 6 and their widths when "Avançado" shows them.
    static const QList<int> advancedWidths;
    static const QColor oddRowColour; // light blue, red 196, green 224, blue 255

    TListaProjetos(WorkspaceContext &context, QWidget *parent = nullptr);

    // Shows the list modally; true when a project was chosen (it is the
    // current `Projeto` row then).
    static bool run(WorkspaceContext &context, QWidget *parent = nullptr);

    RowSetGrid *grid() const { return m_grid; }
    QPushButton *abrirProjeto() const { return m_abrir; }
    QPushButton *gravarAlteracoes() const { return m_gravar; }
    QPushButton *avancado() const { return m_avancado; }
    QPushButton *deletarProjeto() const { return m_deletar; }
    QTabWidget *detalhes() const { return m_detalhes; }
    bool advancedShown() const { return m_advanced; }
    QLineEdit *detailEdit(const QString &column) const { return m_edits.value(column); }

    void abrirProjetoClick();
    void gravarAlteracoesClick();
    void avancadoClick();
    void deletarProjetoClick();

  public slots:
    // Closing drops what was typed and not saved with "&Gravar Alterações".
    void done(int result) override;

  protected:
    void showEvent(QShowEvent *event) override;

  private:
    QWidget *buildDetails();
    void openList();
    void followState();
    void showRow();
    void typed(const QString &column, const QString &text);

    WorkspaceContext &m_context;
    RowSetGrid *m_grid;
    QTabWidget *m_detalhes;
    QPushButton *m_abrir;
    QPushButton *m_gravar;
    QPushButton *m_avancado;
    QPushButton *m_deletar;
    QHash<QString, QLineEdit *> m_edits;
    bool m_showing = false;
    bool m_advanced = false; // "Avançado" shows the details and the wider grid
};

#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class RowSetGrid;
class TDados;
class UserInteraction;

// "Conversor de Linguagens": a pasted source text converted by the word
// rules of its language (tab "Conversor"), the languages and their rules
// (tab "Def. de Conversão"), and the project's saved conversions (tab
// "Fontes"; a double click loads one back into the editors).
class TConversorLG : public QDialog
{
    Q_OBJECT

  public:
    TConversorLG(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    // "Converter", "Exportar ", "Salvar Fonte".
    void converter();
    bool exportar();
    bool salvarFonte();
    // A double click on a saved row: the current `Fontes` row into the editors.
    void carregarFonte();

    QComboBox *sourceLanguage() const { return m_origem; }
    QPlainTextEdit *memoOrigem() const { return m_memoOrigem; }
    QPlainTextEdit *memoDestino() const { return m_memoDestino; }
    QLineEdit *descricao() const { return m_descricao; }
    QLineEdit *arquivo() const { return m_arquivo; }
    QTabWidget *tabs() const { return m_tabs; }
    // Lists the languages of the two choices again (after the languages
    // grid changed them).
    void reloadLanguages();

  protected:
    bool event(QEvent *event) override;

  private:
    QWidget *buildConversor();
    QWidget *buildDefinicoes();
    QWidget *buildFontes();

    TDados &m_dados;
    UserInteraction &m_interaction;
    QTabWidget *m_tabs;
    QComboBox *m_origem = nullptr;
    QComboBox *m_destino = nullptr;
    QPlainTextEdit *m_memoOrigem = nullptr;
    QPlainTextEdit *m_memoDestino = nullptr;
    QLineEdit *m_descricao = nullptr;
    QLineEdit *m_arquivo = nullptr;
    RowSetGrid *m_fontes = nullptr;
};

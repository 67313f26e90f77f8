#pragma once

#include "wizards/NewTable.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDados;
class TabelaFireBird;

// The table dialog "Incluir Nova Tabela no Banco de Dados": creates a table
// with its first column, adds a column to a table or changes the type of a
// column of the application database (see NewTable). The caller chooses
// the mode (its flags CriarTabela and CriarNovoCampo) and, for the last two,
// names the table (and the column), which are then locked. Each statement's
// outcome is told; the dialog stays open for the next one and closes with
// OK when something was changed.
class TNovaTabela : public QDialog
{
    Q_OBJECT

  public:
    using Mode = NewTable::Mode;

    // buttonCaption: the caller's caption in change mode.
    TNovaTabela(TDados &dados, TabelaFireBird &tabela, Mode mode, const QString &table = QString(),
                const QString &column = QString(), const QString &buttonCaption = QString(),
                QWidget *parent = nullptr);

    // Shows the dialog modally; true when a statement ran.
    static bool run(TDados &dados, TabelaFireBird &tabela, bool criarTabela, bool criarNovoCampo,
                    const QString &table = QString(), const QString &column = QString(),
                    const QString &buttonCaption = QString(), QWidget *parent = nullptr);

    NewTable::Request request() const;

    QLineEdit *nomeTabela() const { return m_nomeTabela; }
    QLineEdit *nomeCampo() const { return m_nomeCampo; }
    QComboBox *tipo() const { return m_tipo; }
    QLineEdit *tamanho() const { return m_tamanho; }
    QCheckBox *chavePrimaria() const { return m_chavePrimaria; }
    QCheckBox *naoNulo() const { return m_naoNulo; }
    QCheckBox *indiceDescendente() const { return m_indiceDescendente; }
    QPlainTextEdit *descricaoTipo() const { return m_descricaoTipo; }
    QPushButton *criarTabela() const { return m_criarTabela; }

    // "Criar Tabela".
    void criarTabelaClick();

  public slots:
    void reject() override;

  private:
    void typeChosen();

    TDados &m_dados;
    TabelaFireBird &m_tabela;
    Mode m_mode;
    QLineEdit *m_nomeTabela;
    QLineEdit *m_nomeCampo;
    QComboBox *m_tipo;
    QLabel *m_tamanhoLabel;
    QLineEdit *m_tamanho;
    QCheckBox *m_chavePrimaria;
    QCheckBox *m_naoNulo;
    QCheckBox *m_indiceDescendente;
    QPlainTextEdit *m_descricaoTipo;
    QPushButton *m_criarTabela;
    bool m_changed = false;
};

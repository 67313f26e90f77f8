#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class RowSetGrid;
class TDados;
class UserInteraction;

// "Cadastro de Funções": the library of standard JavaScript functions
// (FUNCOESPADROES) in a grid with the code, library and description memos,
// and "Pesquisa" narrowing the list by name. A locked function (TRAVADO
// "S") keeps its code and its name, call and file read-only.
class TCad_FuncoesPadroes : public QDialog
{
    Q_OBJECT

  public:
    TCad_FuncoesPadroes(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);
    // The whole library is listed again for whoever shows it next.
    ~TCad_FuncoesPadroes() override;

    RowSetGrid *grid() const { return m_grid; }
    QLineEdit *search() const { return m_search; }
    QPlainTextEdit *codeMemo() const { return m_code; }

  private:
    void pesquisa(const QString &text);
    void followLock();

    TDados &m_dados;
    UserInteraction &m_interaction;
    QStringList m_originalLines;
    RowSetGrid *m_grid;
    QLineEdit *m_search;
    QPlainTextEdit *m_code;
};

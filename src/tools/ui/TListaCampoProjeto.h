#pragma once

#include <QWidget>

#include <memory>

class QLineEdit;
class RowSet;
class RowSetGrid;
class TDados;
class UserInteraction;

// "Lista de Campos do Projeto": every field of the open project with its
// page and block, searched by field name or origin table ("%" for any part)
// and ordered by a clicked title (each click flips the direction). Edits
// are written straight to CAMPOS, without the field grid's rules.
class TListaCampoProjeto : public QWidget
{
    Q_OBJECT

  public:
    TListaCampoProjeto(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);
    ~TListaCampoProjeto() override;

    // The open project's fields, read again.
    void reload();
    void buscarPeloCampo(const QString &text);
    void buscarPelaTabelaOrigem(const QString &text);
    void ordenarPor(const QString &column);

    RowSet &rows() const { return *m_rows; }
    RowSetGrid *grid() const { return m_grid; }
    QLineEdit *campoSearch() const { return m_campo; }
    QLineEdit *tabelaSearch() const { return m_tabela; }

  private:
    void reopenWith(int line, const QString &text);

    TDados &m_dados;
    UserInteraction &m_interaction;
    std::unique_ptr<RowSet> m_rows;
    RowSetGrid *m_grid = nullptr;
    QLineEdit *m_campo;
    QLineEdit *m_tabela;
};

#pragma once

#include <QDialog>

class QLineEdit;
class RowSetGrid;
class TDados;
class UserInteraction;

// "Cadastro de Dominios": the field domains (DOMINIOCAMPO) in an editable
// grid, ordered by title, and "Pesquisar Dominio", which moves to the domain
// of exactly the typed column name.
class TCad_Dominio : public QDialog
{
    Q_OBJECT

  public:
    TCad_Dominio(TDados &dados, UserInteraction &interaction, QWidget *parent = nullptr);

    RowSetGrid *grid() const { return m_grid; }
    QLineEdit *search() const { return m_search; }

  private:
    RowSetGrid *m_grid;
    QLineEdit *m_search;
};

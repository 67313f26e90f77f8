#pragma once

#include "tools/StandardFunctions.h"

#include <QDialog>

#include <optional>

class QTableWidget;
class TDados;

// "Lista de Funções": the library functions by name (NOME, ARQUIVO), one to
// be copied into the page's current function row.
class TConsultaFunc : public QDialog
{
    Q_OBJECT

  public:
    explicit TConsultaFunc(TDados &dados, QWidget *parent = nullptr);

    QTableWidget *list() const { return m_list; }
    // The chosen function; nothing when the list is empty.
    std::optional<StandardFunctions::LibraryFunction> chosen() const;

  private:
    QList<StandardFunctions::LibraryFunction> m_functions;
    QTableWidget *m_list;
};

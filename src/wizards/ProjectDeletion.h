#pragma once

#include <QString>
#include <QVariant>

class TDados;

// "Deletar um Projeto" of the project list, once confirmed: the current
// `Projeto` row goes together with everything that belongs to it (its
// systems, pages with their blocks, fields, buttons, functions, library
// links and vertical menus, its menus, side menus, saved sources and user
// links), all in one transaction, so a failure leaves the project whole.
// A project with a locked page is not deleted: locked pages are never
// deleted. `Projeto` is then read again.
class ProjectDeletion
{
  public:
    static const QString question; // "Deseja Realmente Excluir Todo o Projeto?"

    explicit ProjectDeletion(TDados &dados) : m_dados(dados) {}

    // Asks first. False when there was no project, the answer was No or a
    // page is locked (said); database errors are thrown.
    bool run();

  private:
    TDados &m_dados;
};

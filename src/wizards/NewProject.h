#pragma once

#include "wizards/NewProjectForm.h"

#include <QVariant>

#include <optional>

class TDados;

// "Criar" of the new-project dialog: a PROJETO row from the form (through
// `Projeto`, whose rules give the new project its stamps and AI settings),
// linked to the signed-in user so that it shows in the user's project list;
// then `Projeto` lists the user's projects again, on the new one, and
// `Sistema` follows it.
//
// A width that is not an integer stops it before anything is written, with
// the conversion error. A refused value or post has been shown; database
// errors are thrown (FirebirdError). Nothing comes back then.
class NewProject
{
  public:
    explicit NewProject(TDados &dados) : m_dados(dados) {}

    // The new project's key.
    std::optional<QVariant> create(const NewProjectForm &form);

    // The conversion error of a width such as "abc".
    static QString notAnInteger(const QString &text);
    // What the workspace says once the new project is open.
    static QString createdMessage(const QString &nome);

  private:
    bool linkUser(const QVariant &project);

    TDados &m_dados;
};

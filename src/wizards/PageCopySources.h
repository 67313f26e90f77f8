#pragma once

#include <QList>
#include <QString>
#include <QVariant>

class TDados;

// What the "Copiar Página de" tab offers: every project of the repository
// (by title) and the pages of the chosen one (by title).
namespace PageCopySources {

struct Choice
{
    QVariant key;
    QString text;
};

// "SELECT PROJETO, NOME, TITULO FROM PROJETO ORDER BY TITULO ASC"; shown
// by title, by name when the project has no title.
QList<Choice> projects(TDados &dados);
// The project's pages ordered by TITULO.
QList<Choice> pages(TDados &dados, const QVariant &project);

} // namespace PageCopySources

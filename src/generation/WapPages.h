#pragma once

#include <QString>

struct GenerationContext;
struct PageBlock;
struct ProjectSnapshot;
class PageSnapshot;

// The WAP decks of a "WAP" project, all in R/wap (classic family: path as
// stored, ANSI code page). The folder is made when missing, so a page can be
// generated before the menu deck.
//   GeraIndexWap  wap/index.wml          the menu deck ("Gerar Menu")
//   GeraListaWap  wap/N.asp              a listing deck of a report page
//   GeraLoginWap  wap/login.wml, .asp    the sign-in deck pair
// Values a visitor posts reach SQL only as ADO command parameters; names
// written into SQL must be plain identifiers, otherwise the page is refused
// and nothing is written.
class WapPages
{
  public:
    explicit WapPages(GenerationContext &context);

    void GeraIndexWap();
    void GeraListaWap();
    void GeraLoginWap();

    static QString listaText(const ProjectSnapshot &project, const PageSnapshot &page, const QString &query);
    static QString loginWmlText(const ProjectSnapshot &project);
    static QString loginAspText(const ProjectSnapshot &project, const PageSnapshot &page);

  private:
    bool ensureWapFolder();
    void write(const QString &name, const QString &text);

    GenerationContext &m_context;
};

#pragma once

#include <QHash>
#include <QList>
#include <QString>

struct GenerationContext;
class TDados;

// `GeraMenuPHP` and `GeraMenuASP`: the top bar of every system (R/menuS.php
// or .asp), the systems' tab bar (R/menu_horizontal1.php or .asp) and, when
// the project has one, the side bar. Write errors are not caught:
// GenerationError ends the command.
class TopMenuWriter
{
  public:
    enum class Flavour { Asp, Php };

    // One MENU row as the writer reads it.
    struct Item
    {
        int horizontal = 0;
        int vertical = 0;
        bool submenu = false;
        bool ativo = false;
        QString http;
        QString icone;
        QString descricao;
        QString programacao; // server-side condition, blanks removed
    };

    // Site address of a page's listing (lower case, no query) => its
    // routine (CONTROLEACESSO). The PHP menu shows such a link only to users
    // who may read the routine's records.
    using Routines = QHash<QString, QString>;

    TopMenuWriter(GenerationContext &context, Flavour flavour);

    // The routines of the current project's pages, by listing address.
    static Routines readRoutines(TDados &dados);
    // A menu link as the address a page is reached by.
    static QString address(const QString &http);

    void write();

    // The menu file of system `sistema` (number and name) of project
    // `projeto`, from the system's menu rows in their order.
    static QString menuText(Flavour flavour, int projeto, int sistema, const QString &descricao,
                            const QString &corDestaque, const QList<Item> &items,
                            const Routines &routines = {});

  private:
    QList<Item> readItems();

    GenerationContext &m_context;
    Flavour m_flavour;
};

#pragma once

#include <QList>
#include <QString>

struct GenerationContext;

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

    TopMenuWriter(GenerationContext &context, Flavour flavour);

    void write();

    // The menu file of system `sistema` (number and name) of project
    // `projeto`, from the system's menu rows in their order.
    static QString menuText(Flavour flavour, int projeto, int sistema, const QString &descricao,
                            const QString &corDestaque, const QList<Item> &items);

  private:
    QList<Item> readItems();

    GenerationContext &m_context;
    Flavour m_flavour;
};

#pragma once

#include <QList>
#include <QString>

struct GenerationContext;

// `GeraMenuLateralPHP` and `GeraMenuLateralASP`: the side bar of the current
// system, R/menu_lateralS.php or .asp. Write errors end the command
// (GenerationError).
class SideMenuWriter
{
  public:
    enum class Flavour { Asp, Php };

    struct Item
    {
        bool ativo = false;
        QString link;
        QString textoAjuda;
        QString icone;
        QString descricao;
    };

    SideMenuWriter(GenerationContext &context, Flavour flavour);

    void write();

    static QString text(const QList<Item> &items);

  private:
    GenerationContext &m_context;
    Flavour m_flavour;
};

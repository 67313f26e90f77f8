#pragma once

#include <QList>
#include <QString>

struct GenerationContext;

// "Gerar Tela de Menu Vertical" (`BitBtn10Click`): the classic page of links
// of a "Menu Vertical" page, R/N.html (template) and R/N.asp (script), from
// the page's active MENUVERTICAL rows.
class VerticalMenuPage
{
  public:
    struct Item
    {
        QString http;
        QString descricao;
    };

    explicit VerticalMenuPage(GenerationContext &context);

    // False when a file could not be written ("Erro na Tentativa de Escrita
    // dos fontes" shown).
    bool BitBtn10Click();

    // Half the page width: a whole number, or with the locale's decimal
    // separator when the width is odd.
    static QString halfWidth(int width);
    static QString scriptText(const QString &nomeArquivo, const QString &seguranca, const QList<Item> &items);

  private:
    QString templateText(const QList<Item> &items);

    GenerationContext &m_context;
};

#pragma once

#include <QList>
#include <QString>

struct GenerationContext;
struct ProjectSnapshot;

// The footer set of "Gerar Páginas" (`BotaoGerarPaginasClick`) of a classic
// site: showme.asp (the picture server), css/footer.css, header.html (only
// when missing: the banner the classic pages include), footer.html (or
// wap/footer.wml for a WAP project) and footer.asp, in this order. The css
// and wap folders are made when missing. Write errors are not caught:
// GenerationError ends the command, and the files written before stay.
class FooterWriter
{
  public:
    explicit FooterWriter(GenerationContext &context);

    void BotaoGerarPaginasClick();

    // A picture column a page of the project shows, with its table's key
    // column and the page's access routine: showme.asp serves no other.
    struct Picture
    {
        QString tabela;
        QString campo;
        QString chave;
        QString rotina;
    };

    // showme.asp: a signed-in visitor, a listed picture column, a whole-number
    // key (registro=N, or where="<key> = N"), and, where the site keeps
    // rights (a numeric Session("USUARIO")), the view right on the routine.
    static QString showmeText(const ProjectSnapshot &project, const QList<Picture> &pictures = {});
    static QString headerHtmlText(const ProjectSnapshot &project);
    static QString footerCssText();
    static QString footerHtmlText();
    static QString footerWmlText();
    static QString footerAspText();

  private:
    QList<Picture> pictures() const;

    GenerationContext &m_context;
};

#pragma once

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

    static QString showmeText(const ProjectSnapshot &project);
    static QString headerHtmlText(const ProjectSnapshot &project);
    static QString footerCssText();
    static QString footerHtmlText();
    static QString footerWmlText();
    static QString footerAspText();

  private:
    GenerationContext &m_context;
};

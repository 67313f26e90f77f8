#pragma once

#include <QString>

// What the generation commands tell the workspace while they run. The main
// window implements it; palomir-cli and tests keep the defaults (nothing to
// show, no box ticked).
class GenerationSurface
{
  public:
    virtual ~GenerationSurface() = default;

    // The outermost command starts / ends: the window disables the generation
    // buttons and detaches the field grid's change handlers meanwhile, so the
    // generators' moves over `Campos` do not refresh the editing panels.
    virtual void generationStarted() {}
    virtual void generationFinished() {}

    // The timing label of "Tudo" ("Inicio:" ... "  Fim:" ...).
    virtual void setTimingLabel(const QString &text) { (void)text; }
    // A generated text for one of the display tabs: "Saida" (the main file
    // of the last page command), "Footer.html", "Footer.asp", the previews
    // of "Gerar Página de Funções" ("adovbs.inc", "Default.css",
    // "Hearder.css", "templateasp.asp", "mask.js") and "Menu Vertical".
    virtual void showText(const QString &tab, const QString &text)
    {
        (void)tab;
        (void)text;
    }
    // The button captions follow the current page again (`MudaBotao`).
    virtual void refreshButtons() {}
    // "Somente Campos Selecionados" is ticked (form-sheet pages).
    virtual void selectOnlyMarkedFields() {}
    // "Gerar Menu" clears the page search box.
    virtual void clearPageSearch() {}

    // "Envia por FTP" (`CbEnviaFTP`) and "Mandar tudo" (`MandaTudoFTP`).
    virtual bool sendPageByFtp() const { return false; }
    virtual bool sendEverythingByFtp() const { return false; }
};

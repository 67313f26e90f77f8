#pragma once

#include <QString>

struct FormScan;
struct GenerationContext;
class PageSnapshot;

// `GeraFormularioASP`: the record form <file>_tela.asp (VBScript over ADO).
// The same head, toolbar and buttons as the PHP form; the descriptors are
// dictionaries, laid out as one row of all fields (same column classes and
// sex rule); each detail block is a list (listatabelaD) of the record's
// child rows with its "Incluir" button; one AI button fills #resposta_ia
// from <file>_ia.asp.
class FormularioASP
{
  public:
    static const QString failureMessage;

    // viewerStamp: the table has USERVISUALIZADOR. Throws FormRefusal.
    static QString text(const PageSnapshot &page, const FormScan &scan, bool viewerStamp);
};

void GeraFormularioASP(GenerationContext &context);

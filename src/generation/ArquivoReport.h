#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraArquivoReport`: the classic report page R/N.asp and its style sheet
// R/rel.css, for "Relatório" and "Ficha (Banco de Dados)" pages of targets
// other than ASP and PHP: the company's letterhead, then one row per record
// of the block's query with a column per listed field.
class ArquivoReport
{
  public:
    // hasLogin: the project has a page of kind "Login" (the page then asks
    // for the signed-in company).
    static QString pageText(const PageSnapshot &page, bool hasLogin);
    static QString styleText();
};

void GeraArquivoReport(GenerationContext &context);

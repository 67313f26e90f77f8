#pragma once

#include "generation/DadosPHP.h"

#include <QString>

struct GenerationContext;
class PageSnapshot;

// `GeraDadosASP`: <file>_dados.asp, the classic ASP twin of the record save
// endpoint (VBScript over ADO).
class DadosASP
{
  public:
    static const QString failureMessage;

    static QString text(const PageSnapshot &page, const DadosPHP::Settings &settings, QString *refusal);
};

void GeraDadosASP(GenerationContext &context);

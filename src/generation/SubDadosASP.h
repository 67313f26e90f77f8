#pragma once

#include "generation/DadosPHP.h"

#include <QString>

struct GenerationContext;
struct PageBlock;
class PageSnapshot;

// `GeraSubDadosASP`: <NOME>_sub_dados.asp for every active detail block, the
// ASP twin of the detail save endpoint.
class SubDadosASP
{
  public:
    static const QString failureMessage;

    static QString text(const PageSnapshot &page, const PageBlock &detail, int n,
                        const DadosPHP::Settings &settings, QString *refusal);
};

void GeraSubDadosASP(GenerationContext &context);

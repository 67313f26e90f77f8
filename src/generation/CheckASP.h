#pragma once

#include <QString>

struct GenerationContext;
class PageSnapshot;

// The change bell of an on-line ASP listing: <file>_check.asp keeps the
// contract of the PHP endpoint (401 without a signed-in user, JSON "total"
// and "hash", 500 with "Erro no banco de dados: "). Its hash is the metrics
// text itself in hexadecimal, so it changes whenever one of them does.
class CheckASP
{
  public:
    static const QString failureMessage;

    static QString text(const PageSnapshot &page);
};

// `GeraCheckASP`: writes <file>_check.asp into the page folder.
void GeraCheckASP(GenerationContext &context, const PageSnapshot &page);

// `ScriptSinoASP`: the polling script, asking nomeArquivo + "_check.asp".
QString ScriptSinoASP(const QString &nomeArquivo);

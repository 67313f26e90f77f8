#include "publishing/PublishSummary.h"

// Builds the report shown to the user: one line of counts, where failures count 0 or 1, then one
// line per skipped file, the failure with its error and the cancel notice, all joined by newlines.
QString PublishSummary::text() const
{
    QStringList lines;
    lines << QStringLiteral("Enviados: %1   Ignorados: %2   Com falha: %3   Não enviados: %4")
                 .arg(sent.size())
                 .arg(skipped.size())
                 .arg(failed.isEmpty() ? 0 : 1)
                 .arg(notSent);
    for (const QString &name : skipped)
        lines << QStringLiteral("Ignorado (não existe no disco): ") + name;
    if (!failed.isEmpty())
        lines << QStringLiteral("Falhou: %1 — %2").arg(failed, error);
    if (cancelled)
        lines << QStringLiteral("Envio cancelado pelo usuário.");
    return lines.join(u'\n');
}

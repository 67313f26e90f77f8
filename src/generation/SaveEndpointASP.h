#pragma once

#include "generation/SaveEndpointPHP.h"
#include "generation/SaveErrorFields.h"

#include <QList>
#include <QString>
#include <QStringList>

// The VBScript twin of SaveEndpointPHP for the classic ASP save endpoints
// (<file>_dados.asp, <NOME>_sub_dados.asp): posted values read by field
// kind from Request.Form, insert, comparison with the stored row and update
// only when something changed, every value an ADO parameter.
class SaveEndpointASP
{
  public:
    using Options = SaveEndpointPHP::Options;

    SaveEndpointASP(const QList<RepositoryRow> &fields, const Options &options);

    // From the guard to the server-side helpers (token check included);
    // acesso is the page's routine for rotina.asp.
    QStringList prologue(const QString &title, const QString &acesso) const;
    // The rights test for a new record (isNew, a VBScript test) or a change.
    static QStringList rightsCheck(const QString &isNew);
    // One assignment per field: vl<CAMPO> from the posted value.
    QStringList valueLines() const;
    // The arrays camposNome, camposValor, camposTipo, camposIncluir and the stamp values.
    QStringList camposLines() const;
    // The variables the insert and the update use, declared once.
    static QString declarations();
    // The insert; afterwards novaChave holds the new row's key. A failure
    // calls Falhou (failureSub).
    QStringList insertLines() const;
    // The comparison with the stored row and the update when something changed.
    QStringList updateLines(const QString &keyExpression) const;
    // Sub Falhou(): the trigger's own message, else the fixed one with the
    // error; told with the field it concerns (errorFields) to a form that
    // asked for JSON.
    QStringList failureSub(const QList<TriggerExceptions::Exception> &exceptions,
                           const QList<SaveErrorFields::Rule> &errorFields, const QString &fallback) const;

  private:
    QString run(const QString &indent, const QString &valuesExpression) const;

    QList<RepositoryRow> m_fields;
    Options m_options;
};

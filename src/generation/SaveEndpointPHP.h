#pragma once

#include "generation/RepositoryRow.h"
#include "generation/TriggerExceptions.h"

#include <QList>
#include <QString>
#include <QStringList>

class GeneratedSqlNames;
struct PageBlock;
class PageSnapshot;

// The body of the PHP save endpoints (<file>_dados.php for the record form,
// <NOME>_sub_dados.php for a detail dialog): reading the posted values by
// field kind, inserting, comparing with the stored row and updating only the
// columns the form sent and the user changed, refusing a stale copy (the
// form's `versao` no longer matches the stored row), and turning a failure
// into the user's message.
// Every posted value reaches SQL as a bound parameter; column names come from
// the repository and are checked by check().
class SaveEndpointPHP
{
  public:
    struct Options
    {
        QString table;             // the block's table (NOME)
        QString key;               // its primary-key column
        QStringList keys;          // the record key's columns (several for a composite key)
        QString suffix;            // appended to every posted name (the detail number)
        bool viewStamp = false;    // the table has USERVISUALIZADOR
        bool multiCompany = false; // MULTIEMPRESA: EMPRESACNPJ from the session
        bool attendance = false;   // SEMMENU: ATENDIMENTO from the session
        QString linkColumn;        // detail saves: the column that takes MASTER
        bool debug = false;        // "Debug SQL": print the statement, run nothing

        // The save of a record form (its first block) and of its detail block n.
        static Options forRecord(const PageSnapshot &page, const PageBlock &block, bool viewStamp, bool debug);
        static Options forDetail(const PageBlock &detail, int n, bool viewStamp, bool debug);
    };

    // The fields a save writes: on the form (MARCADO1 = "S", LINHA below 999,
    // not CAMPOHASH), not read-only, not VIRTUAL nor FOTO.
    static QList<RepositoryRow> savedFields(const QList<RepositoryRow> &blockFields,
                                            const QString &linkColumn = {});

    SaveEndpointPHP(const QList<RepositoryRow> &fields, const Options &options);

    void check(GeneratedSqlNames &names) const;
    // check() on its own: false, with the message in refusal, when a name is unusable.
    bool namesAccepted(QString *refusal) const;

    // From the session guard to "<body>" and the includes: the output is
    // buffered so that the redirect after saving still works.
    static QStringList prologue(const QString &title, const QString &description, const QString &charset);
    // "</body>", "</html>" and the signature.
    static QStringList epilogue(const QString &versionText);

    // `$avisar`, `$postado` and the comparison `$diferente`.
    QStringList helpers() const;
    // The access check of the page's routine: inserting needs the insert
    // right, changing the change right. isNew is the PHP test of a new record.
    static QStringList rightsCheck(const QString &acesso, const QString &isNew);
    // The token check: only a POST with the session's token saves.
    static QStringList tokenCheck();
    // One block per field: `$vl<CAMPO>` from the posted value.
    QStringList valueLines() const;
    // The save list `$campos`.
    QStringList camposLines() const;
    // The stamp variables `$usuario`, `$datauser`, `$versao`, `$ip`.
    static QStringList stampLines();
    // The insert; afterwards `$novaChave` holds the new row's key.
    QStringList insertLines() const;
    // The comparison with the stored row (keyValues: the PHP array of the
    // row's key values, in the order of Options::keys) and the update when
    // something changed.
    QStringList updateLines(const QString &keyValues) const;
    // The catch block's test chain setting `$mensagemErro` and `$statusErro`
    // (422 for a trigger's message, 500 for any other failure).
    static QStringList exceptionLines(const QList<TriggerExceptions::Exception> &exceptions,
                                      const QString &title);
    // The beginning of the message of a failure no trigger explains, naming
    // the page's title.
    static QString unexpectedErrorText(const QString &title);

  private:
    QString execute(const QString &indent) const;

    QList<RepositoryRow> m_fields;
    Options m_options;
};

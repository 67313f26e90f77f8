#pragma once

#include <QString>
#include <QVariant>

class RowSet;
class RowSetVerdict;
class RuleContext;

// The checks run while a value is assigned to a column of a repository row,
// before it is accepted. A refusal shows its message once and keeps the old
// value (the row set does that); some checks accept the value and correct
// another column, with a message.
//
//   field rows   OBRIGATORIO, MARCADO1, INCLUIR: only "S" or "N", and a
//                required field must be on both forms; MICROFONE,
//                PERGUNTAIA, RESPOSTAIA: only "S" or "N"; TABULACAO: no
//                blanks except on "Ficha Forms" pages; COMPRIMENTO 1 to 12;
//                PESQUISA keeps the first character of the chosen text
//   blocks       MDTI "S" refused on "Banco de Dados" pages; TIPO keeps the
//                first character ("Master" -> "M", "Detalhe" -> "D")
//   pages        NOMEARQUIVO of an existing page changes only for user 1 (the
//                whole edit is cancelled otherwise); COLUNAS at most 10
//   projects     TIPOMENU keeps the first character ("2-Vertical" -> "2")
//   user editor  a project link must name an existing project, whose NOME
//                the link then shows
//
// Programs that fill rows themselves (the field builder, the wizards) do not
// type values: inside a ProgrammaticWrite scope the checks that guard typed
// flags and texts stay quiet. The file-name permission, the codes, the
// ranges and the project look-up always apply.
class ColumnChecks
{
  public:
    static const QString onlySOrN;
    static const QString requiredNeedsForms;
    static const QString setRequiredToN;
    static const QString noBlanksInTab;
    static const QString mdtiNeedsSheetPage;
    static const QString fileNameNeedsAdministrator;
    static const QString projectNotFound;

    class ProgrammaticWrite
    {
      public:
        explicit ProgrammaticWrite(ColumnChecks &checks) : m_checks(checks) { ++m_checks.m_programmatic; }
        ~ProgrammaticWrite() { --m_checks.m_programmatic; }
        ProgrammaticWrite(const ProgrammaticWrite &) = delete;
        ProgrammaticWrite &operator=(const ProgrammaticWrite &) = delete;

      private:
        ColumnChecks &m_checks;
    };

    explicit ColumnChecks(RuleContext &context) : m_context(context) {}

    void install();

  private:
    bool typing() const { return m_programmatic == 0; }
    RowSetVerdict required(RowSet &row, QVariant &value);
    RowSetVerdict onForm(RowSet &row, const QString &column, QVariant &value);
    RowSetVerdict tab(RowSet &row, QVariant &value);
    RowSetVerdict mdti(RowSet &row, QVariant &value);
    RowSetVerdict fileName(RowSet &row, QVariant &value);
    RowSetVerdict projectLink(RowSet &row, QVariant &value);

    RuleContext &m_context;
    int m_programmatic = 0;
};

#pragma once

#include <QString>

#include <memory>

class RowSet;
class TDados;

// The workspace query of the "Conexão" tab: "Executar SQL" shows what a
// table block's STRINGSQL returns, read from the destination connection
// BancoFirebird (opened with its configured settings when it is closed).
// Nothing is written anywhere: statements that define or change the schema
// (CREATE, ALTER, DROP) are refused by their first word, as is any other
// statement that returns no rows (INSERT, UPDATE, DELETE, EXECUTE
// PROCEDURE ...), before it runs.
class ConsultaSQL
{
  public:
    static const QString refusalMessage;

    explicit ConsultaSQL(TDados &dados);
    ~ConsultaSQL();
    ConsultaSQL(const ConsultaSQL &) = delete;
    ConsultaSQL &operator=(const ConsultaSQL &) = delete;

    // BotaoMostraDadosTabelaClick with the block's STRINGSQL. False when the
    // statement was refused or the database rejected it; the user has been
    // told (the refusal message, or the database's own text).
    bool executar(const QString &stringSql);

    // The rows of the last statement (for the result grid).
    RowSet &rows() const { return *m_rows; }

  private:
    bool refused(const QString &stringSql) const;

    TDados &m_dados;
    std::unique_ptr<RowSet> m_rows;
};

#pragma once

#include <QString>

#include <memory>

class FieldRow;
class FirebirdStatement;
class TDados;

// Defaults a new field row takes from what the designer already shaped: a
// field of the same name elsewhere in the project, or else the field domain
// registry (DOMINIOCAMPO). Meant to live for one run of a builder; its
// repository statements are prepared once and reused for every column. The
// project, page kind and target are read from the current rows of `Projeto`
// and `Paginas`.
class FieldReuse
{
  public:
    explicit FieldReuse(TDados &dados);
    ~FieldReuse();
    FieldReuse(const FieldReuse &) = delete;
    FieldReuse &operator=(const FieldReuse &) = delete;

    // Copies the best-placed field of the same name in the project (by
    // TABULACAO, GRUPO and PAGINA, all descending); when there is none, the
    // name's domain entry. The row being built is not stored yet, so the
    // match always comes from another block or page.
    void ReaproveitaCampo(FieldRow &row);

    // The older builder's domain look-up: TITULO, COMPRIMENTO and
    // COMPRIMENTOEDIT from the name's domain entry (and MASCARAS for a
    // "DELPHI" project), each only when the entry fills it, over the
    // defaults already in the row. False, with nothing written, when there
    // is none.
    bool applyOlderDomain(FieldRow &row);

    // A field copied from another block keeps that block's group only when
    // it is ID, NOME or CNPJ on a "Banco de Dados" page.
    static bool keepsGroup(const QString &campo, const QString &pageKind);

  private:
    bool copySameName(FieldRow &row);
    void applyDomain(FieldRow &row);
    FirebirdStatement &prepared(std::unique_ptr<FirebirdStatement> &slot, const QString &sql);
    QString projectText(const char *column) const;
    QString pageKind() const;

    TDados &m_dados;
    std::unique_ptr<FirebirdStatement> m_sameName;
    std::unique_ptr<FirebirdStatement> m_domain;
    std::unique_ptr<FirebirdStatement> m_olderDomain;
};

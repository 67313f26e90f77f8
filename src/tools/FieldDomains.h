#pragma once

#include <QString>

class RowSet;
class TDados;
class UserInteraction;

// The field domain registry (DOMINIOCAMPO) seen from the current field row:
// a field's definition kept as the domain of its column name, and a domain's
// edit width brought back into the field.
class FieldDomains
{
  public:
    FieldDomains(TDados &dados, UserInteraction &interaction);

    static const QString alreadyExists; // "Dominio já existe. Impossivel incluir"

    // "Adicionar como Dominio": a domain row with CAMPO, TITULO, TIPO,
    // TAMANHO (the field's COMPRIMENTO), TABELAORIGEM, MOSTRARCAMPO and
    // CAMPOCHAVE of the current field. False when the name has a domain
    // already (said) or a rule refused the row.
    bool adicionarComoDominio();
    // "Busca Definição do Campo Cadastro de Dominios": the current field
    // takes COMPRIMENTOEDIT from its name's domain. False when there is no
    // such domain or it leaves the width empty (nothing is written then).
    bool buscaDefinicao();

    // "Pesquisar Dominio": moves to the domain whose CAMPO is exactly the
    // text; false (staying put) when the text is empty or nothing matches.
    static bool locate(RowSet &dominio, const QString &text);

  private:
    TDados &m_dados;
    UserInteraction &m_interaction;
};

#pragma once

#include <QString>

struct GenerationContext;

// `GeraArquivosSenha`: the classic sign-in pages of a "Login" page, the
// template R/N.html (login form, forgotten-password form) and the script
// R/N.asp that signs a visitor in and out against the page's table (first
// field: login column, last field: password column) and mails a forgotten
// password. Classic family: path as stored, ANSI code page.
//
// The script runs on the classic shared files (common.asp and its template
// engine). Posted values reach SQL only as ADO command parameters; the
// table and column names must be plain identifiers, otherwise the page is
// refused and nothing is written. Write errors end the command.
class ArquivosSenha
{
  public:
    explicit ArquivosSenha(GenerationContext &context);

    void GeraArquivosSenha();

    struct Names
    {
        QString nomeArquivo; // N
        QString tabela;      // PAGINAS.TABELAPADRAO, the users table
        QString login;       // first field of the block
        QString senha;       // last field of the block
        QString destino;     // PAGINAS.HTML, where a signed-in visitor goes
    };
    static QString scriptText(const Names &names);
    static QString bodyText(const QString &background);

  private:
    GenerationContext &m_context;
};

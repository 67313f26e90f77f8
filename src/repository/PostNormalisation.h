#pragma once

#include <QString>

class RowSet;
class RowSetVerdict;
class RuleContext;

// What is put right in a repository row just before it is written:
//
//   field rows   a picture (FOTO, IMAGE) without MOSTRARCAMPO shows "ID"; a
//                lookup (TABELAORIGEM set) without MOSTRARCAMPO shows "NOME"
//                and without CAMPOCHAVE keys on "ID"; TIPO is upper-cased
//   blocks       a detail block without a link column is linked through
//                "ID" (the user is told, the post goes on); ATIVO and
//                CABECALHO upper-cased
//   buttons      LINK lower-cased
//   menu items   HTTP of the vertical menu lower-cased
//   users        a password typed into the user editor is kept only in its
//                one-way form
class PostNormalisation
{
  public:
    static const QString detailLinkFilled;
    static const QString newUserWithoutPassword;

    explicit PostNormalisation(RuleContext &context) : m_context(context) {}

    void install();

  private:
    static RowSetVerdict campos(RowSet &row);
    static RowSetVerdict tabelas(RowSet &row);
    static RowSetVerdict password(RowSet &row);

    RuleContext &m_context;
};

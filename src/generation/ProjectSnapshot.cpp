/*
 * Copies the current PROJETO row of TDados into a plain ProjectSnapshot, turning PROJETO into an
 * int and every other column into text.
 */
#include "generation/ProjectSnapshot.h"

#include "repository/TDados.h"

ProjectSnapshot ProjectSnapshot::current(TDados &dados)
{
    RowSet &p = dados.Projeto();
    auto text = [&p](const char *column) { return p.value(QString::fromLatin1(column)).toString(); };
    ProjectSnapshot s;
    s.projeto = p.value(QStringLiteral("PROJETO")).toInt();
    s.nome = text("NOME");
    s.caminho = text("CAMINHO");
    // Only some columns are trimmed. NOME, CAMINHO, BANCO, USUARIO, SENHA, TITULO and the rest
    // keep their spaces as stored.
    s.tipo = text("TIPO").trimmed();
    s.tipoCharset = text("TIPOCHARSET");
    s.banco = text("BANCO");
    s.bancoImagem = text("BANCOIMAGEM");
    s.usuario = text("USUARIO");
    s.senha = text("SENHA");
    s.tipoMenu = text("TIPOMENU").trimmed();
    s.menuLateral = text("MENULATERAL").trimmed();
    s.corMenuDestaque = text("CORMENUDESTAQUE").trimmed();
    s.panoDeFundo = text("PANODEFUNDO");
    s.titulo = text("TITULO");
    s.imagem = text("IMAGEM").trimmed();
    s.dialeto = text("DIALETO").trimmed();
    return s;
}

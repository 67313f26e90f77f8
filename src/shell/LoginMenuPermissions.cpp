/*
 * Builds menu permissions from the current USUARIOS row by comparing each column's text with "S"
 * exactly, so "s" or " S" grants nothing.
 */
#include "shell/LoginMenuPermissions.h"

#include "repository/RowSet.h"

LoginMenuPermissions LoginMenuPermissions::ofCurrentUser(const RowSet &usuarios)
{
    LoginMenuPermissions granted;
    // A closed row set, or one with no current row, leaves every flag at its default false.
    if (!usuarios.isOpen() || usuarios.currentRow() < 0)
        return granted;
    const auto has = [&usuarios](const char *column) {
        return usuarios.value(QString::fromLatin1(column)).toString() == QLatin1String("S");
    };
    granted.cadastroDeDominios = has("DOMINIO");
    granted.conversorDeLinguagens = has("LINGUAGENS");
    granted.cadastroDeFuncoesPadroes = has("MENUJAVASCRIPT");
    granted.cadastroDeUsuarios = has("USUARIOS");
    granted.configuracaoDoSistema = has("CONFIGURACAO");
    granted.criarNovaPagina = has("CRIARPAGINA");
    return granted;
}

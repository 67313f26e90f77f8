#pragma once

class RowSet;

// The main-menu entries a user may open, each granted by one USUARIOS column
// holding "S" (anything else, empty included, keeps the entry disabled).
struct LoginMenuPermissions
{
    bool cadastroDeDominios = false;       // DOMINIO        "Cadastro de Dominios"
    bool conversorDeLinguagens = false;    // LINGUAGENS     "Conversor de Linguagens"
    bool cadastroDeFuncoesPadroes = false; // MENUJAVASCRIPT "Cadastro de Funções Padrões"
    bool cadastroDeUsuarios = false;       // USUARIOS       "Cadastro de Usuários"
    bool configuracaoDoSistema = false;    // CONFIGURACAO   "&Configuração do Sistema"
    bool criarNovaPagina = false;          // CRIARPAGINA    "Criar Nova Página"

    // From the current row of a row set over USUARIOS; nothing granted when
    // it has no current row.
    static LoginMenuPermissions ofCurrentUser(const RowSet &usuarios);

    bool operator==(const LoginMenuPermissions &) const = default;
};

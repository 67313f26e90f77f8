#pragma once

#include <QString>

class TDados;

// The current project's values the shared-file and menu writers read
// (PROJETO row), taken once per command.
struct ProjectSnapshot
{
    int projeto = 0;
    QString nome;
    QString caminho;
    QString tipo;
    QString tipoCharset;
    QString banco;
    QString bancoImagem;
    QString usuario;
    QString senha;
    QString tipoMenu;
    QString menuLateral;
    QString corMenuDestaque;
    QString panoDeFundo;
    QString titulo;
    QString imagem;
    QString dialeto;

    static ProjectSnapshot current(TDados &dados);
};

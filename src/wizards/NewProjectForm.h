#pragma once

#include <QString>
#include <QStringList>

// What the new-project dialog ("Criar Novo Projeto") asks for, as typed.
struct NewProjectForm
{
    QString nome;        // w_Projeto -> NOME
    QString caminho;     // w_Caminho -> CAMINHO
    QString banco;       // w_Banco -> BANCO
    QString senha;       // w_Senha -> SENHA
    QString dialeto;     // w_Dialeto -> DIALETO
    QString largura;     // w_Largura -> LARGURA (an integer)
    QString titulo;      // w_Titulo -> TITULO
    QString logoMarca;   // w_LogoMarca -> IMAGEM
    QString tipoMenu;    // w_TipoMenu -> TIPOMENU
    QString panoDeFundo; // w_PanoFundo -> PANODEFUNDO
    QString site;        // w_Site -> SITE
    QString linguagem;   // w_Linguagem -> TIPO

    // The texts the dialog opens with.
    static NewProjectForm initial();

    static QStringList dialetos(); // "1", "2", "3"
    // The dialect chosen, as stored; 3 for anything but "1", "2" or "3".
    static int dialect(const QString &text);
    static QStringList tiposMenu();  // blank, "1", "2", "3"
    static QStringList linguagens(); // the targets, "ASP" first
};

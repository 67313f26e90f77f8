#pragma once

#include <QString>
#include <QStringList>

// What the publishing commands read from the current project, system and
// page (and from the workspace) before building their list of files.
struct PublishRequest
{
    enum class ShownTab {
        Page, // "Tela Visual" or "Página"
        Menu, // "Menu do Sistema"
        Other,
    };

    // PROJETO
    QString target;           // TIPO: "PHP", "WAP", "ASP", ...
    QString projectFolder;    // CAMINHO (R)
    QString menuKind;         // TIPOMENU
    QString logo;             // IMAGEM (I)
    QString projectBackground; // PANODEFUNDO
    // PAGINAS
    QString fileName;  // NOMEARQUIVO (N)
    QString pageFolder; // CAMINHO (C)
    QString pageTable; // TABELAPADRAO (D)
    QString pageKind;  // TIPO (T)
    QString pageBackground; // PANODEFUNDO
    // SISTEMA.INDICE of the current system (S)
    QString system;
    // CAMPO of every field of the page's blocks whose TIPOCAMPO is "V".
    QStringList lookupFields;

    ShownTab shownTab = ShownTab::Page;
    bool sendEverything = false; // "Mandar tudo"
    QString installationFolder; // where the standard figures come from
};

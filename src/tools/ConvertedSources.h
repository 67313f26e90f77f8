#pragma once

#include <QString>

class TDados;
class UserInteraction;

// What the language converter keeps: the converted text exported into the
// project folder, and source and result saved in FONTES under a
// description, one row per description and project.
class ConvertedSources
{
  public:
    struct Source
    {
        QString descricao;
        QString arquivo;
        QString origem;   // the text pasted in
        QString conteudo; // the converted text
    };

    ConvertedSources(TDados &dados, UserInteraction &interaction);

    static const QString noProject; // "Precisa Abrir um Projeto Primeiro"

    // PROJETO.CAMINHO joined with the file name (a separator added when the
    // folder text lacks one).
    QString exportPath(const QString &arquivo) const;
    // "Exportar ": writes the converted text and says where; false, with the
    // file system's reason shown, when it could not be written (or with
    // noProject when no project gives the folder).
    bool exportText(const QString &arquivo, const QString &conteudo);
    // "Salvar Fonte": the project's row of that description is updated, or a
    // new one appended. False when no project is open ("Precisa Abrir um
    // Projeto Primeiro") or a rule refused the row.
    bool save(const Source &source);

  private:
    TDados &m_dados;
    UserInteraction &m_interaction;
};

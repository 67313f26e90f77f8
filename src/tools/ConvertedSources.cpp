/*
 * Stores the language converter's results. exportText writes the converted text as UTF-8 into the
 * current project's folder. save keeps source and result in FONTES. Both need a current row in
 * TDados' Projeto set and report its absence with noProject. save first looks up the project's row
 * of that description with a parameterised query, then edits or appends it through RowSetWrite.
 */
#include "tools/ConvertedSources.h"

#include "platform/FirebirdStatement.h"
#include "platform/TextFile.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"
#include "shell/RowSetWrite.h"

#include <QDir>

const QString ConvertedSources::noProject = QStringLiteral("Precisa Abrir um Projeto Primeiro");

ConvertedSources::ConvertedSources(TDados &dados, UserInteraction &interaction)
    : m_dados(dados), m_interaction(interaction)
{
}

QString ConvertedSources::exportPath(const QString &arquivo) const
{
    QString folder = m_dados.Projeto().isOpen() ? m_dados.Projeto().value(QStringLiteral("CAMINHO")).toString()
                                                : QString();
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += QDir::separator();
    return folder + arquivo;
}

bool ConvertedSources::exportText(const QString &arquivo, const QString &conteudo)
{
    // The current row is checked too, since exportPath only tests that the set is open.
    if (!m_dados.Projeto().isOpen() || m_dados.Projeto().currentRow() < 0) {
        m_interaction.showMessage(noProject);
        return false;
    }
    const QString path = exportPath(arquivo);
    QString error;
    // TextFile::write fills the error text, and it is shown unchanged.
    if (!TextFile::write(path, conteudo, TextEncoding::Encoding::Utf8, &error)) {
        m_interaction.showMessage(error, UserInteraction::MessageKind::Error);
        return false;
    }
    // The path follows the success text after a carriage return.
    m_interaction.showMessage(QStringLiteral("Arquivo Criado com Sucesso. ") + u'\r' + path);
    return true;
}

bool ConvertedSources::save(const Source &source)
{
    RowSet &projeto = m_dados.Projeto();
    // A PROJETO of 0 is treated the same as having no project row.
    const int project = projeto.isOpen() && projeto.currentRow() >= 0
                            ? projeto.value(QStringLiteral("PROJETO")).toInt()
                            : 0;
    if (project == 0) {
        m_interaction.showMessage(noProject);
        return false;
    }
    // The description is a parameter: an apostrophe in it is just a letter.
    QVariant existing;
    {
        // The statement runs on the project database's transaction. The braces end it before
        // Fontes is opened or written. Only the first matching ID is kept.
        FirebirdStatement lookup(m_dados.TransBancoProjeto(),
                                 QStringLiteral("SELECT ID FROM FONTES WHERE (PROJETO = :PROJETO) AND "
                                                "(DESCRICAO = :DESCRICAO)"));
        lookup.setParameter(QStringLiteral("PROJETO"), project);
        lookup.setParameter(QStringLiteral("DESCRICAO"), source.descricao);
        lookup.execute();
        if (lookup.next())
            existing = lookup.value(0);
        lookup.close();
    }
    RowSet &fontes = m_dados.rowSet(QStringLiteral("Fontes"));
    // Fontes is opened on demand, because locate and append need an open set.
    if (!fontes.isOpen())
        fontes.open();
    const RowSetWrite::Values values{{QStringLiteral("ARQUIVO"), source.arquivo},
                                     {QStringLiteral("ORIGEM"), source.origem},
                                     {QStringLiteral("CONTEUDO"), source.conteudo}};
    // The row that holds this description is the one updated, whichever row
    // the list shows.
    if (existing.isValid() && fontes.locate(QStringLiteral("ID"), existing))
        return RowSetWrite::edit(fontes, values);
    // A new row also gets PROJETO and DESCRICAO; the edit path leaves those columns as they are.
    return RowSetWrite::append(fontes, RowSetWrite::Values{{QStringLiteral("PROJETO"), project},
                                                           {QStringLiteral("DESCRICAO"), source.descricao}} +
                                           values);
}

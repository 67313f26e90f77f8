#include "wizards/NewProject.h"

#include "platform/UserInteraction.h"
#include "repository/AuditStamp.h"
#include "repository/RowSetValueConversion.h"
#include "repository/TDados.h"
#include "shell/ProjectOpening.h"
#include "wizards/InsertedRow.h"

QString NewProject::notAnInteger(const QString &text)
{
    return RowSetValueConversion::notAnInteger(text, QStringLiteral("Largura da Página"));
}

QString NewProject::createdMessage(const QString &nome)
{
    return QStringLiteral("Projeto \"%1\" criado e aberto.").arg(nome);
}

std::optional<QVariant> NewProject::create(const NewProjectForm &form)
{
    bool numeric = false;
    const int largura = form.largura.trimmed().toInt(&numeric);
    if (!numeric) {
        m_dados.interaction().showMessage(notAnInteger(form.largura), UserInteraction::MessageKind::Error);
        return std::nullopt;
    }

    RowSet &projeto = m_dados.Projeto();
    ProjectOpening(m_dados).openList();
    const std::optional<QVariant> key =
        InsertedRow::append(projeto, {{QStringLiteral("NOME"), form.nome},
                                      {QStringLiteral("CAMINHO"), form.caminho},
                                      {QStringLiteral("BANCO"), form.banco},
                                      {QStringLiteral("SENHA"), form.senha},
                                      {QStringLiteral("DIALETO"), NewProjectForm::dialect(form.dialeto)},
                                      {QStringLiteral("LARGURA"), largura},
                                      {QStringLiteral("TITULO"), form.titulo},
                                      {QStringLiteral("IMAGEM"), form.logoMarca},
                                      {QStringLiteral("TIPOMENU"), form.tipoMenu},
                                      {QStringLiteral("PANODEFUNDO"), form.panoDeFundo},
                                      {QStringLiteral("SITE"), form.site},
                                      {QStringLiteral("TIPO"), form.linguagem}});
    if (!key || !linkUser(*key))
        return std::nullopt;

    // The list shows the user's projects only; now the new one is among them.
    projeto.close();
    ProjectOpening(m_dados).openList();
    projeto.locate(QStringLiteral("PROJETO"), *key);
    RowSet &sistema = m_dados.Sistema();
    sistema.close();
    sistema.open();
    return key;
}

// Whoever creates a project may open it: the list shows a project only to
// the users linked to it.
bool NewProject::linkUser(const QVariant &project)
{
    const QVariant user = m_dados.session().codusuario.toLongLong();
    RowSet &links = m_dados.rowSet(QStringLiteral("Projeto_Usuario"));
    if (!links.isOpen())
        links.open();
    // The link row set has no insert rules of its own: the stamp is applied
    // here, on the new row, before its values are written and it is posted
    // (edit() of a row being inserted only fills it in).
    if (links.append() != RowSet::Outcome::Done)
        return false;
    AuditStamp::apply(links, AuditStamp::Group::Insertion, user, m_dados.session());
    return RowSetWrite::edit(links,
                             {{QStringLiteral("PROJETO"), project}, {QStringLiteral("USUARIO"), user}});
}

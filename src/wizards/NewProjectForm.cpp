#include "wizards/NewProjectForm.h"

#include <QDir>

NewProjectForm NewProjectForm::initial()
{
    NewProjectForm form;
    form.nome = QStringLiteral("Novo Projeto");
    // The root of the machine's file system, where the new project's
    // folder is usually typed after.
    form.caminho = QDir::toNativeSeparators(QDir::rootPath());
    // A server on this machine; the database path is typed after the colon.
    form.banco = QStringLiteral("127.0.0.1:");
    form.senha = QStringLiteral("masterkey");
    form.dialeto = QStringLiteral("3");
    form.largura = QStringLiteral("790");
    form.titulo = QStringLiteral("Meu Novo Projeto");
    form.tipoMenu = QStringLiteral("1");
    form.site = QStringLiteral("http://localhost:80");
    form.linguagem = QStringLiteral("ASP");
    return form;
}

QStringList NewProjectForm::dialetos()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

int NewProjectForm::dialect(const QString &text)
{
    const QString chosen = text.trimmed();
    return dialetos().contains(chosen) ? chosen.toInt() : 3;
}

QStringList NewProjectForm::tiposMenu()
{
    return {QString(), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};
}

QStringList NewProjectForm::linguagens()
{
    return {QStringLiteral("ASP"), QStringLiteral("WAP"),    QStringLiteral("ASP .NET"),
            QStringLiteral("C++"), QStringLiteral("DELPHI"), QStringLiteral("JAVA"),
            QStringLiteral("PHP")};
}

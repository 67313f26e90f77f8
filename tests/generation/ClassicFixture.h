#pragma once

#include "GenerationFixture.h"

#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"
#include "platform/TextEncoding.h"

#include <QDirIterator>
#include <QRegularExpression>

// The targets outside the Bootstrap family (ASP .NET, WAP, classic login
// pages): a project of the given target writing into site(), pages, blocks
// and fields put in with plain SQL, and the commands run through the driver
// with the standard generators.
class ClassicFixture : public GenerationFixture
{
  protected:
    ClassicFixture() { registerStandardGenerators(registry); }

    int project(const QString &tipo, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("TITULO"), QStringLiteral("Clínica Saúde")}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        projeto = addProject(tipo, values);
        addSystem(projeto, 1, QStringLiteral("Atendimento"));
        return projeto;
    }

    // A page kept directly in the project folder (no sub-folder), its file
    // name and table as given, with one master block of the same table.
    int page(const QString &titulo, const QString &tipo, const QString &linguagem, const QString &arquivo,
             const QString &tabela, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("NOMEARQUIVO"), arquivo},
                           {QStringLiteral("TABELAPADRAO"), tabela},
                           {QStringLiteral("LINGUAGEM"), linguagem},
                           {QStringLiteral("CAMINHO"), QString()}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        const int pagina = addPage(projeto, titulo, tipo, values);
        blocks.insert(pagina, addBlock(projeto, pagina, tabela));
        return pagina;
    }

    void field(int pagina, const QString &campo, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("TITULO"), campo},
                           {QStringLiteral("MARCADO"), QStringLiteral("S")},
                           {QStringLiteral("NUMERO"), ++numero},
                           {QStringLiteral("TAMANHO"), 30}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        addField(projeto, pagina, blocks.value(pagina), campo, values);
    }

    // An active MENU row of system 1.
    void menuRow(int horizontal, int vertical, const QString &descricao, const QVariantMap &more = {})
    {
        QVariantMap values{{QStringLiteral("PROJETO"), projeto},      {QStringLiteral("SISTEMA"), 1},
                           {QStringLiteral("ITEM"), descricao},        {QStringLiteral("HORIZONTAL"), horizontal},
                           {QStringLiteral("VERTICAL"), vertical},     {QStringLiteral("ATIVO"), QStringLiteral("S")},
                           {QStringLiteral("DESCRICAO"), descricao}};
        for (auto it = more.begin(); it != more.end(); ++it)
            values.insert(it.key(), it.value());
        insert(QStringLiteral("MENU"), values);
    }

    // Makes the page current as the workspace does before a command.
    void select(int pagina)
    {
        openProject(projeto);
        ASSERT_TRUE(dados->Paginas().locate(QStringLiteral("INDICE"), pagina));
        RowSet &tabelas = dados->Tabelas();
        tabelas.setParameter(QStringLiteral("PROJETO"), projeto);
        tabelas.setParameter(QStringLiteral("PAGINA"), pagina);
        reopen(tabelas);
        tabelas.first();
        RowSet &campos = dados->Campos();
        campos.setParameter(QStringLiteral("TABELA"), tabelas.value(QStringLiteral("INDICE")));
        reopen(campos);
    }

    GenerationDriver &driver()
    {
        if (!m_driver)
            m_driver = std::make_unique<GenerationDriver>(*dados, surface, registry, GenerationServices{},
                                                          folder.filePath(QStringLiteral("kit")));
        return *m_driver;
    }

    // Every file below the site folder, relative to it, as written (case kept).
    QStringList writtenFiles() const
    {
        QStringList files;
        QDirIterator it(site(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << QDir(site()).relativeFilePath(it.next());
        files.sort();
        return files;
    }

    // The file as the ANSI code page (windows-1252) reads it.
    QString ansi(const QString &relative) const
    {
        return TextEncoding::decode(bytes(sitePath(relative)), TextEncoding::Encoding::Windows1252);
    }

    // Messages shown other than the whole build's summary.
    QStringList complaints() const
    {
        QStringList shown = ui.messages();
        shown.removeIf([](const QString &m) { return m.startsWith(QStringLiteral("Páginas Geradas com Sucesso!")); });
        return shown;
    }

    GeneratorRegistry registry;
    RecordingSurface surface;
    QHash<int, int> blocks; // page -> its master block
    int projeto = 0;
    int numero = 0;

  private:
    std::unique_ptr<GenerationDriver> m_driver;
};

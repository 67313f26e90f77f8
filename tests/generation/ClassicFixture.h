#pragma once

#include "GenerationFixture.h"

#include "generation/GenerationDriver.h"
#include "generation/GeneratorRegistry.h"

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

    void menuRow(int horizontal, int vertical, const QString &descricao, const QVariantMap &more = {})
    {
        addMenuRow(projeto, horizontal, vertical, descricao, more);
    }

    // Makes the page current as the workspace does before a command, its
    // first block's fields in the field row set.
    void select(int pagina)
    {
        selectPage(projeto, pagina);
        RowSet &campos = dados->Campos();
        campos.setParameter(QStringLiteral("TABELA"), dados->Tabelas().value(QStringLiteral("INDICE")));
        reopen(campos);
    }

    GenerationDriver &driver()
    {
        if (!m_driver)
            m_driver = std::make_unique<GenerationDriver>(*dados, surface, registry, GenerationServices{},
                                                          folder.filePath(QStringLiteral("kit")));
        return *m_driver;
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

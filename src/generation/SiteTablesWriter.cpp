#include "generation/SiteTablesWriter.h"

#include "generation/GenerationContext.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/FirebirdStatement.h"
#include "repository/TDados.h"

#include <QRegularExpression>
#include <QSet>

namespace {

bool isIdentifier(const QString &name)
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    return identifier.match(name).hasMatch();
}

} // namespace

SiteTablesWriter::SiteTablesWriter(GenerationContext &context) : m_context(context) {}

QList<SiteTablesWriter::Entry> SiteTablesWriter::entries() const
{
    TDados &dados = m_context.dados;
    FirebirdStatement query(
        dados.TransBancoProjeto(),
        QStringLiteral(
            "SELECT T.NOME, P.CONTROLEACESSO, "
            "(SELECT FIRST 1 C.CAMPO FROM CAMPOS C WHERE C.TABELA = T.INDICE AND C.CHAVEPRIMARIA = 'S' "
            "ORDER BY C.NUMERO, C.INDICE) AS CHAVE "
            "FROM TABELAS T JOIN PAGINAS P ON P.INDICE = T.PAGINA "
            "WHERE T.PROJETO = :PROJETO AND COALESCE(T.ATIVO, 'S') <> 'N' "
            "ORDER BY T.TIPO DESC, P.TITULO, T.ORDEM, T.INDICE"));
    query.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
    query.execute();
    QList<Entry> found;
    QSet<QString> seen;
    while (query.next()) {
        const QString table = query.value(0).toString().trimmed().toUpper();
        QString key = query.value(2).toString().trimmed().toUpper();
        if (key.isEmpty())
            key = QStringLiteral("ID");
        if (!isIdentifier(table) || !isIdentifier(key) || seen.contains(table))
            continue;
        seen.insert(table);
        found << Entry{table, key, query.value(1).toString().trimmed()};
    }
    return found;
}

QString SiteTablesWriter::text(const QList<Entry> &entries)
{
    TextLines lines;
    lines << QStringLiteral("<?php")
          << QStringLiteral("// Tabelas para as quais o site foi gerado: chave primária e rotina de acesso.")
          << QStringLiteral("return [");
    for (const Entry &entry : entries)
        lines << QStringLiteral("    %1 => ['chave' => %2, 'rotina' => %3],")
                     .arg(ScriptLiteral::php(entry.tabela), ScriptLiteral::php(entry.chave),
                          ScriptLiteral::php(entry.rotina));
    lines << QStringLiteral("];");
    return lines.text();
}

bool SiteTablesWriter::write()
{
    OutputTree tree = m_context.tree();
    return tree.write(tree.bootstrapFile(QStringLiteral("tabelas_site.php"), text(entries()),
                                         OutputTree::ByteOrderMark::Without),
                      QStringLiteral("A lista de tabelas do site (tabelas_site.php) não pode ser criada! "
                                     "Arquivo pode estar protegido (Somente Leitura)"));
}

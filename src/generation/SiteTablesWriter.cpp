/*
 * Builds tabelas_site.php. entries lists the project's active table blocks with their pages'
 * access routines, and for each block asks keyColumns for the primary key columns. Tables and keys
 * that fail isIdentifier are filtered out. text renders the entries as a PHP array, and write
 * stores it through the output tree.
 */
#include "generation/SiteTablesWriter.h"

#include "generation/GenerationContext.h"
#include "generation/PageRows.h"
#include "generation/ScriptLiteral.h"
#include "generation/TextLines.h"
#include "platform/FirebirdStatement.h"
#include "repository/TDados.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// A letter followed by up to 62 letters, digits, "_" or "$": "CLIENTE_1" passes, while "1ABC" and
// "MY TABLE" do not.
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
    // Only the first row seen for a table is kept, so this ORDER BY decides which page's access
    // routine a table shared by several pages gets.
    FirebirdStatement query(dados.TransBancoProjeto(),
                            QStringLiteral("SELECT T.NOME, P.CONTROLEACESSO, T.INDICE "
                                           "FROM TABELAS T JOIN PAGINAS P ON P.INDICE = T.PAGINA "
                                           "WHERE T.PROJETO = :PROJETO AND COALESCE(T.ATIVO, 'S') <> 'N' "
                                           "ORDER BY T.TIPO DESC, P.TITULO, T.ORDEM, T.INDICE"));
    query.setParameter(QStringLiteral("PROJETO"), dados.Projeto().value(QStringLiteral("PROJETO")));
    query.execute();
    QList<Entry> found;
    QSet<QString> seen;
    while (query.next()) {
        // Names are trimmed and uppercased before comparison, so "cliente " and "CLIENTE" count as
        // the same table.
        const QString table = query.value(0).toString().trimmed().toUpper();
        if (!isIdentifier(table) || seen.contains(table))
            continue;
        // Column 2 is T.INDICE, the block whose key fields are looked up.
        const QStringList keys = keyColumns(query.value(2));
        bool valid = true;
        for (const QString &key : keys)
            valid = valid && isIdentifier(key);
        // A table with any bad key column is dropped whole and not marked seen, so a later row for
        // the same table can still be taken.
        if (!valid)
            continue;
        seen.insert(table);
        // Keys are joined without spaces, e.g. "EMPRESA,CODIGO"; column 1 is the page's
        // CONTROLEACESSO, trimmed.
        found << Entry{table, keys.join(u','), query.value(1).toString().trimmed()};
    }
    return found;
}

// The block's key columns in the order the pages name a record by them (the
// fields' standard order): all fields marked CHAVEPRIMARIA, else ID.
QStringList SiteTablesWriter::keyColumns(const QVariant &block) const
{
    FirebirdStatement query(m_context.dados.TransBancoProjeto(),
                            QStringLiteral("SELECT CAMPO FROM CAMPOS WHERE TABELA = :TABELA AND CHAVEPRIMARIA = 'S' ") +
                                PageRows::standardFieldOrder());
    query.setParameter(QStringLiteral("TABELA"), block);
    query.execute();
    QStringList keys;
    while (query.next()) {
        const QString key = query.value(0).toString().trimmed().toUpper();
        // Keys are uppercased before the duplicate check, so a field listed twice in different
        // case counts once.
        if (!keys.contains(key))
            keys << key;
    }
    query.close();
    // A block with no field marked as primary key falls back to the single column ID.
    return keys.isEmpty() ? QStringList{QStringLiteral("ID")} : keys;
}

QString SiteTablesWriter::text(const QList<Entry> &entries)
{
    TextLines lines;
    lines << QStringLiteral("<?php")
          << QStringLiteral("// Tabelas para as quais o site foi gerado: chave primária e rotina de acesso.")
          << QStringLiteral("return [");
    // Each value goes through ScriptLiteral::php; with no entries the file simply returns an empty
    // array.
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
    // Returns the write result; the message is the text handed to the tree for a file that cannot
    // be written.
    return tree.write(tree.bootstrapFile(QStringLiteral("tabelas_site.php"), text(entries()),
                                         OutputTree::ByteOrderMark::Without),
                      QStringLiteral("A lista de tabelas do site (tabelas_site.php) não pode ser criada! "
                                     "Arquivo pode estar protegido (Somente Leitura)"));
}

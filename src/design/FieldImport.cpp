/*
 * Copies field settings from another page or block onto the current block's fields that share its
 * CAMPO name. Both commands refuse on a locked page before asking anything. They then ask for a
 * number and build a select over CAMPOS for that source. copyFromNamesakes reads the first source
 * row of each name into a hash and runs one FieldBulkRun over the whole current block. It writes
 * the chosen columns to a field only when at least one of them differs, comparing titles cut to
 * the title column's width.
 */
#include "design/FieldImport.h"

#include "design/FieldReuse.h"
#include "platform/FirebirdStatement.h"
#include "platform/NumberQuestion.h"
#include "platform/UserInteraction.h"
#include "repository/RowSet.h"
#include "repository/TDados.h"

#include <QHash>
#include <QVariantMap>

namespace {

const QString kCampo = QStringLiteral("CAMPO");
const QString kTitulo = QStringLiteral("TITULO");
// Titles are compared and copied cut to the width of the title column.
constexpr int kTitleWidth = 150;

QString withTitle(const QString &prompt)
{
    return QStringLiteral("Importar de qual página?") + prompt;
}

QVariant comparable(const QString &column, const QVariant &value)
{
    // Only a non-null TITULO is cut: a 200-character title becomes its first 150.
    return column == kTitulo && !value.isNull() ? QVariant(value.toString().left(kTitleWidth)) : value;
}

} // namespace

const QString FieldImport::duplicateCaption = QStringLiteral("Duplica  a partir da Origem");
const QString FieldImport::duplicateQuestion = QStringLiteral("Você gostaria realmente de copiar os Campos?");

const QList<FieldImport::Kind> &FieldImport::kinds()
{
    // Only used while the static list is first built.
    const QString titled = withTitle(QStringLiteral(" (Título)"));
    static const QList<Kind> list{
        {QStringLiteral("Importar Linha e Coluna"),
         titled,
         {QStringLiteral("LINHA"), QStringLiteral("NUMERO")}},
        {QStringLiteral("Importar Tabulação e Grupos"),
         withTitle(QString()),
         {QStringLiteral("TABULACAO"), QStringLiteral("GRUPO"), QStringLiteral("LINHA"),
          QStringLiteral("NUMERO")}},
        {QStringLiteral("Importar Somente Grupos"), withTitle(QString()), {QStringLiteral("GRUPO")}},
        {QStringLiteral("Importar Titulo"), titled, {kTitulo}},
        {QStringLiteral("Importar Resposta Combo"), titled, {QStringLiteral("VALORPOPUP")}},
        {QStringLiteral("Importar Tipos"), titled, {QStringLiteral("TIPO")}},
        {QStringLiteral("Importar Tamanho"), titled, {QStringLiteral("COMPRIMENTO")}},
        {QStringLiteral("Importar Valor Padrão"),
         withTitle(QStringLiteral(" (Valor Padrão)")),
         {QStringLiteral("VALORPADRAO")}},
    };
    return list;
}

FieldBulkRun::Result FieldImport::importar(const Kind &kind)
{
    // The lock is checked first, so the page number is never asked on a locked page.
    if (FieldBulkRun(m_dados, kind.caption).refusedByLock())
        return {FieldBulkRun::Status::Refused, 0, {}};
    const std::optional<int> page = NumberQuestion::ask(m_dados.interaction(), kind.title);
    // A cancelled question gives the default result: Done, nothing changed.
    if (!page)
        return {};
    // The column names come from the fixed list above, never from the user.
    const QString sql = QStringLiteral("SELECT CAMPO, ") + kind.columns.join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM CAMPOS WHERE PAGINA = :ORIGEM ORDER BY INDICE");
    // Every field takes the same columns for this kind.
    return copyFromNamesakes(kind.caption, sql, *page, [&](const QString &) { return kind.columns; });
}

FieldBulkRun::Result FieldImport::duplicaDaOrigem()
{
    if (FieldBulkRun(m_dados, duplicateCaption).refusedByLock())
        return {FieldBulkRun::Status::Refused, 0, {}};
    const std::optional<int> block =
        NumberQuestion::ask(m_dados.interaction(), QStringLiteral("Página"), QStringLiteral("nº de Origem"));
    // A cancelled number or an answer other than Yes ends the command with nothing changed.
    if (!block || !m_dados.interaction().askYesNo(duplicateQuestion, UserInteraction::Answer::Yes,
                                                  QStringLiteral("Confirmação")))
        return {};
    static const QStringList copied{
        QStringLiteral("TABULACAO"),    QStringLiteral("LINHA"),        QStringLiteral("NUMERO"),
        QStringLiteral("MARCADO"),      QStringLiteral("INCLUIR"),      QStringLiteral("MARCADO1"),
        QStringLiteral("TIPO"),         QStringLiteral("VISIVEL"),      kTitulo,
        QStringLiteral("COMPRIMENTO"),  QStringLiteral("OBRIGATORIO"),  QStringLiteral("LEITURASOMENTE"),
        QStringLiteral("TABELAORIGEM"), QStringLiteral("MOSTRARCAMPO"), QStringLiteral("CAMPOCHAVE"),
        QStringLiteral("ONINPUT")};
    // GRUPO is always selected but is written only where keepsGroup accepts the field for the
    // page's TIPO. When a name occurs more than once, the ordering decides which row is kept.
    const QString sql =
        QStringLiteral("SELECT CAMPO, GRUPO, ") + copied.join(QStringLiteral(", ")) +
        QStringLiteral(
            " FROM CAMPOS WHERE TABELA = :ORIGEM ORDER BY TABULACAO, GRUPO NULLS LAST, LINHA, NUMERO");
    RowSet &paginas = m_dados.Paginas();
    // With Paginas closed, the kind is empty text.
    const QString kind = paginas.isOpen() ? paginas.value(QStringLiteral("TIPO")).toString() : QString();
    return copyFromNamesakes(duplicateCaption, sql, *block, [&](const QString &campo) {
        return FieldReuse::keepsGroup(campo, kind) ? copied + QStringList{QStringLiteral("GRUPO")} : copied;
    });
}

FieldBulkRun::Result
FieldImport::copyFromNamesakes(const QString &caption, const QString &sql, const QVariant &source,
                               const std::function<QStringList(const QString &)> &columns)
{
    FieldBulkRun run(m_dados, caption);
    // The block is widened before the source is read, so every field of the block can take part.
    run.selectCurrentBlock();
    QHash<QString, QVariantMap> namesakes;
    {
        FirebirdStatement query(m_dados.TransBancoProjeto(), sql);
        query.setParameter(QStringLiteral("ORIGEM"), source);
        query.execute();
        while (query.next()) {
            const QString name = query.value(kCampo).toString();
            // Only the first source row of each name is kept.
            if (namesakes.contains(name))
                continue;
            QVariantMap row;
            for (int column = 1; column < query.columnCount(); ++column)
                row.insert(query.columns().at(column).name.trimmed(), query.value(column));
            namesakes.insert(name, row);
        }
    }
    // A source with no rows changes nothing and shows no message.
    if (namesakes.isEmpty())
        return {};
    return run.run(0, [&](const RowSet &rows, int row) {
        const QString campo = rows.valueAt(row, kCampo).toString();
        // Names match exactly, trailing blanks included.
        const auto namesake = namesakes.constFind(campo);
        if (namesake == namesakes.constEnd())
            return FieldBulkRun::Values{};
        FieldBulkRun::Values wanted;
        bool differs = false;
        for (const QString &column : columns(campo)) {
            // A column missing from the source row gives a null value, which sameValue treats as
            // empty.
            wanted.append({column, comparable(column, namesake->value(column))});
            differs = differs || !FieldBulkRun::sameValue(comparable(column, rows.valueAt(row, column)),
                                                          wanted.last().second);
        }
        return differs ? wanted : FieldBulkRun::Values{};
    });
}

/*
 * Builds the statements and column rules of the project field list: one row set over CAMPOS joined
 * to its table and page, plus the lines that searches and column clicks swap in. selectedColumns
 * is the single source for these. definition qualifies it with "C." for the select, writtenColumns
 * trims it down for the update, and orderLineFor uses it to tell field columns from joined ones.
 * readOnlyColumns compares gridColumns with the written set, so a grid column missing from the
 * written set comes out read-only.
 */
#include "tools/ProjectFieldList.h"

#include <QList>
#include <QPair>

namespace ProjectFieldList {

namespace {

// The CAMPOS columns the list selects, in select order; definition splits these 70 names over four
// select lines.
const QStringList selectedColumns{
    QStringLiteral("INDICE"),          QStringLiteral("PROJETO"),        QStringLiteral("PAGINA"),
    QStringLiteral("TABELA"),          QStringLiteral("TABULACAO"),      QStringLiteral("GRUPO"),
    QStringLiteral("LINHA"),           QStringLiteral("NUMERO"),         QStringLiteral("CAMPO"),
    QStringLiteral("TITULO"),          QStringLiteral("TIPO"),           QStringLiteral("MARCADO"),
    QStringLiteral("MARCADO1"),        QStringLiteral("TAMANHO"),        QStringLiteral("OBRIGATORIO"),
    QStringLiteral("LEITURASOMENTE"),  QStringLiteral("TABELAORIGEM"),   QStringLiteral("MOSTRARCAMPO"),
    QStringLiteral("CAMPOCHAVE"),      QStringLiteral("COMPRIMENTO"),    QStringLiteral("MASCARAS"),
    QStringLiteral("CHECKBOX"),        QStringLiteral("VALORCHECADO"),   QStringLiteral("VALORNAOCHECADO"),
    QStringLiteral("TIPOCAMPO"),       QStringLiteral("VALORPOPUP"),     QStringLiteral("DROPDOWNCOUNT"),
    QStringLiteral("PESQUISA"),        QStringLiteral("ONFOCUS"),        QStringLiteral("ONBLUR"),
    QStringLiteral("ONSELECT"),        QStringLiteral("FONT"),           QStringLiteral("FONTSIZE"),
    QStringLiteral("FONTNEGRITO"),     QStringLiteral("FONTITALICO"),    QStringLiteral("FONTCOLOR"),
    QStringLiteral("COLOR"),           QStringLiteral("NIVELGRUPO"),     QStringLiteral("ALINHAMENTO"),
    QStringLiteral("TOTALIZA"),        QStringLiteral("QUANTDECIMAL"),   QStringLiteral("CHAVEPRIMARIA"),
    QStringLiteral("ORIGEM"),          QStringLiteral("FUNCAO"),         QStringLiteral("TOPO"),
    QStringLiteral("ESQUERDA"),        QStringLiteral("HTML"),           QStringLiteral("COMPRIMENTOEDIT"),
    QStringLiteral("LIGACAO"),         QStringLiteral("VALORPADRAO"),    QStringLiteral("ALINHAMENTO1"),
    QStringLiteral("ONKEYUP"),         QStringLiteral("DISPLAYFORMAT"),  QStringLiteral("VISIVEL"),
    QStringLiteral("VISIVEL1"),        QStringLiteral("INPUT"),          QStringLiteral("MOSTRALABEL"),
    QStringLiteral("ONINPUT"),         QStringLiteral("COMPRIMENTOFILTRO"), QStringLiteral("AJAX"),
    QStringLiteral("USER1"),           QStringLiteral("USER2"),          QStringLiteral("DATAUSER1"),
    QStringLiteral("DATAUSER2"),       QStringLiteral("IP1"),            QStringLiteral("VERSAO1"),
    QStringLiteral("IP2"),             QStringLiteral("VERSAO2"),        QStringLiteral("POSICAOLEFT"),
    QStringLiteral("POSICAOWIDTH")};

// The columns the list writes back: the selected ones but the typed-only
// ORIGEM, HTML, ONKEYUP, ONINPUT and the event columns it does not show as
// editable.
QStringList writtenColumns()
{
    // Starts from every selected column and drops 13 of them. The remaining 57 names become both
    // the update's SET list and the row set's written columns.
    QStringList written = selectedColumns;
    for (const char *column : {"ONFOCUS", "ONBLUR", "ONSELECT", "FONT", "FONTSIZE", "FONTNEGRITO", "FONTITALICO",
                               "FONTCOLOR", "COLOR", "ORIGEM", "HTML", "ONKEYUP", "ONINPUT"})
        written.removeAll(QLatin1String(column));
    return written;
}

QStringList prefixed(const QStringList &columns)
{
    QStringList out;
    for (const QString &column : columns)
        out << QStringLiteral("C.") + column;
    return out;
}

QString quoted(const QString &text)
{
    // Every apostrophe is doubled inside the quotes, so O'NEIL becomes 'O''NEIL' and the
    // apostrophe stays part of the string.
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

} // namespace

RowSetDefinition definition()
{
    RowSetDefinition d;
    d.name = QStringLiteral("ListaCamposProjeto");
    d.table = QStringLiteral("CAMPOS");
    d.keyColumn = QStringLiteral("INDICE");
    const QStringList all = prefixed(selectedColumns);
    // The division rounds up so that four lines cover every column. 70 columns give a quarter of
    // 18, so the lines hold 18, 18, 18 and 16, and the joined columns follow the last one.
    const qsizetype quarter = (all.size() + 3) / 4;
    d.selectLines = QStringList{
        QStringLiteral("SELECT ") + all.mid(0, quarter).join(QStringLiteral(", ")) + u',',
        all.mid(quarter, quarter).join(QStringLiteral(", ")) + u',',
        all.mid(2 * quarter, quarter).join(QStringLiteral(", ")) + u',',
        all.mid(3 * quarter).join(QStringLiteral(", ")) +
            QStringLiteral(", P.INDICE AS INDICEPAGINA, P.SISTEMA, P.TIPO AS TIPOPAGINA, P.TITULO AS NOMEPAGINA, "
                           "T.NOME AS NOMETABELA, T.TIPO AS TIPOTABELA"),
        QStringLiteral("FROM CAMPOS C"),
        QStringLiteral("INNER JOIN TABELAS T ON (T.INDICE=C.TABELA)"),
        QStringLiteral("INNER JOIN PAGINAS P ON (P.INDICE=T.PAGINA)"),
        QStringLiteral("WHERE C.PROJETO= :PROJETO"),
        QStringLiteral("ORDER BY C.CAMPO"),
        QStringLiteral("ASC")};
    d.filterLine = filterLine;
    d.orderLine = orderLine;
    d.parameters = QStringList{QStringLiteral("PROJETO")};
    d.writtenColumns = writtenColumns();
    QStringList sets;
    for (const QString &column : d.writtenColumns)
        sets << QStringLiteral("  ") + column + QStringLiteral(" = :") + column;
    // Every written column is set from the parameter of the same name, and the row to change is
    // found by the OLD_INDICE parameter.
    d.modifySql = QStringLiteral("update CAMPOS\nset\n") + sets.join(QStringLiteral(",\n")) +
                  QStringLiteral("\nwhere\n  INDICE = :OLD_INDICE");
    d.deleteSql = QStringLiteral("delete from CAMPOS\nwhere\n  INDICE = :OLD_INDICE");
    d.refreshSql = d.selectLines.mid(0, 7).join(u'\n') + QStringLiteral("\nWHERE C.INDICE = :INDICE");
    return d;
}

QList<QPair<QString, QString>> gridColumns()
{
    // These 13 entries lead the grid with their own captions; the columns appended below follow,
    // each under its own name.
    QList<QPair<QString, QString>> columns{{QStringLiteral("INDICE"), QStringLiteral("INDICE")},
                                           {QStringLiteral("PROJETO"), QStringLiteral("PROJETO")},
                                           {QStringLiteral("SISTEMA"), QStringLiteral("SISTEMA")},
                                           {QStringLiteral("INDICEPAGINA"), QStringLiteral("ID Página")},
                                           {QStringLiteral("NOMEPAGINA"), QStringLiteral("Nome da Página")},
                                           {QStringLiteral("NOMETABELA"), QStringLiteral("Nome da Tabela")},
                                           {QStringLiteral("TIPOPAGINA"), QStringLiteral("Tipo de Página")},
                                           {QStringLiteral("TIPOTABELA"), QStringLiteral("TIPOTABELA")},
                                           {QStringLiteral("TABULACAO"), QStringLiteral("TABULACAO")},
                                           {QStringLiteral("CAMPO"), QStringLiteral("Campo")},
                                           {QStringLiteral("TITULO"), QStringLiteral("Titulo")},
                                           {QStringLiteral("TIPO"), QStringLiteral("TIPO")},
                                           {QStringLiteral("COMPRIMENTO"), QStringLiteral("Tam. (1-12)")}};
    const QStringList rest{QStringLiteral("LINHA"), QStringLiteral("GRUPO"), QStringLiteral("NUMERO"),
                           QStringLiteral("MARCADO"), QStringLiteral("MARCADO1"), QStringLiteral("TAMANHO"),
                           QStringLiteral("OBRIGATORIO"), QStringLiteral("LEITURASOMENTE"),
                           QStringLiteral("TABELAORIGEM"), QStringLiteral("MOSTRARCAMPO"),
                           QStringLiteral("CAMPOCHAVE"), QStringLiteral("VALORPADRAO"), QStringLiteral("MASCARAS"),
                           QStringLiteral("CHECKBOX"), QStringLiteral("VALORCHECADO"),
                           QStringLiteral("VALORNAOCHECADO"), QStringLiteral("TIPOCAMPO"),
                           QStringLiteral("VALORPOPUP"), QStringLiteral("DROPDOWNCOUNT"), QStringLiteral("PESQUISA"),
                           QStringLiteral("NIVELGRUPO"), QStringLiteral("ALINHAMENTO"), QStringLiteral("TOTALIZA"),
                           QStringLiteral("QUANTDECIMAL"), QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("ORIGEM"),
                           QStringLiteral("FUNCAO"), QStringLiteral("TOPO"), QStringLiteral("ESQUERDA"),
                           QStringLiteral("HTML"), QStringLiteral("COMPRIMENTOEDIT"), QStringLiteral("LIGACAO"),
                           QStringLiteral("ALINHAMENTO1"), QStringLiteral("ONKEYUP"), QStringLiteral("DISPLAYFORMAT"),
                           QStringLiteral("VISIVEL"), QStringLiteral("VISIVEL1"), QStringLiteral("INPUT"),
                           QStringLiteral("MOSTRALABEL"), QStringLiteral("ONINPUT"),
                           QStringLiteral("COMPRIMENTOFILTRO"), QStringLiteral("AJAX"), QStringLiteral("USER1"),
                           QStringLiteral("USER2"), QStringLiteral("DATAUSER1"), QStringLiteral("DATAUSER2"),
                           QStringLiteral("IP1"), QStringLiteral("VERSAO1"), QStringLiteral("IP2"),
                           QStringLiteral("VERSAO2"), QStringLiteral("POSICAOLEFT"), QStringLiteral("POSICAOWIDTH")};
    for (const QString &column : rest)
        columns.append({column, column});
    return columns;
}

QStringList readOnlyColumns()
{
    // The joined columns, the key and the name, and every column the list
    // does not write: typing into those would look stored and be lost.
    QStringList readOnly{QStringLiteral("SISTEMA"),    QStringLiteral("INDICEPAGINA"), QStringLiteral("NOMEPAGINA"),
                         QStringLiteral("NOMETABELA"), QStringLiteral("TIPOTABELA"),   QStringLiteral("TIPOPAGINA"),
                         QStringLiteral("INDICE"),     QStringLiteral("PROJETO"),      QStringLiteral("CAMPO")};
    // Of the grid's columns, ORIGEM, HTML, ONKEYUP and ONINPUT are shown but not written, so they
    // are added to the fixed names. A name already in the list is not added twice.
    const QStringList written = writtenColumns();
    for (const auto &[column, caption] : gridColumns()) {
        if (!written.contains(column) && !readOnly.contains(column))
            readOnly << column;
    }
    return readOnly;
}

QString searchLine(SearchBy by, const QString &text)
{
    // A blank text drops only the LIKE. The project parameter stays, so the list falls back to
    // every field of the project.
    if (text.trimmed().isEmpty())
        return QStringLiteral("WHERE C.PROJETO=:PROJETO");
    const QString column = by == SearchBy::Campo ? QStringLiteral("C.CAMPO") : QStringLiteral("C.TABELAORIGEM");
    // The text goes in as typed, with no wildcards added: "CLI%" matches names starting with CLI,
    // while "CLI" matches only CLI itself.
    return QStringLiteral("WHERE C.PROJETO=:PROJETO AND ") + column + QStringLiteral(" LIKE ") + quoted(text);
}

QString orderLineFor(const QString &column)
{
    // Names the joined tables share (INDICE, TIPO, ...) are the field row's.
    if (selectedColumns.contains(column))
        return QStringLiteral("ORDER BY C.") + column;
    // SISTEMA comes only from PAGINAS. Other names, such as NOMEPAGINA or TIPOTABELA, are the
    // select's own aliases and are used bare.
    if (column == QLatin1String("SISTEMA"))
        return QStringLiteral("ORDER BY P.SISTEMA");
    return QStringLiteral("ORDER BY ") + column;
}

QString flippedDirection(const QString &direction)
{
    // Only ASC, in any letter case and with any spacing, flips to DESC. Anything else, including
    // DESC or an empty line, flips to ASC.
    return direction.trimmed().compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("DESC")
                                                                                        : QStringLiteral("ASC");
}

} // namespace ProjectFieldList

/*
 * Defines the column lists of the workspace grids and which of them each page kind hides. Each
 * grid function returns GridColumn values in display order, most built by col or same.
 * PageKindColumns names the block and field columns to hide for a page's TIPO, partly through span
 * over blockGrid, so reordering blockGrid changes what those kinds hide. Hidden ids must match
 * GridColumn ids exactly, including the mixed-case TemEvento.
 */
#include "shell/WorkspaceGridColumns.h"

namespace {

// Builds a text column whose first two members are both the given name, for example col("SEMMENU",
// "S/ Menu") gives id SEMMENU with caption S/ Menu. It is editable unless editable is false.
GridColumn col(const char *id, const QString &caption, bool editable = true)
{
    const QString name = QString::fromLatin1(id);
    return {name, name, caption, editable, GridColumn::Look::Text};
}

// A column captioned with its own name, as same("TITULO") gives caption TITULO.
GridColumn same(const char *id, bool editable = true)
{
    return col(id, QString::fromLatin1(id), editable);
}

} // namespace

namespace WorkspaceGridColumns {

QList<GridColumn> pageGrid()
{
    // SISTEMA stays in the list with shown set to false, so the grid has the column without
    // displaying it.
    GridColumn sistema = same("SISTEMA");
    sistema.shown = false;
    return {sistema,
            same("INDICE", false),
            same("TITULO"),
            same("NOMEARQUIVO"),
            same("CONTROLEACESSO"),
            same("TIPO"),
            same("TIPOGRAFICO"),
            same("TABELAPADRAO"),
            same("LINGUAGEM"),
            same("CAMINHO"),
            same("TRAVADO", false),
            col("SEMMENU", QStringLiteral("S/ Menu")),
            col("ONLINE", QStringLiteral("Online"))};
}

QList<GridColumn> blockGrid()
{
    // The order matters beyond display: span in hiddenBlockColumns picks ranges of this list, such
    // as TIPO through GRAPH_LABEL.
    return {same("INDICE", false),
            same("ORDEM"),
            same("NOME"),
            col("DESCRICAO", QStringLiteral("Descrição")),
            same("TIPO"),
            same("MDTI"),
            col("MENUACESSO", QStringLiteral("Menu de Linha")),
            same("CABECALHO"),
            same("LINHAPAGINA"),
            col("DESTINO", QStringLiteral("Link Destino (Não Padrão)")),
            col("BOTAOINSERT", QStringLiteral("Insere")),
            col("EDITAVEL", QStringLiteral("Editavel")),
            col("BOTAOEDICAO", QStringLiteral("Botão Edição")),
            col("BOTAOGRAVAR", QStringLiteral("Gravar")),
            col("BOTAOEXCLUSAO", QStringLiteral("Excluir")),
            same("BOTAOIMPRIME"),
            col("BOTAOWHATSAPP", QStringLiteral("Whasapp")),
            same("BOTAOEXECUTAR"),
            col("BOTAOCHAMAR", QStringLiteral("Bt Chamar")),
            same("CAMPOLIGACAO"),
            same("GRAPH_LABEL"),
            same("GRAPH_VALOR"),
            col("TIPOTABELA", QStringLiteral("Tipo de Tela")),
            same("MULTIEMPRESA"),
            col("TIPOGRAFICO", QStringLiteral("Tipo Grafico")),
            col("ATIVO", QStringLiteral("Ativo"))};
}

QList<GridColumn> fieldGrid()
{
    // The kind icon has TIPO as its second member, like the text TIPO column below. Its distinct
    // id X lets the two be hidden separately, and it is read-only.
    GridColumn kindIcon{QStringLiteral("X"), QStringLiteral("TIPO"), QStringLiteral("X"), false,
                        GridColumn::Look::KindIcon};
    // The microphone column has its own look and the short caption M, and stays editable.
    GridColumn microphone{QStringLiteral("MICROFONE"), QStringLiteral("MICROFONE"), QStringLiteral("M"), true,
                          GridColumn::Look::Microphone};
    return {same("TABULACAO"),
            same("GRUPO"),
            same("LINHA"),
            same("NUMERO"),
            same("CAMPO", false),
            col("COMPRIMENTO", QStringLiteral("Tam (1-12)")),
            same("TITULO"),
            col("MARCADO", QStringLiteral("Listar")),
            col("INCLUIR", QStringLiteral("Incluir")),
            col("MARCADO1", QStringLiteral("Editar")),
            same("OBRIGATORIO"),
            kindIcon,
            col("TIPO", QStringLiteral("Tipo")),
            microphone,
            same("PESQUISA"),
            col("COMPRIMENTOFILTRO", QStringLiteral("Tam Filtro(1-12)")),
            col("PERGUNTAIA", QStringLiteral("Pergunta IA")),
            col("RESPOSTAIA", QStringLiteral("Resposta IA")),
            col("TemEvento", QStringLiteral("Evento?"), false),
            same("POSICAOLEFT")};
}

QList<GridColumn> systemGrid()
{
    // INDICE is editable here, unlike in the page, block and menu grids.
    return {same("INDICE"), col("DESCRICAO", QStringLiteral("Descrição"))};
}

QList<GridColumn> menuGrid()
{
    return {same("INDICE", false),
            col("ITEM", QStringLiteral("Item do Menu")),
            same("DESCRICAO"),
            same("HORIZONTAL"),
            same("VERTICAL"),
            same("SUBMENU"),
            same("ITEMSUBMENU"),
            same("ATIVO"),
            same("HTTP"),
            same("PAGINA"),
            same("ICONE")};
}

QList<GridColumn> sideMenuGrid()
{
    return {col("ITEM", QStringLiteral("Indice")),
            same("DESCRICAO"),
            col("TEXTOAJUDA", QStringLiteral("Hint (Texto Ajuda)")),
            col("LINK", QStringLiteral("Link (http://...)")),
            same("ICONE"),
            same("ATIVO")};
}

QList<GridColumn> functionGrid()
{
    return {same("DESCRICAO"), same("ARQUIVO")};
}

QList<GridColumn> verticalMenuGrid()
{
    return {col("ITEM", QStringLiteral("Item")), same("DESCRICAO"), same("VERTICAL"), same("ATIVO")};
}

QList<GridColumn> buttonGrid()
{
    return {same("ORDEM"), same("TITULO"), same("LEGENDA"), same("LINK"), col("ICONE", QStringLiteral("Icone"))};
}

// Collects ids from from through to, both included, in grid order. A missing from, or a to placed
// before from, gives an empty list, and a missing to runs on to the end. In blockGrid, TIPO to
// GRAPH_LABEL gives 17 ids, from TIPO, MDTI and MENUACESSO through CAMPOLIGACAO and GRAPH_LABEL.
QStringList span(const QList<GridColumn> &grid, const QString &from, const QString &to)
{
    QStringList ids;
    bool inside = false;
    for (const GridColumn &column : grid) {
        // The from check comes before the append and the to check after it, so both ends are
        // included and from equal to to yields just that id.
        if (column.id == from)
            inside = true;
        if (inside)
            ids.append(column.id);
        if (column.id == to)
            break;
    }
    return ids;
}

} // namespace WorkspaceGridColumns

namespace PageKindColumns {

namespace {

// Turns Latin-1 column names into QStrings, keeping their order.
QStringList ids(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QString::fromLatin1(name));
    return list;
}

bool isKind(const QString &kind, const char *name)
{
    // The name is read as UTF-8 so that accented kinds such as Relatório compare equal.
    return kind == QString::fromUtf8(name);
}

} // namespace

QStringList hiddenBlockColumns(const QString &kind)
{
    // The grid is built only so span can read its order; the fixed lists do not use it.
    const QList<GridColumn> grid = WorkspaceGridColumns::blockGrid();
    if (isKind(kind, "Grafico"))
        return ids({"MENUACESSO", "LINHAPAGINA", "DESTINO", "BOTAOINSERT", "EDITAVEL", "BOTAOEDICAO", "BOTAOGRAVAR",
                    "BOTAOEXCLUSAO", "BOTAOIMPRIME", "BOTAOWHATSAPP", "BOTAOEXECUTAR", "BOTAOCHAMAR"});
    if (isKind(kind, "Etiqueta"))
        return ids({"BOTAOEDICAO", "BOTAOGRAVAR", "BOTAOEXCLUSAO", "BOTAOIMPRIME", "BOTAOWHATSAPP", "BOTAOEXECUTAR",
                    "BOTAOCHAMAR"});
    // DashBoard hides the 17 columns from TIPO to GRAPH_LABEL.
    if (isKind(kind, "DashBoard"))
        return WorkspaceGridColumns::span(grid, QStringLiteral("TIPO"), QStringLiteral("GRAPH_LABEL"));
    // Reports and database forms hide DESTINO plus the ten columns from BOTAOINSERT to
    // CAMPOLIGACAO, 11 in all.
    if (isKind(kind, "Relatório") || isKind(kind, "Ficha (Banco de Dados)"))
        return QStringList{QStringLiteral("DESTINO")} +
               WorkspaceGridColumns::span(grid, QStringLiteral("BOTAOINSERT"), QStringLiteral("CAMPOLIGACAO"));
    // Any other kind, including an empty or unknown one, hides only BOTAOIMPRIME.
    return ids({"BOTAOIMPRIME"});
}

QStringList hiddenFieldColumns(const QString &kind)
{
    // X is the kind icon's id, so Grafico hides both the icon and the text TIPO column.
    if (isKind(kind, "Grafico"))
        return ids({"TITULO", "MARCADO", "MARCADO1", "X", "TIPO", "PESQUISA", "COMPRIMENTOFILTRO", "PERGUNTAIA",
                    "RESPOSTAIA"});
    if (isKind(kind, "Etiqueta"))
        return ids({"TABULACAO", "INCLUIR", "MARCADO1", "OBRIGATORIO", "PESQUISA", "PERGUNTAIA", "RESPOSTAIA",
                    "TemEvento", "POSICAOLEFT"});
    if (isKind(kind, "DashBoard"))
        return ids({"TABULACAO", "MARCADO", "INCLUIR", "MARCADO1", "OBRIGATORIO", "MICROFONE", "PERGUNTAIA",
                    "RESPOSTAIA", "TemEvento"});
    if (isKind(kind, "Relatório") || isKind(kind, "Ficha (Banco de Dados)"))
        return ids({"TABULACAO", "INCLUIR", "MARCADO1", "OBRIGATORIO", "X", "MICROFONE", "COMPRIMENTOFILTRO",
                    "PERGUNTAIA", "RESPOSTAIA", "TemEvento", "POSICAOLEFT"});
    // Kinds not listed, including an empty one, show every field column.
    return {};
}

} // namespace PageKindColumns

/*
 * Shows and edits the current row of the `Campos` row set as a scrollable form: each editor is
 * mapped to the column of the same name through a QDataWidgetMapper with manual submit, so typed
 * values stay in the widgets until "Gravar" pushes them through the RowFieldDelegate and posts the
 * row. The first user change to any editor puts the row set into edit, and `adapt` then shows,
 * hides or relabels groups according to FieldPanelRules, working from what is typed rather than
 * what is stored. Whenever the row, the model or the following switch changes, `showRow` refills
 * every editor. The `m_showing` flag stays set during each refill so that changes made by the
 * mapper are not taken for typing.
 */
#include "shell/ui/FieldPropertyPanel.h"

#include "platform/FirebirdError.h"
#include "platform/FirebirdStatement.h"
#include "platform/UserInteraction.h"
#include "repository/RowSetTableModel.h"
#include "repository/TDados.h"
#include "shell/ui/WorkspaceContext.h"
#include "tools/FieldDomains.h"
#include "tools/ui/TEditorMemoTab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDataWidgetMapper>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using Kind = RowFieldDelegate::Kind;

// The input kinds the editor offers (and LISTAPAC, typed in by hand).
const QStringList kKinds{
    QStringLiteral("TEXTO"),        QStringLiteral("MEMO"),         QStringLiteral("MEMOFORMATADO"),
    QStringLiteral("NUMERO"),       QStringLiteral("INTEIRO"),      QStringLiteral("DINHEIRO"),
    QStringLiteral("DATA"),         QStringLiteral("HORA"),         QStringLiteral("TIMESTAMP"),
    QStringLiteral("CALENDARIO"),   QStringLiteral("CEP"),          QStringLiteral("CPF"),
    QStringLiteral("CNPJ"),         QStringLiteral("EMAIL"),        QStringLiteral("TELEFONE"),
    QStringLiteral("TELEFONEFIXO"), QStringLiteral("SENHA"),        QStringLiteral("PASSWORD"),
    QStringLiteral("COMBO"),        QStringLiteral("LISTA"),        QStringLiteral("LISTAPROC"),
    QStringLiteral("LISTAPAC"),     QStringLiteral("SELECTPICKER"), QStringLiteral("RADIO"),
    QStringLiteral("ONOFF"),        QStringLiteral("RANGE"),        QStringLiteral("SEXO"),
    QStringLiteral("SEXO(M/F/A)"),  QStringLiteral("FOTO"),         QStringLiteral("DICOM"),
    QStringLiteral("INCLUDE"),      QStringLiteral("OCULTO"),       QStringLiteral("VIRTUAL"),
    QStringLiteral("CONTAGEM"),     QStringLiteral("SOMA")};

// Turns literal code and caption pairs into QString pairs, decoding them as UTF-8 so that accented
// captions such as "Maiúsculas" come through intact; `codes` takes each pair as (stored code,
// shown text).
QList<QPair<QString, QString>> pairs(std::initializer_list<std::pair<const char *, const char *>> items)
{
    QList<QPair<QString, QString>> list;
    for (const auto &[code, text] : items)
        list.append({QString::fromUtf8(code), QString::fromUtf8(text)});
    return list;
}

// A colour as FONTCOLOR keeps it: a Windows colour number (blue, green, red
// from the high byte down) or a "#rrggbb" text.
QColor fontColour(const QString &stored)
{
    // Surrounding spaces are dropped before the text is checked, so " #ff0000 " and "255 " are
    // both read.
    const QString text = stored.trimmed();
    if (text.startsWith(u'#'))
        return QColor(text);
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    // Text that is not a number, and any negative number, falls back to black.
    if (!ok || value < 0)
        return QColor(Qt::black);
    // The low byte is red, the next is green and the third is blue. For example, 255 gives
    // (255,0,0), which is red, and 16711680 (0xFF0000) gives (0,0,255), which is blue. Bits above
    // the third byte are ignored.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

} // namespace

// The model and the mapper both submit manually, so nothing reaches `Campos` until `writeChanges`
// writes it. `build` must run before the connections and before the first `showRow`, because those
// read the editors and buttons that `build` creates.
FieldPropertyPanel::FieldPropertyPanel(WorkspaceContext &context, QWidget *parent)
    : QWidget(parent), m_context(context), m_campos(context.dados.Campos()),
      m_model(new RowSetTableModel(m_campos, this)), m_delegate(new RowFieldDelegate(this)),
      m_mapper(new QDataWidgetMapper(this))
{
    setObjectName(QStringLiteral("PropriedadesCampo"));
    m_model->setEditStrategy(RowSetTableModel::EditStrategy::OnManualSubmit);
    m_mapper->setModel(m_model);
    m_mapper->setItemDelegate(m_delegate);
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);
    build();
    // A new current row or a reset model refills the editors. A change of state only enables or
    // disables "Gravar" and "Cancelar".
    connect(&m_campos, &RowSet::currentRowChanged, this, [this] { showRow(); });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { showRow(); });
    connect(&m_campos, &RowSet::stateChanged, this, [this] { updateButtons(); });
    showRow();
}

FieldPropertyPanel::~FieldPropertyPanel() = default;

// A maxLength of zero or less leaves QLineEdit's own limit in place. `addEditor` later sets the
// object name again, with the same value.
QLineEdit *FieldPropertyPanel::line(const QString &name, int maxLength)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(name);
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    return edit;
}

QCheckBox *FieldPropertyPanel::flag(const QString &name, const QString &caption)
{
    auto *box = new QCheckBox(caption);
    box->setObjectName(name);
    return box;
}

// The caption is what the user sees, and the code is kept as item data. `editorText` returns the
// data, and `showRow` looks items up by it.
QComboBox *FieldPropertyPanel::codes(const QList<QPair<QString, QString>> &items)
{
    auto *combo = new QComboBox;
    for (const auto &[code, text] : items)
        combo->addItem(text, code);
    return combo;
}

// Registers one editor under its column name. A check box carries its own caption and spans both
// grid columns of its slot. Any other editor gets a word-wrapped label in grid column `column*2`
// and sits in `column*2+1`, so logical column 1 uses grid columns 2 and 3. Only these labels go
// into `m_labels`, so flag names have no label there.
QWidget *FieldPropertyPanel::addEditor(QGridLayout *grid, int row, int column, const QString &name,
                                       const QString &caption, QWidget *editor, RowFieldDelegate::Kind kind,
                                       const QString &hint)
{
    editor->setObjectName(name);
    if (!hint.isEmpty())
        editor->setToolTip(hint);
    if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        grid->addWidget(box, row, column * 2, 1, 2);
    } else {
        auto *label = new QLabel(caption);
        // A narrow panel breaks a long caption over two lines instead of cutting it.
        label->setWordWrap(true);
        label->setBuddy(editor);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(editor, row, column * 2 + 1);
        m_labels.insert(name, label);
    }
    m_editors.insert(name, editor);
    m_delegate->setKind(editor, kind);
    // Before `Campos` is open, the column index is negative and no mapping is made here. `showRow`
    // adds the mapping once the columns are known.
    const int section = m_campos.columnIndex(name);
    if (section >= 0)
        m_mapper->addMapping(editor, section);
    watchTyping(editor);
    return editor;
}

// Line edits, check boxes and combos listen to signals that only user action emits (textEdited,
// clicked, activated), not to those the mapper triggers when it fills them. Because of this, only
// real input starts an edit. QPlainTextEdit has no such signal, so key presses reach `beginEdit`
// through `eventFilter`, and textChanged only re-adapts when no refill is under way.
void FieldPropertyPanel::watchTyping(QWidget *editor)
{
    if (auto *edit = qobject_cast<QLineEdit *>(editor)) {
        connect(edit, &QLineEdit::textEdited, this, [this] {
            beginEdit();
            adapt();
        });
    } else if (auto *box = qobject_cast<QCheckBox *>(editor)) {
        connect(box, &QCheckBox::clicked, this, [this] {
            beginEdit();
            adapt();
        });
    } else if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        connect(combo, &QComboBox::activated, this, [this] {
            beginEdit();
            adapt();
        });
    } else if (auto *memo = qobject_cast<QPlainTextEdit *>(editor)) {
        memo->installEventFilter(this);
        connect(memo, &QPlainTextEdit::textChanged, this, [this] {
            if (!m_showing)
                adapt();
        });
    }
}

void FieldPropertyPanel::build()
{
    // The groups sit inside a resizable scroll area, while the button row is added to the outer
    // layout below it, so "Gravar" and "Cancelar" stay visible however far the form is scrolled.
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    scroll->setWidget(content);
    outer->addWidget(scroll, 1);

    // The columns exist only once `Campos` has been opened; the mapper is
    // given the sections then (see showRow).
    auto *campo = new QGroupBox(QStringLiteral("Campo"));
    auto *g = new QGridLayout(campo);
    auto *campoBox = line(QStringLiteral("CAMPO"));
    campoBox->setReadOnly(true);
    addEditor(g, 0, 0, QStringLiteral("CAMPO"), QStringLiteral("Campo"), campoBox, Kind::Text);
    addEditor(g, 0, 1, QStringLiteral("ORIGEM"), QStringLiteral("Origem"), line(QStringLiteral("ORIGEM"), 60),
              Kind::Text);
    addEditor(g, 1, 0, QStringLiteral("TITULO"), QStringLiteral("Titulo"),
              line(QStringLiteral("TITULO"), 150), Kind::Text);
    // A live sample of TITULO drawn with the chosen font, bold, italic and colour. It is not
    // mapped to any column, and `adapt` redraws it.
    m_titlePreview = new QLabel;
    m_titlePreview->setObjectName(QStringLiteral("PreviewTitulo"));
    m_titlePreview->setFrameShape(QFrame::StyledPanel);
    g->addWidget(m_titlePreview, 1, 2, 1, 2);
    // TIPO stays free text of up to 14 characters. The completer only suggests `kKinds`, ignoring
    // case, and the longest entry, "MEMOFORMATADO", has 13 characters.
    auto *tipo = line(QStringLiteral("TIPO"), 14);
    auto *kinds = new QCompleter(kKinds, tipo);
    kinds->setCaseSensitivity(Qt::CaseInsensitive);
    tipo->setCompleter(kinds);
    addEditor(g, 2, 0, QStringLiteral("TIPO"), QStringLiteral("Tipo"), tipo, Kind::Text);
    addEditor(g, 2, 1, QStringLiteral("TIPOCAMPO"), QStringLiteral("Tipo de Seleção"),
              codes(pairs({{"", ""},
                           {"C", "Combo"},
                           {"R", "Radio"},
                           {"I", "Foto"},
                           {"M", "Memo (Blob de Texto)"},
                           {"V", "Validação - Campo Texto"}})),
              Kind::Code);
    // "Tipo de Campo" is a read-only caption worked out from TIPOCAMPO in `adapt`, not an editor.
    // Its label is stored under TIPODECAMPO so that `adapt` can hide the label together with the
    // value.
    m_tipoDeCampo = new QLabel;
    m_tipoDeCampo->setObjectName(QStringLiteral("TipoDeCampo"));
    auto *tipoDeCampoCaption = new QLabel(QStringLiteral("Tipo de Campo"));
    tipoDeCampoCaption->setWordWrap(true);
    g->addWidget(tipoDeCampoCaption, 3, 2);
    g->addWidget(m_tipoDeCampo, 3, 3);
    m_labels.insert(QStringLiteral("TIPODECAMPO"), tipoDeCampoCaption);
    addEditor(g, 3, 0, QStringLiteral("TABULACAO"), QStringLiteral("Tabulação"),
              line(QStringLiteral("TABULACAO"), 1023), Kind::Text);
    addEditor(g, 4, 0, QStringLiteral("GRUPO"), QStringLiteral("Grupo"), line(QStringLiteral("GRUPO"), 60),
              Kind::Text);
    addEditor(g, 4, 1, QStringLiteral("LINHA"), QStringLiteral("Linha"), line(QStringLiteral("LINHA")),
              Kind::Text);
    addEditor(g, 5, 0, QStringLiteral("NUMERO"), QStringLiteral("Numero"), line(QStringLiteral("NUMERO")),
              Kind::Text);
    addEditor(g, 5, 1, QStringLiteral("POSICAOLEFT"), QStringLiteral("Posição (Esquerda)"),
              line(QStringLiteral("POSICAOLEFT")), Kind::Text);
    addEditor(g, 6, 0, QStringLiteral("COMPRIMENTO"), QStringLiteral("Largura no Grid"),
              line(QStringLiteral("COMPRIMENTO")), Kind::Text, QStringLiteral("Tam (1-12)"));
    addEditor(g, 6, 1, QStringLiteral("COMPRIMENTOEDIT"), QStringLiteral("Comprimento Edição"),
              line(QStringLiteral("COMPRIMENTOEDIT")), Kind::Text);
    addEditor(g, 7, 0, QStringLiteral("COMPRIMENTOFILTRO"), QStringLiteral("Tam Filtro(1-12)"),
              line(QStringLiteral("COMPRIMENTOFILTRO")), Kind::Text);
    addEditor(g, 7, 1, QStringLiteral("TAMANHO"), QStringLiteral("Tamanho"), line(QStringLiteral("TAMANHO")),
              Kind::Text, QStringLiteral("Quantidade máxima de caracteres gravados no banco"));
    addEditor(g, 8, 0, QStringLiteral("DROPDOWNCOUNT"), QStringLiteral("Altura do Campo"),
              line(QStringLiteral("DROPDOWNCOUNT")), Kind::Text);
    addEditor(g, 8, 1, QStringLiteral("VALORPADRAO"), QStringLiteral("Valor Padrão"),
              line(QStringLiteral("VALORPADRAO"), 500), Kind::Text);
    addEditor(g, 9, 0, QStringLiteral("PESQUISA"), QStringLiteral("Pesquisa"),
              codes(pairs({{"", ""},
                           {"T", "T-Pesquisa Campo Texto"},
                           {"N", "N-Não Pesquisa"},
                           {"D", "D-Pesq. por Intervalo de Data"},
                           {"I", "I -Intervalo do Banco"},
                           {"U", "U -Unica opção do Banco"},
                           {"O", "O-Liga/Desliga"},
                           {"M", "M-Multipla Seleção Check"},
                           {"S", "S--Multipla Seleção Select"}})),
              Kind::Code);
    addEditor(g, 9, 1, QStringLiteral("HTML"), QStringLiteral("Hiperlink"), line(QStringLiteral("HTML"), 200),
              Kind::Text);
    addEditor(g, 10, 0, QStringLiteral("DISPLAYFORMAT"), QStringLiteral("Formato"),
              line(QStringLiteral("DISPLAYFORMAT"), 25), Kind::Text);
    addEditor(g, 10, 1, QStringLiteral("LIGACAO"), QStringLiteral("Ligação MD"),
              line(QStringLiteral("LIGACAO"), 25), Kind::Text,
              QStringLiteral("Campo Ligação da Tabela Master"));
    layout->addWidget(campo);

    auto *flags = new QGroupBox(QStringLiteral("Listagem e Formulário"));
    auto *f = new QGridLayout(flags);
    const QList<QPair<QString, QString>> flagColumns{
        {QStringLiteral("MARCADO"), QStringLiteral("Listagem")},
        {QStringLiteral("INCLUIR"), QStringLiteral("Incluir")},
        {QStringLiteral("MARCADO1"), QStringLiteral("Manipulação")},
        {QStringLiteral("OBRIGATORIO"), QStringLiteral("Obrigatório")},
        {QStringLiteral("LEITURASOMENTE"), QStringLiteral("Somente Leitura")},
        {QStringLiteral("VISIVEL"), QStringLiteral("Visivel na Listagem")},
        {QStringLiteral("VISIVEL1"), QStringLiteral("Visível no Formulário")},
        {QStringLiteral("CHAVEPRIMARIA"), QStringLiteral("Chave Primaria")},
        {QStringLiteral("INPUT"), QStringLiteral("Input")},
        {QStringLiteral("MOSTRALABEL"), QStringLiteral("Mostra Label")},
        {QStringLiteral("AJAX"), QStringLiteral("Ajax")},
        {QStringLiteral("MICROFONE"), QStringLiteral("Microfone")},
        {QStringLiteral("PERGUNTAIA"), QStringLiteral("Pergunta IA")},
        {QStringLiteral("RESPOSTAIA"), QStringLiteral("Resposta IA")}};
    // The flags are laid out three to a row, so i=13 ("Resposta IA") lands in row 4, column 1. The
    // 14 flags fill rows 0 to 4, which is why the alignment combos start at row 5.
    for (int i = 0; i < flagColumns.size(); ++i)
        addEditor(f, i / 3, i % 3, flagColumns.at(i).first, QString(),
                  flag(flagColumns.at(i).first, flagColumns.at(i).second), Kind::Flag);
    addEditor(f, 5, 0, QStringLiteral("ALINHAMENTO"), QStringLiteral("Alinhamento (Lista)"),
              codes(pairs({{"E", "Esquerda"}, {"C", "Centro"}, {"D", "Direita"}})), Kind::Code);
    addEditor(f, 5, 1, QStringLiteral("ALINHAMENTO1"), QStringLiteral("Alinhamento (Tela)"),
              codes(pairs({{"E", "Esquerda"}, {"C", "Centro"}, {"D", "Direita"}})), Kind::Code);
    addEditor(f, 6, 0, QStringLiteral("SEXO"), QStringLiteral("Sexo"),
              codes(pairs({{"A", "Ambos"}, {"M", "Masculino"}, {"F", "Feminino"}})), Kind::Code);
    addEditor(f, 6, 1, QStringLiteral("CHARCASE"), QStringLiteral("Caixa"),
              codes(pairs({{"", ""}, {"0", "Normal"}, {"1", "Maiúsculas"}, {"2", "Minúsculas"}})),
              Kind::Code);
    layout->addWidget(flags);

    auto *origem = new QGroupBox(QStringLiteral("Tabela Origem"));
    auto *o = new QGridLayout(origem);
    addEditor(o, 0, 0, QStringLiteral("TABELAORIGEM"), QStringLiteral("Tabela Origem"),
              line(QStringLiteral("TABELAORIGEM"), 40), Kind::Text);
    addEditor(o, 1, 0, QStringLiteral("CAMPOCHAVE"), QStringLiteral("Campo Chave"),
              line(QStringLiteral("CAMPOCHAVE"), 40), Kind::Text, QStringLiteral("Chave do Campo Origem"));
    addEditor(o, 2, 0, QStringLiteral("MOSTRARCAMPO"), QStringLiteral("Lista o Campo da Tabela Origem"),
              line(QStringLiteral("MOSTRARCAMPO"), 40), Kind::Text);
    m_listSourceFields = new QPushButton(QStringLiteral("Listar os Campos da Tabela Origem"));
    m_listSourceFields->setObjectName(QStringLiteral("ListarCamposOrigem"));
    // Looking up the source table's fields runs inside the context's `run`, as do the other
    // database actions of the panel.
    connect(m_listSourceFields, &QPushButton::clicked, this,
            [this] { m_context.run([this] { listSourceFields(); }); });
    o->addWidget(m_listSourceFields, 2, 2);
    addEditor(o, 3, 0, QStringLiteral("MASCARAS"), QStringLiteral("Limitador"),
              line(QStringLiteral("MASCARAS"), 30), Kind::Text);
    auto *popup = new QPlainTextEdit;
    popup->setMaximumHeight(70);
    // A multi-line editor capped at 70 pixels high. Its typing reaches `beginEdit` through the
    // key-press filter rather than through a signal.
    addEditor(o, 4, 0, QStringLiteral("VALORPOPUP"), QStringLiteral("Resposta Combo"), popup, Kind::Text);
    auto *tabelaPopUp = new QPushButton(QStringLiteral("Tabela PopUp"));
    tabelaPopUp->setObjectName(QStringLiteral("TabelaPopUp"));
    connect(tabelaPopUp, &QPushButton::clicked, this, [this] {
        m_context.run([this] {
            // The memo editor is opened as a modal dialog over the panel, and the click handler
            // returns only after the dialog has closed.
            TEditorMemoTab editor(m_context.dados, m_context.interaction, this);
            editor.exec();
        });
    });
    o->addWidget(tabelaPopUp, 4, 2);
    auto *dominio = new QPushButton(QStringLiteral("Busca Definição do Campo Cadastro de Dominios"));
    dominio->setObjectName(QStringLiteral("BuscaDefinicaoDominio"));
    connect(dominio, &QPushButton::clicked, this, [this] {
        m_context.run([this] { FieldDomains(m_context.dados, m_context.interaction).buscaDefinicao(); });
    });
    o->addWidget(dominio, 5, 0, 1, 2);
    auto *adicionarDominio = new QPushButton(QStringLiteral("Adicionar como Dominio"));
    adicionarDominio->setObjectName(QStringLiteral("AdicionarComoDominio"));
    connect(adicionarDominio, &QPushButton::clicked, this, [this] {
        m_context.run([this] { FieldDomains(m_context.dados, m_context.interaction).adicionarComoDominio(); });
    });
    o->addWidget(adicionarDominio, 5, 2);
    layout->addWidget(origem);

    m_checkboxGroup = new QGroupBox(QStringLiteral("Campo Checado?"));
    m_checkboxGroup->setObjectName(QStringLiteral("GrupoCheckbox"));
    auto *c = new QGridLayout(m_checkboxGroup);
    // Whether this group is shown is decided in `adapt` from `checkboxGroupVisible`. The two
    // values below hold one character each.
    addEditor(c, 0, 0, QStringLiteral("CHECKBOX"), QString(),
              flag(QStringLiteral("CHECKBOX"), QStringLiteral("Checkbox")), Kind::Flag);
    addEditor(c, 1, 0, QStringLiteral("VALORCHECADO"), QStringLiteral("Valor Checado?"),
              line(QStringLiteral("VALORCHECADO"), 1), Kind::Text);
    addEditor(c, 1, 1, QStringLiteral("VALORNAOCHECADO"), QStringLiteral("Valor Não Checado?"),
              line(QStringLiteral("VALORNAOCHECADO"), 1), Kind::Text);
    layout->addWidget(m_checkboxGroup);

    m_summaryGroup = new QGroupBox(QStringLiteral(" Função no Resumo da Listagem "));
    m_summaryGroup->setObjectName(QStringLiteral("GrupoResumo"));
    auto *s = new QGridLayout(m_summaryGroup);
    addEditor(s, 0, 0, QStringLiteral("TOTALIZA"), QString(),
              flag(QStringLiteral("TOTALIZA"), QStringLiteral("Resumo?")), Kind::Flag);
    addEditor(s, 0, 1, QStringLiteral("FUNCAO"), QStringLiteral("Função"),
              codes(pairs({{"", ""},
                           {"SOMA", "SOMA"},
                           {"MÉDIA", "MÉDIA"},
                           {"CONTADOR", "CONTADOR"},
                           {"MINIMO", "MINIMO"},
                           {"MAXIMO", "MAXIMO"}})),
              Kind::Code);
    addEditor(s, 1, 0, QStringLiteral("QUANTDECIMAL"), QStringLiteral("Quant. Decimais"),
              line(QStringLiteral("QUANTDECIMAL")), Kind::Text);
    addEditor(s, 1, 1, QStringLiteral("NIVELGRUPO"), QStringLiteral("Nível do Grupo"),
              line(QStringLiteral("NIVELGRUPO")), Kind::Text,
              QStringLiteral("Se a Lista for Ter Agrupamento defina entre 1 e 3"));
    // This handler is connected after the one from `watchTyping`, and Qt calls slots in connection
    // order, so the edit has already begun when the decimals are filled in. The value is replaced
    // only when the box has just been ticked and `decimalsForSummary` gives a number. Unticking
    // leaves the decimals as they are.
    connect(qobject_cast<QCheckBox *>(editor(QStringLiteral("TOTALIZA"))), &QCheckBox::clicked, this,
            [this](bool ticked) {
                auto *decimals = qobject_cast<QLineEdit *>(editor(QStringLiteral("QUANTDECIMAL")));
                if (ticked && decimals) {
                    if (const std::optional<int> value =
                            FieldPanelRules::decimalsForSummary(decimals->text()))
                        decimals->setText(QString::number(*value));
                }
            });
    layout->addWidget(m_summaryGroup);

    auto *look = new QGroupBox(QStringLiteral("Aparência"));
    auto *a = new QGridLayout(look);
    addEditor(a, 0, 0, QStringLiteral("FONT"), QStringLiteral("Fonte"), line(QStringLiteral("FONT"), 20),
              Kind::Text);
    addEditor(a, 0, 1, QStringLiteral("FONTSIZE"), QStringLiteral("Tamanho da Fonte"),
              line(QStringLiteral("FONTSIZE")), Kind::Text);
    // A limit of eight characters fits both stored forms: "#rrggbb" has seven, and the largest
    // three-byte decimal, 16777215, has eight.
    addEditor(a, 1, 0, QStringLiteral("FONTCOLOR"), QStringLiteral("Cor da Fonte"),
              line(QStringLiteral("FONTCOLOR"), 8), Kind::Text);
    addEditor(a, 1, 1, QStringLiteral("COLOR"), QStringLiteral("Estilo CSS"),
              line(QStringLiteral("COLOR"), 100), Kind::Text);
    addEditor(a, 2, 0, QStringLiteral("FONTNEGRITO"), QString(),
              flag(QStringLiteral("FONTNEGRITO"), QStringLiteral("Negrito")), Kind::Flag);
    addEditor(a, 2, 1, QStringLiteral("FONTITALICO"), QString(),
              flag(QStringLiteral("FONTITALICO"), QStringLiteral("Itálico")), Kind::Flag);
    layout->addWidget(look);
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    m_gravar = new QPushButton(QStringLiteral("Gravar"));
    m_gravar->setObjectName(QStringLiteral("GravarCampo"));
    m_gravar->setToolTip(QStringLiteral("Grava as alterações do campo (Ctrl+S)"));
    // The shortcut belongs to the button, so Ctrl+S does nothing while `updateButtons` keeps
    // "Gravar" disabled.
    m_gravar->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"));
    m_cancelar->setObjectName(QStringLiteral("CancelarCampo"));
    m_cancelar->setToolTip(QStringLiteral("Desfaz as alterações do campo"));
    // Saving goes through the context's `run`, while cancelling calls `cancelar` directly.
    connect(m_gravar, &QPushButton::clicked, this, [this] { m_context.run([this] { gravar(); }); });
    connect(m_cancelar, &QPushButton::clicked, this, [this] { cancelar(); });
    buttons->addWidget(m_gravar);
    buttons->addWidget(m_cancelar);
    buttons->addStretch(1);
    outer->addLayout(buttons);
}

// The filter sees the key press before the memo handles it, so the row enters edit before the
// typed character changes the text. The event is still passed on, so typing works as usual.
bool FieldPropertyPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && qobject_cast<QPlainTextEdit *>(watched))
        beginEdit();
    return QWidget::eventFilter(watched, event);
}

// Only renames two captions for PHP pages. Visibility stays with `adapt`.
void FieldPropertyPanel::setPhpLabels(bool php)
{
    m_labels.value(QStringLiteral("COMPRIMENTO"))
        ->setText(php ? QStringLiteral("Largura na Lista") : QStringLiteral("Largura no Grid"));
    m_labels.value(QStringLiteral("DISPLAYFORMAT"))
        ->setText(php ? QStringLiteral("Ligação") : QStringLiteral("Formato"));
}

// While the panel is not following, `showRow` returns at once and the panel keeps showing the last
// row. Switching following back on refills the panel straight away to catch up.
void FieldPropertyPanel::setFollowing(bool following)
{
    m_following = following;
    if (following)
        showRow();
}

void FieldPropertyPanel::refresh()
{
    showRow();
}

// `m_showing` stays true until the function returns, and the rollback then restores its old value.
// While it is set, `beginEdit` ignores the mapper's writes and the memo's textChanged does not
// adapt part-way through the refill.
void FieldPropertyPanel::showRow()
{
    if (!m_following)
        return;
    QScopedValueRollback<bool> guard(m_showing, true);
    // The mapper's sections follow the row set's columns, known once opened.
    if (m_campos.isOpen()) {
        // A mapping is added again only where the column's section differs from the mapped one,
        // for example the first time after `Campos` opens.
        for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
            const int section = m_campos.columnIndex(it.key());
            if (section >= 0 && m_mapper->mappedSection(it.value()) != section)
                m_mapper->addMapping(it.value(), section);
        }
    }
    const int row = m_campos.isOpen() ? m_campos.currentRow() : -1;
    // Stored values not among a list's choices are shown as they are.
    if (row >= 0) {
        // If a combo column stores a code that is not among the choices (say "X" in PESQUISA), an
        // item is added with "X" as both text and data so the mapper can select it. Added items
        // stay in the combo for later rows.
        for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
            auto *combo = qobject_cast<QComboBox *>(it.value());
            if (!combo || m_campos.columnIndex(it.key()) < 0)
                continue;
            const QVariant stored = m_campos.value(it.key());
            if (!stored.isNull() && combo->findData(stored.toString()) < 0)
                combo->addItem(stored.toString(), stored.toString());
        }
    }
    // With `Campos` closed or no current row, the index is -1: the mapper shows nothing and every
    // editor is disabled. `adapt` runs after the enable loop so that its own enable rules win.
    m_mapper->setCurrentIndex(row);
    for (QWidget *editor : std::as_const(m_editors))
        editor->setEnabled(row >= 0);
    adapt();
    updateButtons();
}

// Reads an editor the way the rules expect: a check box gives "S" or "N", a combo gives its code
// rather than its caption, and any other widget gives an empty string.
QString FieldPropertyPanel::editorText(const QString &column) const
{
    QWidget *widget = editor(column);
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return edit->text();
    if (auto *memo = qobject_cast<QPlainTextEdit *>(widget))
        return memo->toPlainText();
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        return box->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    if (auto *combo = qobject_cast<QComboBox *>(widget))
        return combo->currentData().toString();
    return QString();
}

// Builds the rule input from the typed values, so the layout follows the user before anything is
// posted. The page kind and block kind come from the current rows of `Paginas` and `Tabelas`, and
// are empty when those row sets are closed.
FieldPanelRules::Row FieldPropertyPanel::typedRow() const
{
    TDados &dados = m_context.dados;
    RowSet &paginas = dados.Paginas();
    RowSet &tabelas = dados.Tabelas();
    FieldPanelRules::Row row;
    row.tipo = editorText(QStringLiteral("TIPO"));
    row.tabelaOrigem = editorText(QStringLiteral("TABELAORIGEM"));
    row.valorPopup = editorText(QStringLiteral("VALORPOPUP"));
    row.checkbox = editorText(QStringLiteral("CHECKBOX"));
    row.totaliza = editorText(QStringLiteral("TOTALIZA"));
    row.pageKind = paginas.isOpen() ? paginas.value(QStringLiteral("TIPO")).toString() : QString();
    row.blockKind = tabelas.isOpen() ? tabelas.value(QStringLiteral("TIPO")).toString() : QString();
    return row;
}

void FieldPropertyPanel::adapt()
{
    const FieldPanelRules::Row row = typedRow();
    // Every show, hide, enable and caption change below comes from this single `Panel`, so a
    // layout decision belongs in FieldPanelRules rather than here.
    const FieldPanelRules::Panel panel = FieldPanelRules::panelFor(row);
    m_listSourceFields->setEnabled(panel.listSourceFieldsEnabled);
    m_checkboxGroup->setVisible(panel.checkboxGroupVisible);
    m_tipoDeCampo->setText(FieldPanelRules::tipoDeCampo(editorText(QStringLiteral("TIPOCAMPO"))));
    m_tipoDeCampo->setVisible(panel.tipoDeCampoVisible);
    m_labels.value(QStringLiteral("TIPODECAMPO"))->setVisible(panel.tipoDeCampoVisible);
    // A loop over one column, hiding the "Limitador" editor and its label together.
    for (const QString &column : {QStringLiteral("MASCARAS")}) {
        editor(column)->setVisible(panel.limitadorVisible);
        m_labels.value(column)->setVisible(panel.limitadorVisible);
    }
    editor(QStringLiteral("LIGACAO"))->setVisible(panel.ligacaoVisible);
    m_labels.value(QStringLiteral("LIGACAO"))->setVisible(panel.ligacaoVisible);
    // `showRow` enables every editor when a row exists, and this line then narrows FUNCAO.
    // Checking the current row here keeps FUNCAO disabled when there is no row, even if the rule
    // allows it.
    editor(QStringLiteral("FUNCAO"))->setEnabled(panel.summaryFunctionEnabled && m_campos.currentRow() >= 0);
    editor(QStringLiteral("DISPLAYFORMAT"))->setVisible(panel.formatoVisible);
    m_labels.value(QStringLiteral("DISPLAYFORMAT"))->setVisible(panel.formatoVisible);
    m_labels.value(QStringLiteral("CAMPOCHAVE"))->setText(panel.campoChaveCaption);
    // When the rule gives no hint, the panel falls back to the tooltip it set in `build`.
    editor(QStringLiteral("CAMPOCHAVE"))
        ->setToolTip(panel.campoChaveHint.isEmpty() ? QStringLiteral("Chave do Campo Origem")
                                                    : panel.campoChaveHint);
    m_summaryGroup->setVisible(panel.summaryGroupVisible);

    QFont font(FieldPanelRules::previewFont(editorText(QStringLiteral("FONT"))));
    // `editorText` gives "S" for a ticked box, so bold and italic follow the boxes as typed.
    font.setBold(editorText(QStringLiteral("FONTNEGRITO")) == QLatin1String("S"));
    font.setItalic(editorText(QStringLiteral("FONTITALICO")) == QLatin1String("S"));
    m_titlePreview->setFont(font);
    QPalette palette = m_titlePreview->palette();
    palette.setColor(QPalette::WindowText, fontColour(editorText(QStringLiteral("FONTCOLOR"))));
    m_titlePreview->setPalette(palette);
    m_titlePreview->setText(editorText(QStringLiteral("TITULO")));
}

void FieldPropertyPanel::updateButtons()
{
    // Both buttons are enabled only while `Campos` is open and in a state other than browse,
    // meaning an edit has begun.
    const bool editing = m_campos.isOpen() && m_campos.state() != RowSet::State::Browse;
    m_gravar->setEnabled(editing);
    m_cancelar->setEnabled(editing);
}

void FieldPropertyPanel::beginEdit()
{
    // Nothing happens during a refill, without an open row set or a current row, or once the row
    // has left browse. After that, later keystrokes on the same row do not enter edit again.
    if (m_showing || !m_campos.isOpen() || m_campos.currentRow() < 0 ||
        m_campos.state() != RowSet::State::Browse)
        return;
    bool editing = false;
    {
        // Entering the edit stamps the row, and the mapper would answer that
        // by showing the stored values again over what is being typed.
        const QSignalBlocker quiet(m_model);
        // `editing` is true only when the row set reports `Done`.
        m_context.run([this, &editing] { editing = m_campos.edit() == RowSet::Outcome::Done; });
    }
    if (!editing) {
        // Refused (a locked page): the editors show the stored values again.
        QScopedValueRollback<bool> guard(m_showing, true);
        // With `m_showing` set, the reverted values do not start another attempt.
        m_mapper->revert();
        adapt();
    }
}

bool FieldPropertyPanel::writeChanges()
{
    // Returns false when there is no row, or when the delegate refused any write. In either case
    // the row is not posted.
    const int row = m_campos.currentRow();
    if (row < 0)
        return false;
    QList<QPair<QModelIndex, QVariant>> changes;
    // The delegate reports only values that differ from the model, so unchanged columns are left
    // alone. Editors whose column does not exist are skipped.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it) {
        const int section = m_campos.columnIndex(it.key());
        if (section < 0)
            continue;
        const QModelIndex index = m_model->index(row, section);
        if (const std::optional<QVariant> value = m_delegate->changedValue(it.value(), index))
            changes.append({index, *value});
    }
    // A field that looks things up in a table is a list.
    const int tipoSection = m_campos.columnIndex(QStringLiteral("TIPO"));
    // When the rule gives a kind for TIPO and TABELAORIGEM, it overrides whatever was typed in
    // TIPO: an existing TIPO change is rewritten, and if TIPO was not changed, an extra change is
    // added.
    if (const std::optional<QString> kind = FieldPanelRules::kindBeforePost(
            editorText(QStringLiteral("TIPO")), editorText(QStringLiteral("TABELAORIGEM")))) {
        const QModelIndex index = m_model->index(row, tipoSection);
        bool replaced = false;
        for (auto &change : changes) {
            if (change.first == index) {
                change.second = *kind;
                replaced = true;
            }
        }
        if (!replaced)
            changes.append({index, *kind});
    }
    // The first call clears any refusal left over from before, so the one after the writes reports
    // only on these writes.
    m_delegate->takeRefusal();
    for (const auto &[index, value] : std::as_const(changes))
        m_delegate->write(m_model, index, value);
    return !m_delegate->takeRefusal();
}

// If the row is still in browse, edit is entered with model signals blocked, as in `beginEdit`. A
// refusal refills the editors and returns false. If a write is refused, the row stays in edit with
// the typed values and no refill is done. After a post, the editors are refilled whatever the
// outcome, and the result reports whether the post succeeded.
bool FieldPropertyPanel::gravar()
{
    if (!m_campos.isOpen() || m_campos.currentRow() < 0)
        return false;
    if (m_campos.state() == RowSet::State::Browse) {
        const QSignalBlocker quiet(m_model);
        if (m_campos.edit() != RowSet::Outcome::Done) {
            showRow();
            return false;
        }
    }
    if (!writeChanges())
        return false;
    const bool posted = m_campos.post() == RowSet::Outcome::Done;
    showRow();
    return posted;
}

void FieldPropertyPanel::cancelar()
{
    // Only a row that is being edited is cancelled. The refill always runs, so the editors show
    // the stored values again.
    if (m_campos.isOpen() && m_campos.state() != RowSet::State::Browse)
        m_campos.cancel();
    showRow();
}

void FieldPropertyPanel::listSourceFields()
{
    // Trimmed and upper-cased before the catalogue lookup, because Firebird keeps unquoted table
    // names in upper case. An empty name does nothing.
    const QString table = editorText(QStringLiteral("TABELAORIGEM")).trimmed().toUpper();
    if (table.isEmpty())
        return;
    TDados &dados = m_context.dados;
    // The application database (its external address in external mode).
    FirebirdConnection &source = dados.BancoOrigem();
    if (!source.isOpen())
        source.open();
    // Field names come back in their order in the table, trimmed of the padding the catalogue
    // stores.
    FirebirdStatement query(dados.IBTransaction2(),
                            QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS "
                                           "WHERE RDB$RELATION_NAME = :TABELA ORDER BY RDB$FIELD_POSITION"));
    query.setParameter(QStringLiteral("TABELA"), table);
    query.execute();
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString());
    // A table with no fields, or one not found at all, is reported and nothing is chosen.
    if (names.isEmpty()) {
        m_context.interaction.showMessage(
            QStringLiteral("A tabela %1 não tem campos no banco de origem.").arg(table));
        return;
    }
    bool chosen = false;
    // Offers a fixed, non-editable list with the first field preselected. Cancelling the dialog
    // leaves MOSTRARCAMPO unchanged.
    const QString name = QInputDialog::getItem(this, QStringLiteral("Listar os Campos da Tabela Origem"),
                                               QStringLiteral("Campo a listar:"), names, 0, false, &chosen);
    if (!chosen)
        return;
    auto *shown = qobject_cast<QLineEdit *>(editor(QStringLiteral("MOSTRARCAMPO")));
    // setText does not emit textEdited, so the edit is started by hand here. If `beginEdit` is
    // refused, its revert puts the stored value back over the chosen name.
    shown->setText(name);
    beginEdit();
}

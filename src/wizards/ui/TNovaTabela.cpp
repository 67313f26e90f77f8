/*
 * Dialog that collects a table name, column name, type, size and flags, and passes them as a
 * NewTable::Request to NewTable for the mode fixed at construction. The mode decides which names
 * are locked and what the button says. The type combo drives typeChosen(), which shows the size
 * only for CHAR and VARCHAR and takes the help text from TableDefinition. The dialog stays open
 * after each statement and remembers whether any run succeeded. Closing then becomes accept(),
 * which is what run() reports.
 */
#include "wizards/ui/TNovaTabela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The longest name Firebird takes.
constexpr int nameLength = 63;

} // namespace

TNovaTabela::TNovaTabela(TDados &dados, TabelaFireBird &tabela, Mode mode, const QString &table,
                         const QString &column, const QString &buttonCaption, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_tabela(tabela), m_mode(mode), m_nomeTabela(new QLineEdit(table)),
      m_nomeCampo(new QLineEdit(column)), m_tipo(new QComboBox),
      m_tamanhoLabel(new QLabel(QStringLiteral("Tamanho"))), m_tamanho(new QLineEdit(QStringLiteral("1"))),
      m_chavePrimaria(new QCheckBox(QStringLiteral("Chave Primaria"))),
      m_naoNulo(new QCheckBox(QStringLiteral("Não permitir conteudo nulo? "))),
      m_indiceDescendente(
          new QCheckBox(QStringLiteral("Criar índice descendente na chave (listagens de tabelas grandes)"))),
      m_descricaoTipo(new QPlainTextEdit), m_criarTabela(new QPushButton)
{
    setObjectName(QStringLiteral("IncluirNovaTabela"));
    setWindowTitle(QStringLiteral("Incluir Nova Tabela no Banco de Dados"));
    m_nomeTabela->setObjectName(QStringLiteral("NomeTabela"));
    m_nomeCampo->setObjectName(QStringLiteral("NomeCampo"));
    m_tipo->setObjectName(QStringLiteral("Tipo"));
    m_tamanho->setObjectName(QStringLiteral("Tamanho"));
    m_chavePrimaria->setObjectName(QStringLiteral("ChavePrimaria"));
    m_naoNulo->setObjectName(QStringLiteral("NaoNulo"));
    m_indiceDescendente->setObjectName(QStringLiteral("IndiceDescendente"));
    m_indiceDescendente->setToolTip(QStringLiteral(
        "A listagem mostra os registros mais novos primeiro: com este índice o banco lê só a página "
        "pedida, sem ordenar a tabela inteira."));
    m_descricaoTipo->setObjectName(QStringLiteral("DescricaoTipo"));
    m_criarTabela->setObjectName(QStringLiteral("CriarTabela"));
    // Both names are cut to nameLength characters as they are typed.
    m_nomeTabela->setMaxLength(nameLength);
    m_nomeCampo->setMaxLength(nameLength);
    // The items come from TableDefinition::types(), so every choice passes typeText()'s type
    // check.
    m_tipo->addItems(TableDefinition::types());
    m_descricaoTipo->setReadOnly(true);

    switch (mode) {
    case Mode::CreateTable:
        // Create mode starts with the key checked, so the descending-index box starts enabled.
        m_chavePrimaria->setChecked(true);
        m_criarTabela->setText(QStringLiteral("Criar Nova Tabela"));
        break;
    case Mode::AddColumn:
        m_nomeTabela->setReadOnly(true);
        // Add mode starts without a key.
        m_chavePrimaria->setChecked(false);
        m_criarTabela->setText(QStringLiteral("Criar Novo Campo"));
        break;
    // Change mode leaves the key box as it is and takes the button caption from the caller.
    // TableDefinition ignores the key flag in this mode.
    case Mode::ChangeColumn:
        m_nomeTabela->setReadOnly(true);
        m_nomeCampo->setReadOnly(true);
        m_criarTabela->setText(buttonCaption);
        break;
    }

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Nome da Tabela"), m_nomeTabela);
    form->addRow(QStringLiteral("Nome do Campo"), m_nomeCampo);
    form->addRow(QStringLiteral("Tipo"), m_tipo);
    form->addRow(m_tamanhoLabel, m_tamanho);
    form->addRow(m_chavePrimaria);
    form->addRow(m_naoNulo);
    form->addRow(m_indiceDescendente);
    form->addRow(new QLabel(QStringLiteral("Descrição do Tipo do Campo")));
    form->addRow(m_descricaoTipo);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_criarTabela);
    buttons->addWidget(fechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // The descending index is on the new table's key: offered only when creating one with a key.
    m_indiceDescendente->setVisible(mode == Mode::CreateTable);
    // setChecked() above ran before this connection existed, so the starting state is copied by
    // hand. From here on the connection keeps it in step.
    m_indiceDescendente->setEnabled(m_chavePrimaria->isChecked());
    connect(m_chavePrimaria, &QCheckBox::toggled, m_indiceDescendente, &QCheckBox::setEnabled);
    connect(m_tipo, &QComboBox::currentTextChanged, this, &TNovaTabela::typeChosen);
    connect(m_criarTabela, &QPushButton::clicked, this, &TNovaTabela::criarTabelaClick);
    connect(fechar, &QPushButton::clicked, this, &TNovaTabela::reject);
    // addItems() ran before currentTextChanged was connected. This call makes the size field and
    // help text match the first type.
    typeChosen();
}

bool TNovaTabela::run(TDados &dados, TabelaFireBird &tabela, bool criarTabela, bool criarNovoCampo,
                      const QString &table, const QString &column, const QString &buttonCaption,
                      QWidget *parent)
{
    // NewTable::modeFor() turns the caller's two flags into the mode.
    TNovaTabela dialog(dados, tabela, NewTable::modeFor(criarTabela, criarNovoCampo), table, column,
                       buttonCaption, parent);
    return dialog.exec() == QDialog::Accepted;
}

// The size is asked only for the types that have one.
void TNovaTabela::typeChosen()
{
    const QString type = m_tipo->currentText();
    m_tamanho->setVisible(TableDefinition::isSized(type));
    m_tamanhoLabel->setVisible(TableDefinition::isSized(type));
    m_descricaoTipo->setPlainText(TableDefinition::explanation(type));
}

NewTable::Request TNovaTabela::request() const
{
    NewTable::Request request;
    request.table = m_nomeTabela->text();
    request.column = m_nomeCampo->text();
    request.type = m_tipo->currentText();
    request.size = m_tamanho->text();
    request.notNull = m_naoNulo->isChecked();
    request.primaryKey = m_chavePrimaria->isChecked();
    // The index flag is sent only in create mode with the key checked. A box left checked while
    // hidden or disabled sends nothing.
    request.descendingIndex =
        m_mode == Mode::CreateTable && request.primaryKey && m_indiceDescendente->isChecked();
    return request;
}

void TNovaTabela::criarTabelaClick()
{
    // m_changed only ever goes from false to true. A later failed run does not clear it.
    if (NewTable(m_dados, m_tabela).run(m_mode, request()))
        m_changed = true;
}

void TNovaTabela::reject()
{
    // "Fechar" and Escape both arrive here. After a successful statement they close with Accepted,
    // so run() returns true.
    if (m_changed)
        accept();
    else
        QDialog::reject();
}
